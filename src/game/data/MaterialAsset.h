#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/MeshRenderer.h"

namespace game {

// A passenger look's material file (AssetUtility::GetMaterialAsset) is loaded by the asset
// loader as a platform::MaterialAsset (platform/framework/resource/MaterialAsset.h), which
// already refuses a file without its colour. What the game asks besides: a look needs its
// mark as well as its hue, so that colour is never the only cue.

/// The problems that keep a material from dressing a passenger, each labelled with the
/// material's name ("Material 'Passenger1_0': mark: ..."); empty when it can.
std::vector<std::string> LookMaterialProblems(std::string_view materialName,
                                              const platform::Material& material);

}  // namespace game
