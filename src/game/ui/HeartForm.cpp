/*
 * Runs the hearts dialog: each update redraws the heart count and the countdown, and the buttons
 * add hearts or close the form. The data passed to OnOpen decides how a button ends: with a level
 * procedure attached it restarts or ends that level, without one it just closes. The form holds
 * that data from OnOpen until OnClose, so a handler that needs the procedure after closing takes
 * its own reference first.
 */
#include "game/ui/HeartForm.h"

#include <string>

#include "game/entry/GameEntry.h"
#include "game/flow/ProcedureGame.h"
#include "game/progress/CoinBalance.h"
#include "game/progress/HeartCompoment.h"
#include "game/ui/ButtonNotice.h"
#include "game/ui/FeedbackCues.h"
#include "game/ui/HeartFormData.h"
#include "platform/canvas/UiText.h"
#include "platform/core/Log.h"
#include "platform/framework/settings/Settings.h"

namespace game {

HeartForm::HeartForm() {
  RegisterHandler("OnBtnRefillClick", &HeartForm::OnBtnRefillClick);
  RegisterHandler("OnBtnAdsClick", &HeartForm::OnBtnAdsClick);
  RegisterHandler("OnBtnCloseClick", &HeartForm::OnBtnCloseClick);
}

void HeartForm::OnInit(const platform::UserData& userData) {
  UGuiForm::OnInit(userData);
  txtTitle = FindField<platform::UiText>("txtTitle");
  txtHeart = FindField<platform::UiText>("txtHeart");
  txtTime = FindField<platform::UiText>("txtTime");
  txtPrice = FindField<platform::UiText>("txtPrice");
  btnRefill = FindObject("btnRefill");
  Content = FindTransform("Content");
}

void HeartForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  // The cast gives null both for missing data and for user data of another type; LevelProcedure
  // then reports no level.
  m_HeartFormData = std::dynamic_pointer_cast<HeartFormData>(userData);
  if (m_HeartFormData) {
    SetText(txtTitle, m_HeartFormData->Des);
  } else {
    platform::Log::Error(
        "UI: the heart form was opened without its data; it acts as if opened from the menu.");
    SetText(txtTitle, "");
  }
  TintPrice(txtPrice, StoredCoins(), RefillPrice);
  PopIn(Content);
}

void HeartForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  const HeartCompoment& heart = GameEntry::Heart();
  SetText(txtTime, heart.GetNextHeartTimeStr());
  SetText(txtHeart, std::to_string(heart.GetHeartNum()));
}

void HeartForm::OnBtnRefillClick() {
  // A balance equal to the price is enough: 700 coins pass, while 699 show the notice and leave
  // hearts, coins and the form as they were.
  if (StoredCoins() < RefillPrice) {
    if (btnRefill) ButtonNotice::Show(*btnRefill, ButtonNotice::kNotEnoughCoins);
    FeedbackCues::Play(Cue::NotEnoughCoins);
    return;
  }
  PlayUISound(UISoundId::ButtonClick);
  HeartCompoment& heart = GameEntry::Heart();
  // Hearts and coins are settled before RestartLevelAndClose, so the level restarts with the
  // refill already made.
  heart.AddHeart(heart.MaxHeartNum);
  CoinBalance::Spend(GameEntry::Setting(), RefillPrice);
  FeedbackCues::Play(Cue::HeartGained);
  RestartLevelAndClose();
}

void HeartForm::OnBtnAdsClick() {
  PlayUISound(UISoundId::ButtonClick);
  GameEntry::Heart().AddHeart(AdsHearts);
  FeedbackCues::Play(Cue::HeartGained);
  RestartLevelAndClose();
}

void HeartForm::OnBtnCloseClick() {
  PlayUISound(UISoundId::ButtonClick);
  // Closing lets go of the form's data: the level is held for the call.
  std::shared_ptr<ProcedureGame> procedure = LevelProcedure();
  Close(true);
  if (procedure) procedure->GameEnd();
}

std::shared_ptr<ProcedureGame> HeartForm::LevelProcedure() const {
  return m_HeartFormData ? m_HeartFormData->ProcedureGame : nullptr;
}

void HeartForm::RestartLevelAndClose() {
  // The restart comes before Close, because once the data is dropped LevelProcedure returns null.
  if (std::shared_ptr<ProcedureGame> procedure = LevelProcedure()) procedure->Restart();
  Close(true);
}

bool HeartForm::OnBackKey() {
  if (LevelProcedure()) return false;
  OnBtnCloseClick();
  return true;
}

void HeartForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  UGuiForm::OnClose(isShutdown, userData);
  m_HeartFormData.reset();
  // Ends the pop-in begun in OnOpen, which may still be running when the form closes early.
  KillTweens(Content);
}

}  // namespace game
