#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/resource/AssetLoader.h"
#include "platform/scene/MeshRenderer.h"

namespace platform {

/// The name ending of material files.
inline constexpr std::string_view kMaterialExtension = ".material.json";

/// A material file as loaded: one material in the engine's format, e.g.
///   {"color": [0.91, 0.31, 0.18, 1], "mark": "circle"}
/// A material file names its colour ("color" or "baseColor"); the material takes the
/// file's name ("Passenger1_0" for ".../Passenger1_0.material.json") when it gives none.
class MaterialAsset final : public AssetObject {
 public:
  explicit MaterialAsset(Material material) : m_Material(std::move(material)) {}
  const Material& GetMaterial() const { return m_Material; }

 private:
  Material m_Material;
};

/// The loader's importer of material files; on bad content null, with the reason in error.
std::shared_ptr<const AssetObject> ImportMaterial(const std::string& assetName,
                                                  std::vector<std::uint8_t> bytes,
                                                  std::string& error);

}  // namespace platform
