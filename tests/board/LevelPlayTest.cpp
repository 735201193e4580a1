// The whole road of a level on the real game: drags through the headless pointer, the
// queue pass, passengers walking and sitting, the win and the bus leaving.
#include <gtest/gtest.h>

#include "board/ActorsFixture.h"
#include "game/events/GameEvents.h"

namespace actors_test {
namespace {

using game::MapPointState;

TEST(LevelPlay, TwoDragsOnLevelOneSeatBothPassengersWinOnceAndTheBusLeaves) {
  LevelFixture level(1);
  ASSERT_TRUE(level.Ready());
  EventCounter wins(game::LevelWinEvent::EventId);

  game::SeatPanel& panel = *level.Panel();
  game::CustomerCtrl& queues = *level.Queues();
  const auto customers = level.Shown<game::Customer>();
  ASSERT_EQ(customers.size(), 2u);
  // Level 1 starts with every red seat walled in: nobody can board.
  EXPECT_EQ(queues.CustomerQueue1().size(), 2u);

  // Seat 4 (cell 0, 1) down the free first column to the last row frees the way to seat 9.
  game::Seat* blocker = level.SeatOn(4);
  ASSERT_NE(blocker, nullptr);
  level.Drag(blocker->CachedTransform().Position(), panel.GetSeatAreaPosByIndex(16));
  level.Frames(3);
  EXPECT_EQ(blocker->GetSeatData()->SeatNumber(), 16);
  EXPECT_EQ(panel.Grid()->GetState(0, 1), MapPointState::Empty);
  EXPECT_EQ(panel.Grid()->GetState(0, 4), MapPointState::Seat);
  EXPECT_EQ(queues.CustomerQueue1().size(), 1u) << "the front passenger leaves for seat 9";
  EXPECT_FALSE(level.Procedure().IsPlay()) << "dragging pauses while the passenger walks";

  ASSERT_TRUE(level.Settle());
  game::Seat* seatNine = level.SeatOn(9);
  ASSERT_NE(seatNine, nullptr);
  EXPECT_EQ(panel.Grid()->GetState(1, 2), MapPointState::Stop);
  const auto seated = game::GameEntry::Entity().GetChildEntities(seatNine->Id());
  ASSERT_EQ(seated.size(), 1u);
  EXPECT_NEAR(glm::distance(seated.front()->CachedTransform().Position(),
                            seatNine->CachedTransform().Position()),
              0.0f, 1e-4f);
  EXPECT_EQ(wins.count, 0);

  // Seat 10 (cell 2, 2) one row down: the second passenger reaches it from its left side.
  game::Seat* lastSeat = level.SeatOn(10);
  ASSERT_NE(lastSeat, nullptr);
  level.Drag(lastSeat->CachedTransform().Position(), panel.GetSeatAreaPosByIndex(14));
  level.Frames(3);
  EXPECT_EQ(lastSeat->GetSeatData()->SeatNumber(), 14);
  EXPECT_TRUE(queues.CustomerQueue1().empty());

  ASSERT_TRUE(level.FramesUntil([&] { return wins.count > 0; }, 600)) << "the level is won";
  EXPECT_TRUE(level.Procedure().IsLevelWon());
  EXPECT_EQ(game::GameEntry::Setting().GetInt(game::Constant::Setting::CurrentLevelNum, 1), 2)
      << "the win is recorded as the last passenger sits, before the bus leaves";
  ASSERT_TRUE(level.FramesUntil(
      [&] { return panel.CachedTransform().Position().z >= 25.0f - 1e-3f; }, 60 * 9));
  level.Frames(30);
  EXPECT_EQ(wins.count, 1);
  EXPECT_EQ(game::GameEntry::Setting().GetInt(game::Constant::Setting::CurrentLevelNum, 1), 2);
  EXPECT_EQ(game::GameEntry::Entity().GetChildEntities(lastSeat->Id()).size(), 1u)
      << "the last passenger sits on seat 10 and leaves with the bus";
  EXPECT_NEAR(lastSeat->CachedTransform().Position().z, panel.GetSeatAreaPosByIndex(14).z, 1e-4f);
  EXPECT_FALSE(level.Procedure().IsPlay());
}

}  // namespace
}  // namespace actors_test
