#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace game {

/// The rules and boosters the first levels introduce, each with one caption.
enum class GuideTopic {
  DragSeat,
  FreeFloor,
  FixedSeats,
  DoubleSeats,
  SecondQueue,
  AnyFixedSeat,
  Freeze,
  Jump,
  Extra,
  JumpArmed,
};

/// Where a caption's attention goes: the board, or one of the HUD's booster buttons.
enum class GuideAnchor { Board, BtnFreeze, BtnJump, BtnExtra };

struct GuideTopicInfo {
  GuideTopic topic;
  /// The level that introduces it; 0 for the armed jump, which comes whenever the player
  /// first arms one.
  int level;
  /// The settings key that remembers the caption was seen (1 once seen).
  std::string_view settingKey;
  /// The dictionary key of the caption's text.
  std::string_view textKey;
  GuideAnchor anchor;
  /// The name of the topic in the simulator's state line.
  std::string_view name;
};

/// Every topic, in the order the levels bring them.
std::span<const GuideTopicInfo> GuideTopics();
const GuideTopicInfo& GuideTopicOf(GuideTopic topic);
/// The topic a level introduces, if any.
std::optional<GuideTopic> LevelGuideTopic(int level);

/// The level whose moves the hand shows.
inline constexpr int kGuideHandLevel = 1;

}  // namespace game
