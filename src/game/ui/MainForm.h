#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/UGuiForm.h"

namespace platform {
class ContentSizeFitter;
class GameObject;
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
/// procedure with itself as user data; Start hands the form back to it. Messages queued
/// for the player (MenuNotices) show over the menu in a small panel, one at a time, each
/// until its OK is tapped.
class MainForm final : public UGuiForm {
 public:
  /// UI item row of the level node template.
  static constexpr int LevelItemId = 1;

  MainForm();

  void OnBtnStartClick();
  void OnBtnHeartClick();
  void OnBtnSetupClick();
  /// Dismisses the notice shown and shows the next one, if any.
  void OnBtnNoticeOkClick();

  /// The notice on screen, or "" when the notice panel is hidden.
  std::string ShownNotice() const;

  /// Whether Start has been accepted since the last open.
  bool IsClickStart() const { return m_IsClickStart; }

 protected:
  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnResume() override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  /// With a notice shown, the back key dismisses it.
  bool OnBackKey() override;

 private:
  void CreateLevelItem();
  void UpdateLevelItem();
  void UpdateProgress();
  /// The level nodes under LevelItemParent, level 1 first (the path line is no node).
  std::vector<platform::GameObject*> LevelNodes() const;
  /// Takes the queued notices into m_Notices and shows the first when none is shown.
  void TakeNotices();
  /// Shows the front of m_Notices, or hides the panel when there is none.
  void ShowFrontNotice();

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
  platform::GameObject* NoticePanel = nullptr;
  platform::Transform* NoticeContent = nullptr;
  platform::UiText* txtNotice = nullptr;
  /// Notices taken from the queue and not dismissed yet; the front one is shown.
  std::deque<std::string> m_Notices;
  float m_Time = 0.0f;
  bool m_IsClickStart = false;
};

}  // namespace game
