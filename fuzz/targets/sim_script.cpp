// The simulator's script reader: any bytes as a script.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "app/sim/SimScript.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogOnce();
  try {
    for (const game::sim::ScriptLine& line : game::sim::ParseScript(fuzz::AsText(data, size))) {
      // How the simulator shows a settings value in its messages.
      if (const auto* set = std::get_if<game::sim::SetCommand>(&line.command))
        (void)game::sim::Describe(set->value);
    }
  } catch (const game::sim::ScriptError&) {
    // The simulator's answer to a script that does not parse; anything else escapes.
  }
  return 0;
}
