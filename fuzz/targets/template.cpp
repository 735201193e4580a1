// The object template reader: any bytes as a *.template.json, read with the game's
// components; a template that reads is copied into a world as the entity and form
// managers copy it.
#include "platform/scene/Template.h"

#include <cstddef>
#include <cstdint>

#include "platform/scene/World.h"
#include "support/FuzzSupport.h"
#include "support/GameComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogOnce();
  const platform::TemplateReader reader(fuzz::GameComponents());
  try {
    const auto prototype = reader.ReadTemplate(fuzz::AsText(data, size));
    platform::World world;
    (void)world.Instantiate(*prototype);
  } catch (const platform::TemplateError&) {
    // A template that does not read is refused with this error; anything else escapes.
  }
  return 0;
}
