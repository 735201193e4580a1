#include "game/ui/QuitForm.h"

#include <fmt/format.h>

#include "game/flow/ProcedureGame.h"
#include "platform/core/Log.h"
#include "platform/canvas/UiText.h"

namespace game {

QuitForm::QuitForm() {
  RegisterHandler("OnBtnGiveUp", &QuitForm::OnBtnGiveUp);
  RegisterHandler("OnBtnClose", &QuitForm::OnBtnClose);
}

void QuitForm::OnInit(const platform::UserData& userData) {
  UGuiForm::OnInit(userData);
  txtLevel = FindField<platform::UiText>("txtLevel");
  Content = FindTransform("Content");
}

void QuitForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  m_ProcedureGame = std::dynamic_pointer_cast<ProcedureGame>(userData);
  if (!m_ProcedureGame)
    platform::Log::Error("UI: a quit form was opened without the level procedure.");
  SetText(txtLevel, fmt::format("LEVEL {0}", StoredLevel()));
  PopIn(Content);
}

void QuitForm::OnBtnGiveUp() {
  PlayUISound(UISoundId::ButtonClick);
  std::shared_ptr<ProcedureGame> procedure = m_ProcedureGame;
  Close();
  if (procedure) procedure->GameEnd();
}

bool QuitForm::OnBackKey() {
  OnBtnClose();
  return true;
}

void QuitForm::OnBtnClose() {
  PlayUISound(UISoundId::ButtonClick);
  std::shared_ptr<ProcedureGame> procedure = m_ProcedureGame;
  Close();
  if (procedure) procedure->ResumeLevel();
}

// A level won behind the question is not given up: the form gives way to the win.
void QuitForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  if (m_ProcedureGame && m_ProcedureGame->IsLevelWon()) Close();
}

void QuitForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  UGuiForm::OnClose(isShutdown, userData);
  KillTweens(Content);
}

}  // namespace game
