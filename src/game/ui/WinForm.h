#pragma once

#include "game/ui/LevelDialog.h"
#include "platform/tween/Tween.h"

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
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

 private:
  /// Sends the reward's coins flying into the level's coin counter; the seconds they take.
  float FlyCoins();

  platform::UiText* txtReward = nullptr;
  platform::UiText* txtDoubleReward = nullptr;
  platform::GameObject* m_RewardCoin = nullptr;
  /// The reward has been collected: the coins are on their way and the form is leaving.
  bool m_IsCollecting = false;
  /// The wait for the coins to land, after which the level ends.
  platform::TweenId m_CollectWait = 0;
};

}  // namespace game
