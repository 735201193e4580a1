// The device table reader: any bytes as Configs/DeviceModelConfig.json, then the quality
// lookup the launch makes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/flow/BuiltinDataComponent.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogOnce();
  std::string problem;
  const game::DeviceModelConfig models =
      game::ReadDeviceModelConfig(std::string(fuzz::AsText(data, size)), problem);
  for (const game::DeviceModel& model : models.DeviceModels())
    (void)models.GetDefaultQualityLevel(model.m_ModelName);
  return 0;
}
