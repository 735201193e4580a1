// The jump booster on the real game: the seats' marks, the tap, the jump and its end.
#include <gtest/gtest.h>

#include "board/ActorsFixture.h"
#include "game/events/GameEvents.h"

namespace actors_test {
namespace {

using game::MapPointState;

bool Marked(const game::Seat& seat) {
  return seat.GetSeatData()->IsJump && seat.JumpMarker() &&
         seat.JumpMarker()->GetGameObject().ActiveSelf();
}

/// Arms the booster and runs the frames in which the seats mark themselves.
void ArmJump(LevelFixture& level) {
  level.Procedure().Jump();
  level.Frames(3);
}

TEST(Jump, TheFrontPassengersSeatsAreMarkedAndATapOnOneSendsThePassengerStraightThere) {
  LevelFixture level(1);  // queue: colours 1, 1; red seats on slots 9 and 10, both walled in
  ASSERT_TRUE(level.Ready());
  EventCounter ends(game::EndJumpEvent::EventId);
  ArmJump(level);
  for (game::Seat* seat : level.Shown<game::Seat>())
    EXPECT_EQ(Marked(*seat), seat->GetSeatData()->ColorNumber() == 1)
        << "seat on slot " << seat->GetSeatData()->SeatNumber();

  game::Seat* unmarked = level.SeatOn(4);
  level.Tap(unmarked->CachedTransform().Position());
  level.Frames(2);
  EXPECT_TRUE(level.Procedure().IsJumping()) << "a tap on an unmarked seat leaves the jump armed";
  EXPECT_EQ(level.Procedure().CurrentSeat(), nullptr);
  EXPECT_TRUE(unmarked->Body()->IsKinematic()) << "and starts no drag";
  EXPECT_EQ(level.Queues()->CustomerQueue1().size(), 2u);

  game::Seat* target = level.SeatOn(9);
  game::Customer* jumper = level.Queues()->CustomerQueue1().front();
  level.Tap(target->CachedTransform().Position());
  level.Frames(2);
  EXPECT_FALSE(level.Procedure().IsJumping());
  EXPECT_EQ(level.Queues()->CustomerQueue1().size(), 1u);
  EXPECT_EQ(level.Panel()->Grid()->GetState(1, 2), MapPointState::Stop)
      << "the jump claims the seat's cell";
  EXPECT_EQ(jumper->PendingPointCount(), 1u) << "one straight line, over the seats in between";
  EXPECT_TRUE(level.Procedure().IsPlay()) << "a jump does not pause dragging";
  EXPECT_EQ(ends.count, 1);
  for (game::Seat* seat : level.Shown<game::Seat>()) EXPECT_FALSE(Marked(*seat));

  ASSERT_TRUE(level.FramesUntil([&] { return jumper->IsSeated(); }, 120));
  EXPECT_EQ(game::GameEntry::Entity().GetParentEntity(jumper->Id()), target);
  ExpectNear(jumper->CachedTransform().Position(), target->CachedTransform().Position());
}

TEST(Jump, TwoJumpsInARowWinTheLevelOnceAndAJumpWithNobodyWaitingDoesNothing) {
  LevelFixture level(1);
  ASSERT_TRUE(level.Ready());
  EventCounter wins(game::LevelWinEvent::EventId);
  EventCounter offers(game::PrepareJumpEvent::EventId);
  EventCounter ends(game::EndJumpEvent::EventId);
  game::Seat* nine = level.SeatOn(9);
  game::Seat* ten = level.SeatOn(10);

  // Both leave before either arrives, so both walks end with the queues empty.
  ArmJump(level);
  level.Tap(nine->CachedTransform().Position());
  level.Frames(2);
  ArmJump(level);
  EXPECT_FALSE(Marked(*nine)) << "a claimed seat is not offered again";
  EXPECT_TRUE(Marked(*ten));
  level.Tap(ten->CachedTransform().Position());
  level.Frames(2);
  EXPECT_TRUE(level.Queues()->CustomerQueue1().empty());
  // Both sit; the level is won then, so the drag gate stays closed.
  ASSERT_TRUE(level.FramesUntil([&] { return wins.count > 0; }, 600));
  level.Frames(10);
  EXPECT_EQ(wins.count, 1);
  EXPECT_FALSE(level.Procedure().IsPlay());
  EXPECT_TRUE(level.Queues()->IsLevelWon());
  EXPECT_EQ(offers.count, 2);
  EXPECT_EQ(ends.count, 2);

  // Nobody waits: the booster offers no seat, and a jump that reaches the queues anyway
  // sends no one and only ends the jump.
  const auto before = level.Panel()->Grid()->GetState(0, 1);
  ArmJump(level);
  EXPECT_EQ(offers.count, 2);
  auto& events = game::GameEntry::Event();
  events.Fire(&level.Procedure(), game::JumpEvent::Create(events.Pool(), level.SeatOn(4)->Id()));
  level.Frames(2);
  EXPECT_EQ(ends.count, 3);
  EXPECT_EQ(level.Panel()->Grid()->GetState(0, 1), before);
  EXPECT_EQ(wins.count, 1);
}

TEST(Jump, WithTheFirstQueueEmptyTheJumpServesTheSecond) {
  LevelFixture level(6);  // two queues: colours 1, 2 and 3, 1
  ASSERT_TRUE(level.Ready());
  // A tap on a seat drops it back on its slot: the first board change seats three of them.
  level.Tap(level.SeatOn(13)->CachedTransform().Position());
  ASSERT_TRUE(level.Settle());
  game::CustomerCtrl& queues = *level.Queues();
  ASSERT_TRUE(queues.CustomerQueue1().empty());
  ASSERT_EQ(queues.CustomerQueue2().size(), 1u);
  ASSERT_EQ(queues.CustomerQueue2().front()->GetCustomerData()->CustomerType(), 1);

  ArmJump(level);
  game::Seat* target = level.SeatOn(11);  // the colour 1 seat still free
  ASSERT_NE(target, nullptr);
  EXPECT_TRUE(Marked(*target));
  EXPECT_FALSE(Marked(*level.SeatOn(7))) << "the other colour 1 seat is taken";
  EventCounter wins(game::LevelWinEvent::EventId);
  level.Tap(target->CachedTransform().Position());
  ASSERT_TRUE(level.FramesUntil([&] { return wins.count == 1; }, 240));
  EXPECT_TRUE(queues.CustomerQueue2().empty());
}

}  // namespace
}  // namespace actors_test
