#pragma once

#include <string_view>

#include "game/records/RecordReading.h"
#include "platform/scene/MeshRenderer.h"

namespace game {

/// A passenger look's material file (AssetUtility::GetMaterialAsset), e.g.
///   {"color": [0.91, 0.31, 0.18, 1], "mark": "circle"}
/// in the engine's material format. A look needs both its hue and its mark, so that
/// colour is never the only cue: "color" and "mark" must be present.
struct MaterialAsset {
  platform::Material material;
  bool operator==(const MaterialAsset&) const = default;
};

/// Reads one material file. The material takes materialName as its name when the file
/// gives none; materialName also labels the problems ("Material 'Passenger1_0': ...").
ReadResult<MaterialAsset> ReadMaterialAsset(std::string_view materialName,
                                            std::string_view jsonText);

}  // namespace game
