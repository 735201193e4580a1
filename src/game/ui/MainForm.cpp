#include "game/ui/MainForm.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/entry/GameEntry.h"
#include "game/flow/ProcedureChangeScene.h"
#include "game/level/LevelComponent.h"
#include "game/progress/Constant.h"
#include "game/progress/HeartCompoment.h"
#include "game/ui/HeartFormData.h"
#include "game/ui/MenuNotices.h"
#include "game/ui/Tools.h"
#include "game/ui/UIExtension.h"
#include "platform/canvas/Layout.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/UiImage.h"
#include "platform/canvas/UiText.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace game {
namespace {

// Sprite rows of the level nodes and of the Start button.
constexpr int kNodeNormal = 9;
constexpr int kNodeLocked = 10;
constexpr int kNodeHard = 11;
constexpr int kNodeSuperHard = 12;
// Hard and super-hard nodes beyond the current level: their shape in the locked grey.
constexpr int kNodeHardLocked = 20;
constexpr int kNodeSuperHardLocked = 21;
constexpr int kStartNormal = 13;
constexpr int kStartHard = 14;
constexpr int kStartSuperHard = 15;

constexpr float kProgressFrom = 0.2f;
constexpr float kProgressTo = 0.5f;

// The difficulty line's colours, dark enough to read on the sky behind it (over 4.5 : 1).
constexpr platform::Vec4 kHardCaption(0x9A / 255.0f, 0x3A / 255.0f, 0x0E / 255.0f, 1.0f);
constexpr platform::Vec4 kSuperHardCaption(0x5B / 255.0f, 0x2A / 255.0f, 0x9E / 255.0f, 1.0f);

float CentreY(platform::GameObject& node) {
  const platform::CanvasRect bounds = platform::EnsureRectTransform(node).ScreenBounds();
  return bounds.y + bounds.height * 0.5f;
}

}  // namespace

MainForm::MainForm() {
  RegisterHandler("OnBtnStartClick", &MainForm::OnBtnStartClick);
  RegisterHandler("OnBtnHeartClick", &MainForm::OnBtnHeartClick);
  RegisterHandler("OnBtnSetupClick", &MainForm::OnBtnSetupClick);
  RegisterHandler("OnBtnNoticeOkClick", &MainForm::OnBtnNoticeOkClick);
}

void MainForm::OnInit(const platform::UserData& userData) {
  UGuiForm::OnInit(userData);
  LevelItemParent = FindTransform("LevelItemParent");
  if (LevelItemParent)
    ContentSizeFitter = FindField<platform::ContentSizeFitter>("LevelItemParent");
  ScrollRect = FindField<platform::ScrollRect>("ScrollRect");
  Progress = FindField<platform::RectTransform>("Progress");
  txtLevelNum = FindField<platform::UiText>("txtLevelNum");
  txtCoin = FindField<platform::UiText>("txtCoin");
  txtTime = FindField<platform::UiText>("txtTime");
  txtHeart = FindField<platform::UiText>("txtHeart");
  btnStart = FindField<platform::UiImage>("btnStart");
  txtDes = FindField<platform::UiText>("txtDes");
  NoticePanel = FindObject("NoticePanel");
  NoticeContent = FindTransform("NoticeContent");
  txtNotice = FindField<platform::UiText>("txtNotice");

  CreateLevelItem();
  // Sized once, after all the nodes exist (see CreateLevelItem).
  if (ContentSizeFitter) ContentSizeFitter->SetEnabled(false);
}

void MainForm::CreateLevelItem() {
  if (!LevelItemParent) return;
  // The callback checks this reference before it uses any member: if the menu's object is gone by
  // the time the template arrives, it returns without making nodes or touching the form.
  platform::GameObjectRef parent = LevelItemParent->GetGameObject().Ref();
  LoadUIItem(LevelItemId, [this, parent](const platform::GameObject* prototype) {
    if (!prototype) {
      platform::Log::Error(
          "UI: the level node of the menu is not a template; the level path stays empty.");
      return;
    }
    if (!parent.Get()) return;
    auto& engine = GameEntry::Engine();
    // Labels count from 1, while UpdateLevelItem counts the same nodes from 0: the node at index 6
    // reads "7".
    for (int i = 1; i <= Constant::Game::MaxLevelNum; ++i) {
      platform::GameObject& node = engine.GetWorld().Instantiate(*prototype, LevelItemParent);
      SetText(node.GetComponentInChildren<platform::UiText>(true), std::to_string(i));
    }
    UpdateLevelItem();
    // Deferred rather than done here, so that the fitter ends up enabled even if this callback
    // runs inside OnInit, which disables the fitter after CreateLevelItem returns.
    Tools::WaitFrameEndDoFunc(engine.Routines(), CachedObject(), [this] {
      if (ContentSizeFitter) ContentSizeFitter->SetEnabled(true);
    });
  });
}

