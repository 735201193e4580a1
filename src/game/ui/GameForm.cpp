#include "game/ui/GameForm.h"

#include <fmt/format.h>

#include <limits>
#include <string>

#include "game/entry/GameEntry.h"
#include "game/flow/ProcedureGame.h"
#include "game/ui/ButtonNotice.h"
#include "game/ui/FeedbackCues.h"
#include "game/ui/UIExtension.h"
#include "platform/canvas/UiImage.h"
#include "platform/canvas/UiText.h"
#include "platform/core/Log.h"
#include "platform/framework/form/UIForm.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"

namespace game {
namespace {

constexpr float kOverlayFadeSeconds = 0.5f;
constexpr float kWarningPulseScale = 1.18f;
constexpr float kWarningPulseSeconds = 0.5f;  // out and back: one pulse a second
const platform::Vec4 kWarningColor(0.95f, 0.2f, 0.16f, 1.0f);
const platform::Vec4 kClearWhite(1.0f, 1.0f, 1.0f, 0.0f);

// Compares the squared distance, so a colour within about 0.00001 of clear white counts as clear
// and a fade need not end on the exact value.
bool IsClearWhite(const platform::Vec4& color) {
  const platform::Vec4 d = color - kClearWhite;
  return glm::dot(d, d) < 1e-10f;
}

void SetActive(platform::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

GameForm::GameForm() {
  RegisterHandler("OnBtnPauseClick", &GameForm::OnBtnPauseClick);
  RegisterHandler("OnBtnFreezeClick", &GameForm::OnBtnFreezeClick);
  RegisterHandler("OnBtnJumpClick", &GameForm::OnBtnJumpClick);
  RegisterHandler("OnBtnExtraClick", &GameForm::OnBtnExtraClick);
}

// A missing button gives a Booster of null pointers. A missing part leaves its own pointer null,
// and the other parts are still filled in.
GameForm::Booster GameForm::FindBooster(const char* name) const {
  Booster booster;
  booster.button = FindObject(name);
  if (!booster.button) return booster;
  platform::Transform& root = booster.button->GetTransform();
  auto part = [&](const char* path) -> platform::GameObject* {
    platform::Transform* found = root.Find(path);
    if (!found)
      platform::Log::Error(
          "UI: booster '{0}' of '{1}' has no '{2}'; that part of it stays as it is.", name,
          GetUIForm().UIFormAssetName(), path);
    return found ? &found->GetGameObject() : nullptr;
  };
  booster.lock = part("lock");
  booster.coin = part("coin");
  if (platform::GameObject* price = part("coin/txtPrice"))
    booster.price = price->GetComponent<platform::UiText>();
  if (platform::GameObject* mask = part("mask"))
    booster.mask = mask->GetComponent<platform::UiImage>();
  return booster;
}

void GameForm::OnInit(const platform::UserData& userData) {
  UGuiForm::OnInit(userData);
  txtLevel = FindField<platform::UiText>("txtLevel");
  txtTime = FindField<platform::UiText>("txtTime");
  if (txtTime) m_TimeColor = txtTime->Color();
  m_Clock = FindObject("TimePill");
  txtCoin = FindField<platform::UiText>("txtCoin");
  btnFreeze = FindBooster("btnFreeze");
  btnJump = FindBooster("btnJump");
  btnExtra = FindBooster("btnExtra");
  Freeze = FindField<platform::UiImage>("Freeze");
  m_Guidance.Bind([this](std::string_view name) { return FindObject(name); });
}

void GameForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  m_ProcedureGame = std::dynamic_pointer_cast<ProcedureGame>(userData);
  if (!m_ProcedureGame)
    platform::Log::Error(
        "UI: a game form was opened without the level procedure; its buttons do nothing.");
  UpdateView();
  SetTimeWarning(false);
  if (Freeze) {
    // A fade left running by the last level must not tint this one.
    GameEntry::Tween().Kill(Freeze, false);
    Freeze->SetColor(kClearWhite);
  }
  m_Guidance.Begin(m_ProcedureGame);
}

// Level and coins come from storage, so the view can be drawn even without a procedure; the used
// flags then stay false.
GameForm::Shown GameForm::Current() const {
  Shown shown;
  shown.level = StoredLevel();
  shown.coins = StoredCoins();
  if (m_ProcedureGame) {
    shown.usedFreeze = m_ProcedureGame->IsUseFreeze();
    shown.usedJump = m_ProcedureGame->IsUseJump();
    shown.usedExtra = m_ProcedureGame->IsUseExtra();
  }
  return shown;
}

// Draws from the snapshot it records, so that OnUpdate redraws exactly when it changes.
void GameForm::UpdateView() {
  m_Shown = Current();
  const int level = m_Shown.level;
  if (btnExtra.mask) btnExtra.mask->SetFillAmount(m_Shown.usedExtra ? 1.0f : 0.0f);

  struct Row {
    const Booster& booster;
    BoosterRule rule;
    bool used;
  };
  const Row rows[] = {{btnFreeze, FreezeRule, m_Shown.usedFreeze},
                      {btnJump, JumpRule, m_Shown.usedJump},
                      {btnExtra, ExtraRule, m_Shown.usedExtra}};
  for (const Row& row : rows) {
    if (level < row.rule.unlockLevel) {
      SetActive(row.booster.lock, true);
      continue;
    }
    SetActive(row.booster.lock, false);
    // The first use at the unlock level is free: no price tag then.
    SetActive(row.booster.coin, !(level == row.rule.unlockLevel && !row.used));
  }

  for (const Row& row : rows) TintPrice(row.booster.price, m_Shown.coins, row.rule.price);
  SetText(txtLevel, fmt::format("Level {0}", level));
  SetText(txtCoin, std::to_string(m_Shown.coins));
  // No clock runs before the first timed level, so none shows there.
  SetActive(m_Clock, level >= ProcedureGame::kFirstTimedLevel);
}

bool GameForm::IsClockShown() const { return m_Clock && m_Clock->ActiveInHierarchy(); }

void GameForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  if (!m_ProcedureGame) return;
  // Dialogs change what the HUD shows while it stays open (time bought with coins, a
  // retried level that offers the free first uses again): follow them.
  if (Current() != m_Shown) UpdateView();
  const float remain = m_ProcedureGame->RemainTime();
  // A level's time limit may be any int, and the float of a big one rounds up past the
  // int range, where converting it back is undefined: the clock stops at its maximum.
  constexpr float kLongest = static_cast<float>(std::numeric_limits<int>::max());
  const int secs = remain <= 0.0f       ? 0
                   : remain >= kLongest ? std::numeric_limits<int>::max()
                                        : static_cast<int>(remain);
  SetText(txtTime, fmt::format("{:02}:{:02}", secs / 60, secs % 60));
  UpdateTimeWarning(remain);

