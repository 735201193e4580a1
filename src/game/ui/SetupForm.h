#pragma once

#include "game/ui/SoundHapticsToggles.h"
#include "game/ui/UGuiForm.h"

namespace game {

/// The menu's settings dialog: the sound switch (all three sound groups), the haptics
/// switch, the automatic hint's switch, and a close button; under them the game's version
/// and the credits. Each switch's whole row takes the tap, and the sound row's icon shows
/// whether the sound is off.
class SetupForm final : public UGuiForm {
 public:
  SetupForm();

  void OnBtnSoundClick();
  void OnBtnHapticsClick();
  void OnBtnHintClick();
  void OnBtnCloseClick();
  /// Closes the dialog, as the close button does.
  bool OnBackKey() override;
  /// Shows the two switches' sprites for these states.
  void SetSoundHapticsBtnStyle(bool isMuteSound, bool isMuteHaptics);

 protected:
  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;

 private:
  SoundHapticsToggles m_Toggles;
  platform::UiImage* SoundIron = nullptr;
  platform::UiImage* HapticsIron = nullptr;
  platform::UiImage* m_BtnHint = nullptr;
  void ShowHintSwitch();
};

}  // namespace game
