// The material file importer: any bytes as a *.material.json, then the game's check of a
// passenger look's material.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/MaterialAsset.h"
#include "platform/framework/resource/MaterialAsset.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogOnce();
  std::string error;
  const auto asset = platform::ImportMaterial("Assets/GameMain/Materials/Fuzz.material.json",
                                              std::vector<std::uint8_t>(data, data + size), error);
  if (const auto* material = dynamic_cast<const platform::MaterialAsset*>(asset.get()))
    (void)game::LookMaterialProblems("Fuzz", material->GetMaterial());
  return 0;
}
