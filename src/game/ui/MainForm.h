#pragma once

#include <memory>

#include "game/ui/UGuiForm.h"

namespace platform {
class ContentSizeFitter;
class RectTransform;
class ScrollRect;
class Transform;
class UiImage;
class UiText;
}  // namespace platform

namespace game {

class ProcedureMain;

/// The main menu: the path of the 50 levels (scrolled to the current one, filled up to
/// it by the progress bar), the current level and its difficulty, coins, hearts with the
/// time to the next one, and the Start, heart and setup buttons. Opened by the menu
/// procedure with itself as user data; Start hands the form back to it.
class MainForm final : public UGuiForm {
 public:
  /// UI item row of the level node template.
  static constexpr int LevelItemId = 1;

  MainForm();

  void OnBtnStartClick();
  void OnBtnHeartClick();
  void OnBtnSetupClick();

  /// Whether Start has been accepted since the last open.
  bool IsClickStart() const { return m_IsClickStart; }

 protected:
  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnResume() override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

 private:
  void CreateLevelItem();
  void UpdateLevelItem();
  void UpdateProgress();

  std::shared_ptr<ProcedureMain> m_procedureMain;
  platform::Transform* LevelItemParent = nullptr;
  platform::ContentSizeFitter* ContentSizeFitter = nullptr;
  platform::ScrollRect* ScrollRect = nullptr;
  platform::RectTransform* Progress = nullptr;
  platform::UiText* txtLevelNum = nullptr;
  platform::UiText* txtCoin = nullptr;
  platform::UiText* txtTime = nullptr;
  platform::UiText* txtHeart = nullptr;
  platform::UiImage* btnStart = nullptr;
  platform::UiText* txtDes = nullptr;
  float m_Time = 0.0f;
  bool m_IsClickStart = false;
};

}  // namespace game
