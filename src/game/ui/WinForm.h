#pragma once

#include "game/ui/LevelDialog.h"

namespace game {

/// The dialog of a won level: shows the mode's coin reward (and twice it, for show);
/// its button pays the reward and goes back to the menu.
class WinForm final : public LevelDialog {
 public:
  WinForm();
  void OnBtnRewardClik();

 protected:
  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;

 private:
  platform::UiText* txtReward = nullptr;
  platform::UiText* txtDoubleReward = nullptr;
};

}  // namespace game
