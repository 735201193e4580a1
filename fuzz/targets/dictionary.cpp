// The dictionary reader: any bytes as a dictionary (Localization/*.xml), handed to the
// localisation facility with the game's parser, as the game hands it the built-in one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/flow/BuiltinDataComponent.h"
#include "platform/framework/localization/Localization.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogOnce();
  const std::string text(fuzz::AsText(data, size));
  // A language the dictionaries name and one none names, so both the strings of the
  // matching dictionary and the skip of every other one are read.
  for (const platform::Language language :
       {platform::Language::English, platform::Language::Unspecified}) {
    platform::Localization localization(language);
    localization.SetDataParser(&game::XmlLocalizationHelper::ParseDictionary);
    (void)localization.ParseData(text);
    (void)localization.GetRawString("Game.Name");
  }
  return 0;
}
