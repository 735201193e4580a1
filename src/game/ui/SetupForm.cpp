#include "game/ui/SetupForm.h"

#include "game/ui/SoundHapticsSettings.h"
#include "platform/canvas/UiImage.h"

namespace game {

SetupForm::SetupForm() {
  RegisterHandler("OnBtnSoundClick", &SetupForm::OnBtnSoundClick);
  RegisterHandler("OnBtnHapticsClick", &SetupForm::OnBtnHapticsClick);
  RegisterHandler("OnBtnCloseClick", &SetupForm::OnBtnCloseClick);
}

void SetupForm::OnInit(const platform::UserData& userData) {
  UGuiForm::OnInit(userData);
  SoundIron = FindField<platform::UiImage>("SoundIron");
  HapticsIron = FindField<platform::UiImage>("HapticsIron");
  BtnSound = FindField<platform::UiImage>("BtnSound");
  BtnHaptics = FindField<platform::UiImage>("BtnHaptics");
}

void SetupForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  m_IsMuteSound = SoundHapticsSettings::IsSoundMuted();
  m_IsMuteHaptics = SoundHapticsSettings::IsHapticsMuted();
  SetSoundHapticsBtnStyle(m_IsMuteSound, m_IsMuteHaptics);
}

void SetupForm::SetSoundHapticsBtnStyle(bool isMuteSound, bool isMuteHaptics) {
  if (BtnSound) SetSprite(*BtnSound, isMuteSound ? UISpriteId::BtnClose : UISpriteId::BtnOpen);
  if (BtnHaptics)
    SetSprite(*BtnHaptics, isMuteHaptics ? UISpriteId::BtnClose : UISpriteId::BtnOpen);
}

void SetupForm::OnBtnSoundClick() {
  PlayUISound(UISoundId::ButtonClick);
  m_IsMuteSound = !m_IsMuteSound;
  SoundHapticsSettings::StoreSoundMuted(m_IsMuteSound);
  SetSoundHapticsBtnStyle(m_IsMuteSound, m_IsMuteHaptics);
}

void SetupForm::OnBtnHapticsClick() {
  PlayUISound(UISoundId::ButtonClick);
  m_IsMuteHaptics = !m_IsMuteHaptics;
  SoundHapticsSettings::StoreHapticsMuted(m_IsMuteHaptics);
  SetSoundHapticsBtnStyle(m_IsMuteSound, m_IsMuteHaptics);
}

void SetupForm::OnBtnCloseClick() {
  PlayUISound(UISoundId::ButtonClick);
  Close();
}

bool SetupForm::OnBackKey() {
  OnBtnCloseClick();
  return true;
}

}  // namespace game
