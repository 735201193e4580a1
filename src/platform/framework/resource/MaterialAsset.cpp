/*
 * Imports a material file: the bytes are parsed as JSON, checked for the fields a file must have,
 * and turned into a Material wrapped in a MaterialAsset. Each kind of bad content ends in a null
 * result with a reason, which the loader puts behind the asset's name in its own message.
 */
#include "platform/framework/resource/MaterialAsset.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/scene/Template.h"

namespace platform {

namespace {

/// "Passenger1_0" for "Assets/GameMain/Materials/Passenger1_0.material.json".
std::string MaterialNameOf(const std::string& assetName) {
  std::string name = std::filesystem::path(assetName).filename().string();
  // The 26 characters of "Passenger1_0.material.json" lose the 14 of the ending and leave 12. A
  // file name without the ending is kept whole.
  if (name.ends_with(kMaterialExtension)) name.resize(name.size() - kMaterialExtension.size());
  return name;
}

}  // namespace

std::shared_ptr<const AssetObject> ImportMaterial(const std::string& assetName,
                                                  std::vector<std::uint8_t> bytes,
                                                  std::string& error) {
  nlohmann::json fields;
  try {
    fields = nlohmann::json::parse(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const nlohmann::json::exception& e) {
    error = std::string("not valid JSON (") + e.what() + ")";
    return nullptr;
  }
  // Valid JSON may also be an array or a bare number; without this test those would be reported as
  // a missing colour.
  if (!fields.is_object()) {
    error = "a material file holds one object";
    return nullptr;
  }
  // Only presence is tested here; the value itself is left to Material::FromJson.
  if (!fields.contains("color") && !fields.contains("baseColor")) {
    error = "field 'color' is missing";
    return nullptr;
  }
  // A JSON value of the wrong type throws the library's own exception and not a TemplateError, so
  // both are caught and both fall through to the null return.
  try {
    Material material = Material::FromJson(fields);
    if (material.name.empty()) material.name = MaterialNameOf(assetName);
    return std::make_shared<const MaterialAsset>(std::move(material));
  } catch (const TemplateError& e) {
    error = e.what();
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
  }
  return nullptr;
}

}  // namespace platform
