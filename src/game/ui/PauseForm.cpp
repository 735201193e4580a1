#include "game/ui/PauseForm.h"

#include "game/flow/ProcedureGame.h"
#include "game/ui/SoundHapticsSettings.h"
#include "platform/core/Log.h"
#include "platform/canvas/UiImage.h"

namespace game {

PauseForm::PauseForm() {
  RegisterHandler("OnBtnSoundClick", &PauseForm::OnBtnSoundClick);
  RegisterHandler("OnBtnHapticsClick", &PauseForm::OnBtnHapticsClick);
  RegisterHandler("OnBtnCloseClick", &PauseForm::OnBtnCloseClick);
  RegisterHandler("OnBtnQuitClick", &PauseForm::OnBtnQuitClick);
}

void PauseForm::OnInit(const platform::UserData& userData) {
  UGuiForm::OnInit(userData);
  BtnSound = FindField<platform::UiImage>("BtnSound");
  BtnHaptics = FindField<platform::UiImage>("BtnHaptics");
  Content = FindTransform("Content");
}

void PauseForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  m_ProcedureGame = std::dynamic_pointer_cast<ProcedureGame>(userData);
  if (m_ProcedureGame) {
    m_ProcedureGame->PausePlay();
    m_ProcedureGame->PauseCountDown();
  } else {
    platform::Log::Error("UI: the pause form was opened without the level procedure.");
  }
  m_IsMuteSound = SoundHapticsSettings::IsSoundMuted();
  m_IsMuteHaptics = SoundHapticsSettings::IsHapticsMuted();
  SetSoundHapticsBtnStyle(m_IsMuteSound, m_IsMuteHaptics);
  PopIn(Content);
}

void PauseForm::SetSoundHapticsBtnStyle(bool isMuteSound, bool isMuteHaptics) {
  if (BtnSound) SetSprite(*BtnSound, isMuteSound ? UISpriteId::SoundClose : UISpriteId::SoundOpen);
  if (BtnHaptics)
    SetSprite(*BtnHaptics, isMuteHaptics ? UISpriteId::HapticsClose : UISpriteId::HapticsOpen);
}

void PauseForm::OnBtnSoundClick() {
  PlayUISound(UISoundId::ButtonClick);
  m_IsMuteSound = !m_IsMuteSound;
  SoundHapticsSettings::StoreSoundMuted(m_IsMuteSound);
  SetSoundHapticsBtnStyle(m_IsMuteSound, m_IsMuteHaptics);
}

void PauseForm::OnBtnHapticsClick() {
  PlayUISound(UISoundId::ButtonClick);
  m_IsMuteHaptics = !m_IsMuteHaptics;
  SoundHapticsSettings::StoreHapticsMuted(m_IsMuteHaptics);
  SetSoundHapticsBtnStyle(m_IsMuteSound, m_IsMuteHaptics);
}

void PauseForm::OnBtnCloseClick() {
  PlayUISound(UISoundId::ButtonClick);
  std::shared_ptr<ProcedureGame> procedure = m_ProcedureGame;
  Close();
  if (procedure) procedure->ResumeLevel();
}

bool PauseForm::OnBackKey() {
  OnBtnCloseClick();
  return true;
}

// Play and the countdown stay stopped until the quit form decides.
void PauseForm::OnBtnQuitClick() {
  PlayUISound(UISoundId::ButtonClick);
  std::shared_ptr<ProcedureGame> procedure = m_ProcedureGame;
  Close();
  if (!procedure) return;
  if (IGameDifficulty* mode = procedure->CurrentGameDifficulty()) mode->GameQuit(*procedure);
}

// A level won behind the pause (the last passenger sat while it opened) has nothing left
// to pause: the form gives way to the departure and the win form.
void PauseForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  if (m_ProcedureGame && m_ProcedureGame->IsLevelWon()) Close();
}

void PauseForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  UGuiForm::OnClose(isShutdown, userData);
  KillTweens(Content);
}

}  // namespace game
