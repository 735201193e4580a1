/*
 * Holds one fixed table of captions and answers lookups on it by topic or by level. The table is a
 * compile-time constant, so the span and the references handed out stay valid for the whole run.
 */
#include "game/ui/GuidanceTopics.h"

#include <array>

#include "game/progress/Constant.h"

namespace game {
namespace {

using T = GuideTopic;
// Row order differs from the enum's, Freeze standing before SecondQueue here, so a topic's enum
// value is not its row index.
constexpr std::array<GuideTopicInfo, 10> kTopics{{
    {T::DragSeat, 1, "Setting.GuideShown.DragSeat", "Guide.DragSeat", GuideAnchor::Board,
     "DragSeat"},
    {T::FreeFloor, 2, "Setting.GuideShown.FreeFloor", "Guide.FreeFloor", GuideAnchor::Board,
     "FreeFloor"},
    {T::FixedSeats, 3, "Setting.GuideShown.FixedSeats", "Guide.FixedSeats", GuideAnchor::Board,
     "FixedSeats"},
    {T::DoubleSeats, 5, "Setting.GuideShown.DoubleSeats", "Guide.DoubleSeats", GuideAnchor::Board,
     "DoubleSeats"},
    {T::Freeze, Constant::Game::FreezeRule.unlockLevel, "Setting.GuideShown.Freeze", "Guide.Freeze",
     GuideAnchor::BtnFreeze, "Freeze"},
    {T::SecondQueue, 10, "Setting.GuideShown.SecondQueue", "Guide.SecondQueue", GuideAnchor::Board,
     "SecondQueue"},
    {T::Jump, Constant::Game::JumpRule.unlockLevel, "Setting.GuideShown.Jump", "Guide.Jump",
     GuideAnchor::BtnJump, "Jump"},
    {T::AnyFixedSeat, 14, "Setting.GuideShown.AnyFixedSeat", "Guide.AnyFixedSeat",
     GuideAnchor::Board, "AnyFixedSeat"},
    {T::Extra, Constant::Game::ExtraRule.unlockLevel, "Setting.GuideShown.Extra", "Guide.Extra",
     GuideAnchor::BtnExtra, "Extra"},
    {T::JumpArmed, 0, "Setting.GuideShown.JumpArmed", "Guide.JumpArmed", GuideAnchor::Board,
     "JumpArmed"},
}};

}  // namespace

std::span<const GuideTopicInfo> GuideTopics() { return kTopics; }

const GuideTopicInfo& GuideTopicOf(GuideTopic topic) {
  for (const GuideTopicInfo& info : kTopics)
    if (info.topic == topic) return info;
  // A topic without a row gets the last row, JumpArmed, so the returned reference is always valid.
  return kTopics.back();
}

std::optional<GuideTopic> LevelGuideTopic(int level) {
  // Without this check level 0 would match the JumpArmed row, whose 0 stands for no level.
  if (level < 1) return std::nullopt;
  for (const GuideTopicInfo& info : kTopics)
    if (info.level == level) return info.topic;
  return std::nullopt;
}

}  // namespace game
