/*
 * Keeps a form's two mute flags in step with the settings store and the images that show them.
 * ShowStored must run before the first toggle: until then both flags are false, so a first toggle
 * stores muted whatever the store held.
 */
#include "game/ui/SoundHapticsToggles.h"

#include "game/ui/SoundHapticsSettings.h"
#include "game/ui/UGuiForm.h"

namespace game {

void SoundHapticsToggles::SetImages(platform::UiImage* sound, platform::UiImage* haptics) {
  m_Sound = sound;
  m_Haptics = haptics;
}

void SoundHapticsToggles::SetSoundIcon(platform::UiImage* icon, UISpriteId muted, UISpriteId on) {
  m_SoundIcon = icon;
  m_SoundIconMuted = muted;
  m_SoundIconOn = on;
}

void SoundHapticsToggles::ShowStored() {
  m_IsMuteSound = SoundHapticsSettings::IsSoundMuted();
  m_IsMuteHaptics = SoundHapticsSettings::IsHapticsMuted();
  Show(m_IsMuteSound, m_IsMuteHaptics);
}

void SoundHapticsToggles::ToggleSound() {
  Toggle(m_IsMuteSound, &SoundHapticsSettings::StoreSoundMuted);
}

void SoundHapticsToggles::ToggleHaptics() {
  Toggle(m_IsMuteHaptics, &SoundHapticsSettings::StoreHapticsMuted);
}

// isMuted refers to the clicked switch's own member, so Show already sees the flip: from false,
// one click stores true and picks the muted sprite.
void SoundHapticsToggles::Toggle(bool& isMuted, void (*store)(bool mute)) {
  m_Form.PlayUISound(UISoundId::ButtonClick);
  isMuted = !isMuted;
  store(isMuted);
  Show(m_IsMuteSound, m_IsMuteHaptics);
}

void SoundHapticsToggles::Show(bool isMuteSound, bool isMuteHaptics) {
  if (m_Sound) m_Form.SetSprite(*m_Sound, isMuteSound ? m_Sprites.soundMuted : m_Sprites.soundOn);
  if (m_SoundIcon) m_Form.SetSprite(*m_SoundIcon, isMuteSound ? m_SoundIconMuted : m_SoundIconOn);
  if (m_Haptics)
    m_Form.SetSprite(*m_Haptics, isMuteHaptics ? m_Sprites.hapticsMuted : m_Sprites.hapticsOn);
}

}  // namespace game
