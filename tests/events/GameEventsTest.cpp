/*
 * Runs the game's event classes through a real pool and bus, checking that each class has its own
 * non-zero id and that each event keeps its own payload from Create to delivery. SeatWatcher
 * collects the payloads of two event types into separate lists, which keep the order of arrival.
 * Recycled objects are used on purpose, since a payload left over from earlier use could show up
 * only there.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/events/GameEvents.h"
#include "platform/framework/event/EventBus.h"

using namespace game;
using platform::GameEventArgs;
using platform::Object;

namespace {

// Seats travel as entity ids.
struct SeatStandIns {
  // The two values differ, so a payload that slips from one event to another is noticed.
  int first = -7;
  int second = -8;
};

struct SeatWatcher {
  void OnSeatMoveCompleted(Object*, const GameEventArgs& e) {
    // The unchecked cast relies on the handler being subscribed under the id of exactly this
    // class; the same holds for OnPrepareJump.
    seats.push_back(static_cast<const SeatMoveCompletedEvent&>(e).SeatId());
  }
  void OnPrepareJump(Object*, const GameEventArgs& e) {
    colours.push_back(static_cast<const PrepareJumpEvent&>(e).CustomerNumber);
  }
  std::vector<int> seats;
  std::vector<int> colours;
};

}  // namespace

TEST(GameEvents, EveryEventClassHasItsOwnIdAndReportsIt) {
  platform::ReferencePool pool;
  SeatStandIns seats;
  // Must list the classes in the same order as ids below, since the loop pairs them by index. A
  // new event class goes into both lists and raises the expected 8.
  const std::vector<GameEventArgs*> events = {
      BeginJumpEvent::Create(pool),
      PrepareJumpEvent::Create(pool, 3),
      JumpEvent::Create(pool, seats.first),
      EndJumpEvent::Create(pool),
      SeatMoveCompletedEvent::Create(pool, seats.first),
      SeatMoveEvent::Create(pool),
      ExtraSeatPanelEvent::Create(pool),
      LevelWinEvent::Create(pool),
  };
  const std::vector<int> ids = {
      BeginJumpEvent::EventId,      PrepareJumpEvent::EventId,       JumpEvent::EventId,
      EndJumpEvent::EventId,        SeatMoveCompletedEvent::EventId, SeatMoveEvent::EventId,
      ExtraSeatPanelEvent::EventId, LevelWinEvent::EventId};
  // A set drops duplicates, so a size of 8 means that no two classes share an id.
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 8u);
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i]->Id(), ids[i]) << "event " << i;
    EXPECT_NE(ids[i], 0);
    pool.Release(events[i]);
  }
}

TEST(GameEvents, TwoEventsInFlightCarryTheirOwnPayloads) {
  platform::ReferencePool pool;
  platform::EventBus bus(pool);
  SeatStandIns seats;
  SeatWatcher watcher;
  bus.Subscribe<&SeatWatcher::OnSeatMoveCompleted>(SeatMoveCompletedEvent::EventId, &watcher);
  bus.Subscribe<&SeatWatcher::OnPrepareJump>(PrepareJumpEvent::EventId, &watcher);

  // Warm the pool so that the next events are recycled objects.
  bus.Fire(nullptr, SeatMoveCompletedEvent::Create(pool, seats.second));
  bus.Fire(nullptr, PrepareJumpEvent::Create(pool, 9));
  bus.Update();
  // Drops what the warm-up delivered, so the final lists hold only the four events fired next.
  watcher.seats.clear();
  watcher.colours.clear();

  auto* firstMove = SeatMoveCompletedEvent::Create(pool, seats.first);
  auto* secondMove = SeatMoveCompletedEvent::Create(pool, seats.second);
  // Both are in flight together; if they were one object, the second Create would overwrite the
  // first seat.
  ASSERT_NE(firstMove, secondMove);
  bus.Fire(nullptr, firstMove);
  bus.Fire(nullptr, PrepareJumpEvent::Create(pool, 2));
  bus.Fire(nullptr, secondMove);
  bus.Fire(nullptr, PrepareJumpEvent::Create(pool, 5));
  bus.Update();

  EXPECT_EQ(watcher.seats, (std::vector<int>{seats.first, seats.second}));
  EXPECT_EQ(watcher.colours, (std::vector<int>{2, 5}));
  EXPECT_EQ(pool.Counts().inUse, 0u);
  // The warm-up created one, which firstMove reuses; secondMove found none free and made the
  // other.
  EXPECT_EQ(pool.CountsOf<SeatMoveCompletedEvent>().created, 2u);
}

TEST(GameEvents, CreateTakesARecycledObjectAndSetsItsPayload) {
  platform::ReferencePool pool;
  SeatStandIns seats;
  JumpEvent* jump = JumpEvent::Create(pool, seats.first);
  pool.Release(jump);
  JumpEvent* again = JumpEvent::Create(pool, seats.second);
  // Getting the same object back makes the next check meaningful: the new seat has replaced the
  // one set before.
  EXPECT_EQ(again, jump);
  EXPECT_EQ(again->SeatId, seats.second);
  pool.Release(again);
}
