#pragma once

namespace game {

/// The two switches of the pause and setup forms as the settings store keeps them: one
/// sound switch for all three sound groups, and the haptics switch for every vibration.
class SoundHapticsSettings {
 public:
  SoundHapticsSettings() = delete;

  /// "Setting.SoundMuted", false when absent.
  static bool IsSoundMuted();
  /// "Setting.HapticsMuted", false when absent.
  static bool IsHapticsMuted();
  /// Stores the sound switch and mutes or unmutes "Music", "Sound" and "UISound" in that
  /// order, each storing its own flag and saving the store.
  static void StoreSoundMuted(bool mute);
  /// Stores the haptics switch (saved with the store's next save); switching it off also
  /// ends a vibration that still runs.
  static void StoreHapticsMuted(bool mute);
};

}  // namespace game
