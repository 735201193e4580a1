#pragma once

#include <memory>

#include "game/ui/UGuiForm.h"

namespace game {

class ProcedureGame;

/// The dialog when a level's time runs out: 20 more seconds for 900 coins, 20 seconds
/// from the ad button (which shows no advertisement), or give up and fail the level.
class TimeOutForm final : public UGuiForm {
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
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

 private:
  /// Closes the dialog and plays on with 20 more seconds.
  void Continue();
  /// Closes the dialog when the level has been won meanwhile; true then.
  bool CloseIfWon();

  platform::Transform* Content = nullptr;
  std::shared_ptr<ProcedureGame> m_ProcedureGame;
  platform::UiText* txtPrice = nullptr;
};

}  // namespace game