  const float coolTime = m_ProcedureGame->FreezeCoolTime();
  if (coolTime == 0.0f && Freeze && !IsClearWhite(Freeze->Color())) FadeFreezeOverlay(0.0f);
  if (btnFreeze.mask) btnFreeze.mask->SetFillAmount(coolTime / ProcedureGame::kFreezeSeconds);
  m_Guidance.Update(realElapseSeconds);
}

platform::GameObject* GameForm::CoinCounter() const {
  return txtCoin ? &txtCoin->GetGameObject() : nullptr;
}

void GameForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  UGuiForm::OnClose(isShutdown, userData);
  SetTimeWarning(false);
}

void GameForm::UpdateTimeWarning(float remain) {
  const bool warning =
      StoredLevel() >= ProcedureGame::kFirstTimedLevel && remain <= kWarningSeconds;
  if (warning != m_IsTimeWarning) SetTimeWarning(warning);
}

void GameForm::SetTimeWarning(bool warning) {
  m_IsTimeWarning = warning;
  if (!txtTime) return;
  platform::Transform& clock = txtTime->GetGameObject().GetTransform();
  GameEntry::Tween().Kill(&clock);
  clock.SetLocalScale(platform::Vec3(1.0f));
  SetColor(txtTime, warning ? kWarningColor : m_TimeColor);
  if (warning)
    GameEntry::Tween()
        .ScaleTo(clock, platform::Vec3(kWarningPulseScale), kWarningPulseSeconds)
        .SetEase(platform::Ease::InOutSine)
        .SetLoops(-1, platform::LoopType::Yoyo);
}

