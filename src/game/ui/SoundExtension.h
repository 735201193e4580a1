#pragma once

#include <optional>
#include <string>

#include "game/ui/UIIds.h"
#include "platform/core/Object.h"

namespace platform {
class SoundPlayer;
}

namespace game {

class Entity;

/// Sound operations of the game: persisted group switches, music, UI sounds and the
/// sounds of level entities, each looked up by table row.
class SoundExtension {
 public:
  /// Mutes or unmutes a group, stores the flag under "Setting.{0}Muted" and saves (unless
  /// the caller saves once after several changes).
  static void Mute(platform::SoundPlayer& sound, const std::string& soundGroupName, bool mute,
                   bool save = true);
  /// Sets a group's volume, stores it under "Setting.{0}Volume" and saves (unless the
  /// caller saves once after several changes).
  static void SetVolume(platform::SoundPlayer& sound, const std::string& soundGroupName,
                        float volume, bool save = true);

  /// Fades out the music that plays and starts the music row musicId, looping.
  static void PlayMusic(platform::SoundPlayer& sound, int musicId,
                        const platform::UserData& userData = {});
  static void StopMusic(platform::SoundPlayer& sound);

  /// Plays a UI sound row in the group "UISound"; the serial id, or nothing.
  static std::optional<int> PlayUISound(platform::SoundPlayer& sound, int uiSoundId,
                                        const platform::UserData& userData = {});
  static std::optional<int> PlayUISound(platform::SoundPlayer& sound, UISoundId uiSoundId,
                                        const platform::UserData& userData = {}) {
    return PlayUISound(sound, static_cast<int>(uiSoundId), userData);
  }
  /// Plays a sound row in the group "Sound", following bindingEntity when one is given.
  static std::optional<int> PlaySound(platform::SoundPlayer& sound, int soundId,
                                      Entity* bindingEntity,
                                      const platform::UserData& userData = {});

  /// Forgets the music that plays (a new game entry starts without one).
  static void Reset() { s_MusicSerialId.reset(); }

 private:
  static std::optional<int> s_MusicSerialId;
};

}  // namespace game
