/*
 * Offers the ways out of a level whose time has run out, each ending in a CloseThen callback that
 * tells the game procedure to resume or fail the level. Every click handler asks CloseIfWon first,
 * because a click can come before the next OnUpdate has noticed the win.
 */
#include "game/ui/TimeOutForm.h"

#include "game/flow/ProcedureGame.h"
#include "game/ui/ButtonNotice.h"
#include "game/ui/FeedbackCues.h"
#include "platform/canvas/UiText.h"

namespace game {

TimeOutForm::TimeOutForm() : LevelDialog("the time-out form") {
  RegisterHandler("OnBtnConClick", &TimeOutForm::OnBtnConClick);
  RegisterHandler("OnBtnAdsClick", &TimeOutForm::OnBtnAdsClick);
  RegisterHandler("OnBtnCloseClick", &TimeOutForm::OnBtnCloseClick);
}

void TimeOutForm::OnInit(const platform::UserData& userData) {
  LevelDialog::OnInit(userData);
  txtPrice = FindField<platform::UiText>("txtPrice");
  btnContinue = FindObject("btnContinue");
}

void TimeOutForm::OnOpen(const platform::UserData& userData) {
  LevelDialog::OnOpen(userData);
  // The tint is set once per opening; OnBtnConClick reads the balance again, so the colour never
  // decides the purchase.
  TintPrice(txtPrice, StoredCoins(), Price);
}

void TimeOutForm::Continue() {
  CloseThen([](const auto& procedure) {
    procedure->AddTime(AddedSeconds);
    procedure->ResumeLevel();
  });
}

// The last passenger may still sit after the time ran out (the walk was on its way): the
// level is won then, and nothing here is charged or lost for it.
void TimeOutForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  LevelDialog::OnUpdate(elapseSeconds, realElapseSeconds);
  CloseIfWon();
}

void TimeOutForm::OnBtnConClick() {
  if (CloseIfWon()) return;
  if (!m_ProcedureGame) return;
  // A balance of exactly 900 is enough; with 899 the notice and cue play, nothing is drawn and the
  // dialog stays open for another choice.
  if (StoredCoins() < Price) {
    if (btnContinue) ButtonNotice::Show(*btnContinue, ButtonNotice::kNotEnoughCoins);
    FeedbackCues::Play(Cue::NotEnoughCoins);
    return;
  }
  PlayUISound(UISoundId::ButtonClick);
  // Continue is shared with the ad button and takes no coins, so the price is drawn here.
  m_ProcedureGame->DrawCoin(Price);
  Continue();
}

void TimeOutForm::OnBtnAdsClick() {
  if (CloseIfWon()) return;
  PlayUISound(UISoundId::ButtonClick);
  Continue();
}

void TimeOutForm::OnBtnCloseClick() {
  if (CloseIfWon()) return;
  PlayUISound(UISoundId::ButtonClick);
  CloseThen([](const auto& procedure) { procedure->LevelFail(); });
}

}  // namespace game