void GameForm::ShowBoosterNotice(const Booster& booster, const std::string& text) {
  for (const Booster* other : {&btnFreeze, &btnJump, &btnExtra})
    if (other->button && other != &booster) ButtonNotice::Hide(*other->button);
  if (booster.button) ButtonNotice::Show(*booster.button, text);
}

void GameForm::RefuseForCoins(const Booster& booster) {
  ShowBoosterNotice(booster, ButtonNotice::kNotEnoughCoins);
  FeedbackCues::Play(Cue::NotEnoughCoins);
}

void GameForm::FadeFreezeOverlay(float alpha) {
  if (!Freeze) return;
  platform::UiImage* overlay = Freeze;
  GameEntry::Tween().FloatTo(
      overlay->GetGameObject(), overlay, [overlay] { return overlay->Color().w; },
      [overlay](float value) {
        // The colour is read again at each step, so that only its alpha changes.
        platform::Vec4 color = overlay->Color();
        color.w = value;
        overlay->SetColor(color);
      },
      alpha, kOverlayFadeSeconds);
}

// Needs m_ProcedureGame to be set, which the button handlers check first. At the unlock level an
// unused booster costs nothing, whatever the coins. Otherwise coins equal to the price are enough:
// at a price of 200, 200 coins pass, while 199 return false before anything is drawn.
bool GameForm::PayFor(const BoosterRule& rule, bool usedInAttempt) {
  if (StoredLevel() == rule.unlockLevel && !usedInAttempt) return true;
  if (StoredCoins() < rule.price) return false;
  m_ProcedureGame->DrawCoin(rule.price);
  return true;
}

// The pause, like the boosters, works only while the level is being played: not behind
// another dialog, not after the last passenger has sat.
void GameForm::OnBtnPauseClick() {
  if (!m_ProcedureGame || !m_ProcedureGame->IsInPlay()) return;
  PlayUISound(UISoundId::ButtonClick);
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::PauseForm, m_ProcedureGame);
}

void GameForm::OnBtnFreezeClick() {
  if (!m_ProcedureGame || !m_ProcedureGame->IsInPlay()) return;
  if (m_ProcedureGame->FreezeCoolTime() > 0.0f) return;
  if (StoredLevel() < FreezeRule.unlockLevel) return;
  // In play with no freeze running, a stopped clock is one the first move has not started.
  if (!m_ProcedureGame->IsCountDown()) {
    ShowBoosterNotice(btnFreeze, kClockNotStarted);
    return;
  }
  if (!PayFor(FreezeRule, m_ProcedureGame->IsUseFreeze())) {
    RefuseForCoins(btnFreeze);
    return;
  }
  PlayUISound(UISoundId::ButtonClick);
  m_ProcedureGame->Freeze();
  UpdateView();
  FadeFreezeOverlay(1.0f);
}

void GameForm::OnBtnJumpClick() {
  if (!m_ProcedureGame || !m_ProcedureGame->IsInPlay()) return;
  if (m_ProcedureGame->IsJumping()) return;
  if (StoredLevel() < JumpRule.unlockLevel) return;
  if (!PayFor(JumpRule, m_ProcedureGame->IsUseJump())) {
    RefuseForCoins(btnJump);
    return;
  }
  PlayUISound(UISoundId::ButtonClick);
  m_ProcedureGame->Jump();
  UpdateView();
}

// The extra column opens once per attempt: once it is open the button does nothing, so
// a second tap cannot charge for a column that is already there.
void GameForm::OnBtnExtraClick() {
  if (!m_ProcedureGame || !m_ProcedureGame->IsInPlay()) return;
  if (m_ProcedureGame->IsUseExtra()) return;
  if (StoredLevel() < ExtraRule.unlockLevel) return;
  if (!PayFor(ExtraRule, m_ProcedureGame->IsUseExtra())) {
    RefuseForCoins(btnExtra);
    return;
  }
  PlayUISound(UISoundId::ButtonClick);
  m_ProcedureGame->Extra();
  UpdateView();
}

}  // namespace game
