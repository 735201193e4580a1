#pragma once

#include <cstddef>
#include <string>

#include "game/level/EntityExtension.h"

namespace game {

/// What LevelComponent::CreateLevel asked the entity manager to show for one level, so
/// that the level procedure can tell, once the loads have settled, whether the level
/// stands complete.
struct LevelBuildRequest {
  int levelNum = 0;
  int seatPanelId = EntityExtension::kNoEntity;
  int customerCtrlId = EntityExtension::kNoEntity;
  /// Seats the bus spawns and passengers the queues spawn.
  std::size_t seatCount = 0;
  std::size_t customerCount = 0;
  /// Why nothing was shown, in the player's words ("the bus layout is missing"); empty
  /// when the shows were requested.
  std::string problem;
};

}  // namespace game