// Children without a rectangle (the path drawn behind the nodes) are not level nodes.
void MainForm::UpdateLevelItem() {
  if (!LevelItemParent) return;
  const LevelComponent& level = GameEntry::Level();
  const int cur = StoredLevel();
  int i = 0;
  for (const auto& child : LevelItemParent->GetGameObject().Children()) {
    if (!child->GetComponent<platform::RectTransform>()) continue;
    if (platform::Transform* lock = child->GetTransform().Find("lock"))
      lock->GetGameObject().SetActive(cur <= i);
    // A level the catalogue lacks keeps the node's sprite (the catalogue checks report it).
    const LevelDesign* design = level.FindLevel(i + 1);
    const int difficulty = design ? design->levelDifficulty : -1;
    // Every node beyond the current level is grey; hard ones keep their shape.
    const bool unlocked = cur > i;
    if (auto* image = child->GetComponent<platform::UiImage>()) {
      if (difficulty == 2) {
        SetSprite(*image, unlocked ? kNodeSuperHard : kNodeSuperHardLocked);
      } else if (difficulty == 1) {
        SetSprite(*image, unlocked ? kNodeHard : kNodeHardLocked);
      } else if (difficulty == 0) {
        SetSprite(*image, unlocked ? kNodeNormal : kNodeLocked);
      }
    }
    ++i;
  }
}

std::vector<platform::GameObject*> MainForm::LevelNodes() const {
  std::vector<platform::GameObject*> nodes;
  if (!LevelItemParent) return nodes;
  for (const auto& child : LevelItemParent->GetGameObject().Children())
    if (child->GetComponent<platform::RectTransform>()) nodes.push_back(child.get());
  return nodes;
}

// The current node opens in the middle of the path's view (as near as the path's ends
// allow), whatever the screen's height; the bar runs from the first node's centre to the
// current one's, so that both its ends lie under nodes.
void MainForm::UpdateProgress() {
  const std::vector<platform::GameObject*> nodes = LevelNodes();
  if (nodes.empty()) return;
  const int cur = std::clamp(StoredLevel(), 1, static_cast<int>(nodes.size()));
  const float currentY = CentreY(*nodes[static_cast<std::size_t>(cur - 1)]);
  const float firstY = CentreY(*nodes.front());
  auto& path = platform::EnsureRectTransform(LevelItemParent->GetGameObject());
  const platform::CanvasRect content = path.ScreenBounds();
  if (ScrollRect && ScrollRect->Viewport()) {
    const platform::CanvasRect view = ScrollRect->Viewport()->ScreenBounds();
    // The share of the scroll range below the view when the node is in its middle.
    const float range = content.height - view.height;
    const float below = currentY - content.y - view.height * 0.5f;
    ScrollRect->SetVerticalNormalizedPosition(range > 0.0f ? std::clamp(below / range, 0.0f, 1.0f)
                                                           : 0.0f);
  }
  if (Progress && content.height > 0.0f) {
    // Screen pixels back into the path's own units.
    const float unitsPerPixel = path.Rect().height / content.height;
    Progress->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical,
                                        (currentY - firstY) * unitsPerPixel);
  }
}

void MainForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  m_procedureMain = std::dynamic_pointer_cast<ProcedureMain>(userData);
  if (!m_procedureMain)
    platform::Log::Error(
        "UI: the main menu was opened without the menu procedure; Start does nothing.");
  UpdateLevelItem();

  const int cur = StoredLevel();
  SetText(txtLevelNum, fmt::format("Level {0}", cur));
  SetText(txtCoin, std::to_string(StoredCoins()));
  m_Time = 0.0f;

  const auto caption =
      txtLevelNum ? platform::EnsureRectTransform(txtLevelNum->GetGameObject()).AnchoredPosition()
                  : platform::Vec2(0.0f);
  platform::Vec2 captionPosition = caption;
  switch (GameEntry::Level().GetLevelDifficulty(cur)) {
    case 0:
      if (btnStart) SetSprite(*btnStart, kStartNormal);
      SetText(txtDes, "");
      captionPosition = platform::Vec2(0.0f, 117.0f);
      break;
    case 1:
      if (btnStart) SetSprite(*btnStart, kStartHard);
      SetText(txtDes, "HARD LEVEL");
      if (txtDes) txtDes->SetColor(kHardCaption);
      captionPosition = platform::Vec2(0.0f, 132.5f);
      break;
    case 2:
      if (btnStart) SetSprite(*btnStart, kStartSuperHard);
      SetText(txtDes, "SUPER HARD LEVEL");
      if (txtDes) txtDes->SetColor(kSuperHardCaption);
      captionPosition = platform::Vec2(0.0f, 132.5f);
      break;
    default:
      break;
  }
  if (txtLevelNum)
    platform::EnsureRectTransform(txtLevelNum->GetGameObject())
        .SetAnchoredPosition(captionPosition);
  m_IsClickStart = false;

  m_Notices.clear();
  if (NoticePanel) NoticePanel->SetActive(false);
  TakeNotices();
}

void MainForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  UGuiForm::OnClose(isShutdown, userData);
  KillTweens(NoticeContent);
  // Notices not dismissed yet wait for the next menu.
  if (!isShutdown)
    for (std::string& notice : m_Notices) MenuNotices::Post(std::move(notice));
  m_Notices.clear();
}

void MainForm::TakeNotices() {
  if (!MenuNotices::HasAny()) return;
  const bool wasShowing = !m_Notices.empty();
  for (std::string& notice : MenuNotices::TakeAll()) {
    // Without the panel (a template from before it) the player can not see them; the log can.
    if (!NoticePanel || !txtNotice) {
      platform::Log::Warning("UI: the menu has no notice panel; the notice '{0}' is not shown.",
                             notice);
      continue;
    }
    m_Notices.push_back(std::move(notice));
  }
  if (!wasShowing) ShowFrontNotice();
}

void MainForm::ShowFrontNotice() {
  if (!NoticePanel) return;
  if (m_Notices.empty()) {
    NoticePanel->SetActive(false);
    return;
  }
  SetText(txtNotice, m_Notices.front());
  NoticePanel->SetActive(true);
  PopIn(NoticeContent);
}

std::string MainForm::ShownNotice() const {
  if (!NoticePanel || !NoticePanel->ActiveSelf() || m_Notices.empty()) return {};
  return m_Notices.front();
}

void MainForm::OnBtnNoticeOkClick() {
  PlayUISound(UISoundId::ButtonClick);
  if (!m_Notices.empty()) m_Notices.pop_front();
  ShowFrontNotice();
}

bool MainForm::OnBackKey() {
  if (ShownNotice().empty()) return false;
  OnBtnNoticeOkClick();
  return true;
}

void MainForm::OnResume() {
  UGuiForm::OnResume();
  // Coins spent in a dialog above the menu (a heart refill) show at once.
  SetText(txtCoin, std::to_string(StoredCoins()));
}

void MainForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  const HeartCompoment& heart = GameEntry::Heart();
  SetText(txtTime, heart.GetNextHeartTimeStr());
  SetText(txtHeart, std::to_string(heart.GetHeartNum()));
  // A notice posted while the menu is up shows too; once Start is accepted the menu is on
  // its way out, and the next menu shows what comes.
  if (!m_IsClickStart) TakeNotices();
  m_Time += elapseSeconds;
  // By then the layout has placed the nodes.
  if (m_Time >= kProgressFrom && m_Time <= kProgressTo) UpdateProgress();
}

void MainForm::OnBtnStartClick() {
  PlayUISound(UISoundId::ButtonClick);
  // One accepted press per open: a second press while the menu is still up would draw another
  // heart.
  if (m_IsClickStart) return;
  // Without the procedure nothing could start: keep the heart.
  if (!m_procedureMain) return;
  // The flag is set only once a heart has been drawn, so a press that leads to the heart form can
  // be repeated after a refill.
  if (GameEntry::Heart().DrawHeart(1)) {
    m_IsClickStart = true;
    m_procedureMain->StartGame(platform::SharedFrom<platform::UIFormLogic>(this));
    return;
  }
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::HeartForm,
                          std::make_shared<HeartFormData>("No Hearts Left!", nullptr));
}

void MainForm::OnBtnHeartClick() {
  const HeartCompoment& heart = GameEntry::Heart();
  // With full hearts there is nothing to refill; returning before the sound keeps the press
  // silent.
  if (heart.GetHeartNum() >= heart.MaxHeartNum) return;
  PlayUISound(UISoundId::ButtonClick);
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::HeartForm,
                          std::make_shared<HeartFormData>("Refill Your Heart", nullptr));
}

void MainForm::OnBtnSetupClick() {
  PlayUISound(UISoundId::ButtonClick);
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SetupForm,
                          platform::SharedFrom<platform::UIFormLogic>(this));
}

}  // namespace game
