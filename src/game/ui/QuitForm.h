#pragma once

#include "game/ui/LevelDialog.h"

namespace game {

/// The dialog of the pause form's quit button: give the level up (the heart it cost is
/// not returned), or go back to it.
class QuitForm final : public LevelTitleDialog {
 public:
  QuitForm();
  void OnBtnGiveUp();
  void OnBtnClose();
  /// Goes back to the level, as the close button does (never gives it up).
  bool OnBackKey() override;

 protected:
  /// Closes the dialog once the level is won behind it.
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace game
