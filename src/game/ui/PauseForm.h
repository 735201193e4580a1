#pragma once

#include "game/ui/LevelDialog.h"
#include "game/ui/SoundHapticsToggles.h"

namespace game {

/// The pause dialog of a level: stops play and the countdown while open, switches sound
/// and haptics, resumes the level on close, or hands over to the mode's quit form.
class PauseForm final : public LevelDialog {
 public:
  PauseForm();

  void OnBtnSoundClick();
  void OnBtnHapticsClick();
  void OnBtnCloseClick();
  void OnBtnQuitClick();
  /// Resumes the level, as the close button does.
  bool OnBackKey() override;
  /// Shows the two switches' sprites for these states.
  void SetSoundHapticsBtnStyle(bool isMuteSound, bool isMuteHaptics);

 protected:
  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  /// Closes the dialog once the level is won behind it.
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

 private:
  SoundHapticsToggles m_Toggles;
};

}  // namespace game
