#include "game/ui/PauseForm.h"

#include "game/flow/ProcedureGame.h"
#include "platform/canvas/UiImage.h"

namespace game {

PauseForm::PauseForm()
    : LevelDialog("the pause form"),
      m_Toggles(*this, {UISpriteId::SoundClose, UISpriteId::SoundOpen, UISpriteId::HapticsClose,
                        UISpriteId::HapticsOpen}) {
  RegisterHandler("OnBtnSoundClick", &PauseForm::OnBtnSoundClick);
  RegisterHandler("OnBtnHapticsClick", &PauseForm::OnBtnHapticsClick);
  RegisterHandler("OnBtnCloseClick", &PauseForm::OnBtnCloseClick);
  RegisterHandler("OnBtnQuitClick", &PauseForm::OnBtnQuitClick);
}

void PauseForm::OnInit(const platform::UserData& userData) {
  LevelDialog::OnInit(userData);
  m_Toggles.SetImages(FindField<platform::UiImage>("BtnSound"),
                      FindField<platform::UiImage>("BtnHaptics"));
}

void PauseForm::OnOpen(const platform::UserData& userData) {
  LevelDialog::OnOpen(userData);
  if (m_ProcedureGame) {
    m_ProcedureGame->PausePlay();
    m_ProcedureGame->PauseCountDown();
  }
  m_Toggles.ShowStored();
}

void PauseForm::SetSoundHapticsBtnStyle(bool isMuteSound, bool isMuteHaptics) {
  m_Toggles.Show(isMuteSound, isMuteHaptics);
}

void PauseForm::OnBtnSoundClick() { m_Toggles.ToggleSound(); }

void PauseForm::OnBtnHapticsClick() { m_Toggles.ToggleHaptics(); }

void PauseForm::OnBtnCloseClick() {
  PlayUISound(UISoundId::ButtonClick);
  CloseThen([](const auto& procedure) { procedure->ResumeLevel(); });
}

bool PauseForm::OnBackKey() {
  OnBtnCloseClick();
  return true;
}

// Play and the countdown stay stopped until the quit form decides.
void PauseForm::OnBtnQuitClick() {
  PlayUISound(UISoundId::ButtonClick);
  CloseThen([](const auto& procedure) {
    if (IGameDifficulty* mode = procedure->CurrentGameDifficulty()) mode->GameQuit(*procedure);
  });
}

// A level won behind the pause (the last passenger sat while it opened) has nothing left
// to pause: the form gives way to the departure and the win form.
void PauseForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  LevelDialog::OnUpdate(elapseSeconds, realElapseSeconds);
  CloseIfWon();
}

}  // namespace game
