#pragma once

#include <string>
#include <string_view>

namespace game::Constant {

/// Settings-store keys of the player's state.
namespace Setting {
inline constexpr std::string_view CurrentLevelNum = "Setting.CurrentLevelNum";
inline constexpr std::string_view Coin = "Setting.Coin";
inline constexpr std::string_view Heart = "Setting.Heart";
inline constexpr std::string_view NextHeartTime = "Setting.NextHeartTime";
inline constexpr std::string_view Language = "Setting.Language";
inline constexpr std::string_view QualityLevel = "Setting.QualityLevel";
inline constexpr std::string_view MusicMuted = "Setting.MusicMuted";
inline constexpr std::string_view MusicVolume = "Setting.MusicVolume";
inline constexpr std::string_view SoundMuted = "Setting.SoundMuted";
inline constexpr std::string_view SoundVolume = "Setting.SoundVolume";
inline constexpr std::string_view UISoundMuted = "Setting.UISoundMuted";
inline constexpr std::string_view UISoundVolume = "Setting.UISoundVolume";
inline constexpr std::string_view HapticsMuted = "Setting.HapticsMuted";
/// True once the player has turned the automatic hint off (it is on by default).
inline constexpr std::string_view AutoHintOff = "Setting.AutoHintOff";
/// The reward of a won level not collected yet: written with the level advance, moved
/// into "Setting.Coin" by the win form's button, or at the next start if the game ended
/// first.
inline constexpr std::string_view PendingReward = "Setting.PendingReward";

/// Key formats of a sound group's switches; {0} is the group name ("Music", "Sound",
/// "UISound").
inline constexpr std::string_view SoundGroupMuted = "Setting.{0}Muted";
inline constexpr std::string_view SoundGroupVolume = "Setting.{0}Volume";

/// SoundGroupMuted with the group filled in: "Setting.MusicMuted" for "Music".
std::string SoundGroupMutedKey(std::string_view soundGroupName);
/// SoundGroupVolume with the group filled in: "Setting.MusicVolume" for "Music".
std::string SoundGroupVolumeKey(std::string_view soundGroupName);
}  // namespace Setting

namespace Game {
/// The number of levels; winning the last one starts again at level 1.
inline constexpr int MaxLevelNum = 50;
/// The first level whose countdown runs.
inline constexpr int FirstTimedLevel = 6;
/// Seconds the Freeze booster holds the countdown.
inline constexpr float FreezeSeconds = 6.0f;

/// Where a booster unlocks (its first use in an attempt there is free) and its price.
struct BoosterRule {
  int unlockLevel;
  int price;
};
inline constexpr BoosterRule FreezeRule{8, 300};
inline constexpr BoosterRule JumpRule{12, 750};
inline constexpr BoosterRule ExtraRule{16, 1000};

/// A passenger's walking speed, world units per second.
inline constexpr float CustomerWalkSpeed = 6.0f;
/// Once the last passenger sits (the moment the level is won and the countdown stops),
/// the open door waits, then closes, before the bus drives off and the win form opens.
inline constexpr float DoorWaitSeconds = 1.5f;
inline constexpr float DoorCloseSeconds = 0.5f;
}  // namespace Game

/// Names of the procedure state machine's data slots.
namespace ProcedureData {
inline constexpr std::string_view NextSceneId = "NextSceneId";
/// Set (to 1) by the menu when its Start has paid a heart for the level about to load;
/// taken by whoever finds the level can not be built, to give the heart back.
inline constexpr std::string_view HeartPaid = "HeartPaid";
}  // namespace ProcedureData

}  // namespace game::Constant
