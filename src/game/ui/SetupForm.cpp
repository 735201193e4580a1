/*
 * Connects the settings dialog's buttons to its three switches and to closing. Sound and haptics
 * go through the shared toggles helper, while the hint switch reads and writes AutoHint directly.
 * Widgets are looked up once in OnInit, and each OnOpen redraws the switches, so a state changed
 * while the dialog was closed shows when it opens again.
 */
#include "game/ui/SetupForm.h"

#include <fmt/format.h>

#include "game/ui/AutoHint.h"
#include "platform/canvas/UiImage.h"
#include "platform/canvas/UiText.h"
#include "platform/core/Version.h"

namespace game {

// Sprites go in as off then on, sound before haptics; both switches share one pair here, unlike in
// the pause form.
SetupForm::SetupForm()
    : m_Toggles(*this, {UISpriteId::BtnClose, UISpriteId::BtnOpen, UISpriteId::BtnClose,
                        UISpriteId::BtnOpen}) {
  RegisterHandler("OnBtnSoundClick", &SetupForm::OnBtnSoundClick);
  RegisterHandler("OnBtnHapticsClick", &SetupForm::OnBtnHapticsClick);
  RegisterHandler("OnBtnHintClick", &SetupForm::OnBtnHintClick);
  RegisterHandler("OnBtnCloseClick", &SetupForm::OnBtnCloseClick);
}

void SetupForm::OnInit(const platform::UserData& userData) {
  UGuiForm::OnInit(userData);
  SoundIron = FindField<platform::UiImage>("SoundIron");
  HapticsIron = FindField<platform::UiImage>("HapticsIron");
  m_Toggles.SetImages(FindField<platform::UiImage>("BtnSound"),
                      FindField<platform::UiImage>("BtnHaptics"));
  // The speaker beside the switch is crossed out while the sound is off.
  m_Toggles.SetSoundIcon(SoundIron, UISpriteId::SoundIronMuted, UISpriteId::SoundIron);
  if (auto* version = FindField<platform::UiText>("txtVersion"))
    version->SetText(fmt::format("Version {0}", platform::kGameVersion));
  m_BtnHint = FindField<platform::UiImage>("BtnHint");
}

void SetupForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  m_Toggles.ShowStored();
  ShowHintSwitch();
}

// Reads the state from AutoHint on each call and keeps no copy, so the sprite can't drift from the
// setting.
void SetupForm::ShowHintSwitch() {
  if (m_BtnHint)
    SetSprite(*m_BtnHint, AutoHint::IsOn() ? UISpriteId::BtnOpen : UISpriteId::BtnClose);
}

void SetupForm::OnBtnHintClick() {
  PlayUISound(UISoundId::ButtonClick);
  // Store before redrawing: ShowHintSwitch reads the value back, and the other order would leave
  // the old sprite up.
  AutoHint::StoreOn(!AutoHint::IsOn());
  ShowHintSwitch();
}

void SetupForm::SetSoundHapticsBtnStyle(bool isMuteSound, bool isMuteHaptics) {
  m_Toggles.Show(isMuteSound, isMuteHaptics);
}

void SetupForm::OnBtnSoundClick() { m_Toggles.ToggleSound(); }

void SetupForm::OnBtnHapticsClick() { m_Toggles.ToggleHaptics(); }

void SetupForm::OnBtnCloseClick() {
  PlayUISound(UISoundId::ButtonClick);
  Close();
}

bool SetupForm::OnBackKey() {
  OnBtnCloseClick();
  return true;
}

}  // namespace game
