#pragma once

#include "game/ui/UIIds.h"

namespace platform {
class UiImage;
}

namespace game {

class UGuiForm;

/// The sound and haptics switches of a form (the pause and the setup form): the two
/// stored mute states, toggled by the form's click handlers, each shown on its switch's
/// image with the form's sprite for muted or on.
class SoundHapticsToggles {
 public:
  /// The sprite rows a form shows its switches with.
  struct Sprites {
    UISpriteId soundMuted;
    UISpriteId soundOn;
    UISpriteId hapticsMuted;
    UISpriteId hapticsOn;
  };

  /// The form must outlive the toggles (it owns them).
  SoundHapticsToggles(UGuiForm& form, const Sprites& sprites) : m_Form(form), m_Sprites(sprites) {}

  /// The switches' images, found by the form in its OnInit; either may be null.
  void SetImages(platform::UiImage* sound, platform::UiImage* haptics);
  /// An icon beside the sound switch that shows the muted state too (may be null).
  void SetSoundIcon(platform::UiImage* icon, UISpriteId muted, UISpriteId on);
  /// Reads the stored states and shows them (the form's OnOpen).
  void ShowStored();
  /// Each plays the click, flips its state, stores it and shows both switches.
  void ToggleSound();
  void ToggleHaptics();
  /// Shows the two switches' sprites for these states.
  void Show(bool isMuteSound, bool isMuteHaptics);

 private:
  void Toggle(bool& isMuted, void (*store)(bool mute));

  UGuiForm& m_Form;
  Sprites m_Sprites;
  bool m_IsMuteSound = false;
  bool m_IsMuteHaptics = false;
  platform::UiImage* m_Sound = nullptr;
  platform::UiImage* m_Haptics = nullptr;
  platform::UiImage* m_SoundIcon = nullptr;
  UISpriteId m_SoundIconMuted = UISpriteId::Undefined;
  UISpriteId m_SoundIconOn = UISpriteId::Undefined;
};

}  // namespace game
