#pragma once

#include <memory>

#include "game/ui/UGuiForm.h"

namespace game {

class HeartFormData;
class ProcedureGame;

/// The hearts dialog: title, heart count and time to the next heart; a full refill for
/// 700 coins, one heart from the ad button (no advertisement is shown), and close. Opened
/// with a HeartFormData; when that carries a failed level, refill and ad restart it and
/// close returns to the menu.
class HeartForm final : public UGuiForm {
 public:
  static constexpr int RefillPrice = 700;
  static constexpr int AdsHearts = 1;

  HeartForm();
  void OnBtnRefillClick();
  void OnBtnAdsClick();
  void OnBtnCloseClick();
  /// Opened from the menu: closes the dialog, as the close button does. Over a failed
  /// level closing would leave the level, so the back key does nothing there.
  bool OnBackKey() override;

 protected:
  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

 private:
  /// The failed level the form was opened over, or null (opened from the menu).
  std::shared_ptr<ProcedureGame> LevelProcedure() const;
  /// Restarts the failed level, if any, with the hearts just got, and closes the form.
  void RestartLevelAndClose();

  platform::UiText* txtTitle = nullptr;
  platform::UiText* txtHeart = nullptr;
  platform::UiText* txtTime = nullptr;
  platform::UiText* txtPrice = nullptr;
  /// The paid button; "Not enough coins" shows by it.
  platform::GameObject* btnRefill = nullptr;
  platform::Transform* Content = nullptr;
  std::shared_ptr<HeartFormData> m_HeartFormData;
};

}  // namespace game
