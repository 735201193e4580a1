/*
 * Builds a sound group's settings keys from patterns that fmt parses at run time; the group name
 * is not checked.
 */
#include "game/progress/Constant.h"

#include <fmt/format.h>

namespace game::Constant::Setting {

std::string SoundGroupMutedKey(std::string_view soundGroupName) {
  return fmt::format(fmt::runtime(SoundGroupMuted), soundGroupName);
}

std::string SoundGroupVolumeKey(std::string_view soundGroupName) {
  return fmt::format(fmt::runtime(SoundGroupVolume), soundGroupName);
}

}  // namespace game::Constant::Setting
