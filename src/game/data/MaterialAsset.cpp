/*
 * Reports an empty mark as text in a returned list, so the caller decides what to do about it and
 * nothing is thrown here.
 */
#include "game/data/MaterialAsset.h"

#include <fmt/format.h>

namespace game {

std::vector<std::string> LookMaterialProblems(std::string_view materialName,
                                              const platform::Material& material) {
  std::vector<std::string> problems;
  if (material.mark.empty()) {
    problems.push_back(fmt::format(
        "Material '{0}': mark: a passenger look needs a mark besides its hue", materialName));
  }
  return problems;
}

}  // namespace game
