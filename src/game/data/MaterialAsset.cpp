#include "game/data/MaterialAsset.h"

#include <fmt/format.h>

#include "platform/scene/Template.h"

namespace game {

ReadResult<MaterialAsset> ReadMaterialAsset(std::string_view materialName,
                                            std::string_view jsonText) {
  using Json = JsonRecordReader::Json;
  JsonRecordReader reader(fmt::format("Material '{}'", materialName));
  MaterialAsset asset;
  const auto root = reader.Parse(jsonText);
  const Json* object = root ? reader.ExpectObject(*root, "") : nullptr;
  if (!object) return reader.Finish(asset);

  for (const char* required : {"color", "mark"}) {
    if (!object->contains(required)) reader.Problem(required, "the field is missing");
  }
  try {
    asset.material = platform::Material::FromJson(*object);
  } catch (const platform::TemplateError& error) {
    reader.Problem("", error.what());
  } catch (const Json::exception& error) {
    reader.Problem("", error.what());
  }
  if (const auto mark = object->find("mark");
      mark != object->end() && mark->is_string() && mark->get_ref<const std::string&>().empty()) {
    reader.Problem("mark", "a passenger look needs a mark besides its hue");
  }
  if (asset.material.name.empty()) asset.material.name = std::string(materialName);
  return reader.Finish(asset);
}

}  // namespace game
