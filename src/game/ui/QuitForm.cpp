#include "game/ui/QuitForm.h"

#include "game/flow/ProcedureGame.h"
#include "platform/canvas/UiText.h"

namespace game {

QuitForm::QuitForm() : LevelTitleDialog("a quit form") {
  RegisterHandler("OnBtnGiveUp", &QuitForm::OnBtnGiveUp);
  RegisterHandler("OnBtnClose", &QuitForm::OnBtnClose);
}

void QuitForm::OnBtnGiveUp() {
  PlayUISound(UISoundId::ButtonClick);
  CloseThen([](const auto& procedure) { procedure->GameEnd(); });
}

bool QuitForm::OnBackKey() {
  OnBtnClose();
  return true;
}

void QuitForm::OnBtnClose() {
  PlayUISound(UISoundId::ButtonClick);
  CloseThen([](const auto& procedure) { procedure->ResumeLevel(); });
}

// A level won behind the question is not given up: the form gives way to the win.
void QuitForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  LevelTitleDialog::OnUpdate(elapseSeconds, realElapseSeconds);
  CloseIfWon();
}

}  // namespace game
