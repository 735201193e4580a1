// The entry config reader: any bytes as Configs/GameEntry.json.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/GameEntryConfig.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogOnce();
  std::vector<std::string> problems;
  (void)game::ReadGameEntryConfig(std::string(fuzz::AsText(data, size)), problems);
  return 0;
}
