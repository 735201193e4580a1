#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/core/Object.h"

namespace game {

class ProcedureGame;

/// What the heart refill form is opened with: its title, and the level procedure to
/// restart or end when it was opened from a failed level (null from the menu).
class HeartFormData final : public platform::Object {
 public:
  HeartFormData(std::string des, std::shared_ptr<game::ProcedureGame> procedureGame)
      : Des(std::move(des)), ProcedureGame(std::move(procedureGame)) {}

  std::string Des;
  std::shared_ptr<game::ProcedureGame> ProcedureGame;
};

}  // namespace game
