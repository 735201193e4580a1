// The passenger look reader: any bytes as Levels/CustomerConfigs.json, then the lookup
// the game dresses passengers by.
#include <cstddef>
#include <cstdint>

#include "game/records/LevelDataReader.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogOnce();
  const auto looks = game::ReadCustomerConfigs(fuzz::AsText(data, size));
  if (!looks.Ok()) return 0;
  for (const game::CustomerConfig& look : looks.value->customerConfigs) {
    (void)game::FindCustomerConfig(*looks.value, look.Id, look.CustomerSiralistesi);
    (void)game::IsPlainAssetName(look.Material);
  }
  return 0;
}
