#include "game/ui/TimeOutForm.h"

#include "game/flow/ProcedureGame.h"
#include "platform/core/Log.h"
#include "platform/canvas/UiText.h"

namespace game {

TimeOutForm::TimeOutForm() {
  RegisterHandler("OnBtnConClick", &TimeOutForm::OnBtnConClick);
  RegisterHandler("OnBtnAdsClick", &TimeOutForm::OnBtnAdsClick);
  RegisterHandler("OnBtnCloseClick", &TimeOutForm::OnBtnCloseClick);
}

void TimeOutForm::OnInit(const platform::UserData& userData) {
  UGuiForm::OnInit(userData);
  Content = FindTransform("Content");
  txtPrice = FindField<platform::UiText>("txtPrice");
}

void TimeOutForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  m_ProcedureGame = std::dynamic_pointer_cast<ProcedureGame>(userData);
  if (!m_ProcedureGame)
    platform::Log::Error("UI: the time-out form was opened without the level procedure.");
  PopIn(Content);
  TintPrice(txtPrice, StoredCoins(), Price);
}

void TimeOutForm::Continue() {
  std::shared_ptr<ProcedureGame> procedure = m_ProcedureGame;
  Close();
  if (!procedure) return;
  procedure->AddTime(AddedSeconds);
  procedure->ResumeLevel();
}

bool TimeOutForm::CloseIfWon() {
  if (!m_ProcedureGame || !m_ProcedureGame->IsLevelWon()) return false;
  Close();
  return true;
}

// The last passenger may still sit after the time ran out (the walk was on its way): the
// level is won then, and nothing here is charged or lost for it.
void TimeOutForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  CloseIfWon();
}

void TimeOutForm::OnBtnConClick() {
  if (CloseIfWon()) return;
  if (!m_ProcedureGame || StoredCoins() < Price) return;
  PlayUISound(UISoundId::ButtonClick);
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
  std::shared_ptr<ProcedureGame> procedure = m_ProcedureGame;
  Close();
  if (procedure) procedure->LevelFail();
}

void TimeOutForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  UGuiForm::OnClose(isShutdown, userData);
  KillTweens(Content);
}

}  // namespace game
