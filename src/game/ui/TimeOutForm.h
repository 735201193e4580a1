#pragma once

#include "game/ui/LevelDialog.h"

namespace game {

/// The dialog when a level's time runs out: 20 more seconds for 900 coins, 20 seconds
/// from the ad button (which shows no advertisement), or give up and fail the level.
class TimeOutForm final : public LevelDialog {
 public:
  static constexpr int Price = 900;
  static constexpr int AddedSeconds = 20;

  TimeOutForm();
  void OnBtnConClick();
  void OnBtnAdsClick();
  void OnBtnCloseClick();

 protected:
  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  /// Closes the dialog once the level is won behind it.
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

 private:
  /// Closes the dialog and plays on with 20 more seconds.
  void Continue();

  platform::UiText* txtPrice = nullptr;
  /// The paid button; "Not enough coins" shows by it.
  platform::GameObject* btnContinue = nullptr;
};

}  // namespace game
