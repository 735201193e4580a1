#pragma once

#include "game/ui/LevelDialog.h"

namespace game {

/// The dialog of a failed level: try again for one heart (or, with none left, the heart
/// refill form with the level attached), or back to the menu.
class FailForm final : public LevelTitleDialog {
 public:
  FailForm();
  void OnBtnTryAgain();
  void OnBtnClose();
};

}  // namespace game
