// The config reader: any bytes as a config text, then the game's reads of it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/framework/config/ConfigStore.h"
#include "platform/framework/resource/AssetLoader.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogOnce();
  // ParseConfig reads text only; the loader is there because the store needs one.
  static platform::AssetLoader loader(fuzz::ScratchDir());
  platform::ConfigStore config(loader);
  std::string error;
  (void)config.ParseConfig(fuzz::AsText(data, size), error);
  (void)config.GetInt("Scene.Main", 1);
  (void)config.GetInt("Scene.Game", 2);
  (void)config.GetFloat("Scene.Main", 0.0f);
  (void)config.GetBool("Scene.Game", false);
  (void)config.GetString("Scene.Main");
  return 0;
}
