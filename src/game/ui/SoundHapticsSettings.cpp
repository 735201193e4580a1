/*
 * Reads and writes the two mute flags straight in the settings store and keeps no copy, so a
 * caller that caches one must read it again to see later changes. Storing a flag also acts on the
 * running game, through the sound groups or the haptics device.
 */
#include "game/ui/SoundHapticsSettings.h"

#include "game/entry/GameEntry.h"
#include "game/progress/Constant.h"
#include "game/ui/SoundExtension.h"
#include "platform/engine/Haptics.h"
#include "platform/framework/settings/Settings.h"

namespace game {

bool SoundHapticsSettings::IsSoundMuted() {
  return GameEntry::Setting().GetBool(Constant::Setting::SoundMuted, false);
}

bool SoundHapticsSettings::IsHapticsMuted() {
  return GameEntry::Setting().GetBool(Constant::Setting::HapticsMuted, false);
}

void SoundHapticsSettings::StoreSoundMuted(bool mute) {
  GameEntry::Setting().SetBool(Constant::Setting::SoundMuted, mute);
  for (const char* group : {"Music", "Sound", "UISound"})
    SoundExtension::Mute(GameEntry::Sound(), group, mute);
}

void SoundHapticsSettings::StoreHapticsMuted(bool mute) {
  // The flag is stored even when there is no haptics device; unmuting starts nothing.
  GameEntry::Setting().SetBool(Constant::Setting::HapticsMuted, mute);
  // Off means off at once: a pattern that still runs ends here.
  if (platform::HapticsDevice* haptics = GameEntry::Haptics(); mute && haptics) haptics->Stop();
}

}  // namespace game
