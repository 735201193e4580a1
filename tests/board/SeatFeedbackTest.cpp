// What a seat and a passenger show while the player plays: the held seat's lift, its
// squash on landing and its shake when a drop is refused; the preview of the slot a held
// seat would land on; the sign of a front passenger who can reach no seat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "board/ActorsFixture.h"
#include "game/actors/NoSeatSign.h"
#include "game/actors/SeatHignlight.h"
#include "game/events/GameEvents.h"

namespace actors_test {
namespace {

platform::Transform& ModelOf(game::Seat& seat) { return seat.ShownModel()->GetTransform(); }

TEST(SeatFeel, AHeldSeatRisesAndLandsWithASquash) {
  LevelFixture level(1);
  ASSERT_TRUE(level.Ready());
  game::Seat* seat = level.SeatOn(4);
  ASSERT_NE(seat, nullptr);
  platform::Transform& model = ModelOf(*seat);
  const Vec3 rest = model.LocalPosition();

  level.Press(seat->CachedTransform().Position());
  level.Frames(15);
  EXPECT_GT(model.LocalPosition().y, rest.y + 0.2f) << "lifted while held";

  level.Release();
  EXPECT_NEAR(model.LocalPosition().y, rest.y, 1e-5f) << "down on the floor when let go";
  float lowest = 1.0f;
  for (int i = 0; i < 20; ++i) {
    level.Frame();
    lowest = std::min(lowest, model.LocalScale().y);
  }
  EXPECT_LT(lowest, 0.95f) << "squashed as it lands";
  ExpectNear(model.LocalScale(), Vec3(1.0f));
  ExpectNear(model.LocalPosition(), rest);
}

TEST(SeatFeel, ARefusedDropShakesTheSeatOnItsOwnSlotAndAnAcceptedOneDoesNot) {
  struct Case {
    const char* what;
    int slot;
    bool refused;
  };
  // Slot 5 holds another seat, slot 3 lies in the locked column, slot 8 is free floor.
  for (const Case c : {Case{"another seat", 5, true}, Case{"the locked column", 3, true},
                       Case{"free floor", 8, false}}) {
    SCOPED_TRACE(c.what);
    LevelFixture level(1);
    ASSERT_TRUE(level.Ready());
    game::SeatPanel& panel = *level.Panel();
    game::Seat* seat = level.SeatOn(4);
    ASSERT_NE(seat, nullptr);
    platform::Transform& model = ModelOf(*seat);
    const Vec3 rest = model.LocalPosition();

    seat->CachedTransform().SetPosition(panel.GetSeatAreaPosByIndex(c.slot));
    auto& events = game::GameEntry::Event();
    events.Fire(&level.Procedure(),
                game::SeatMoveCompletedEvent::Create(events.Pool(), seat->Id()));
    float widest = 0.0f;
    for (int i = 0; i < 30; ++i) {
      level.Frame();
      widest = std::max(widest, std::abs(model.LocalPosition().x - rest.x));
    }
    EXPECT_EQ(seat->GetSeatData()->SeatNumber(), c.refused ? 4 : c.slot);
    if (c.refused)
      EXPECT_GT(widest, 0.05f) << "the seat shakes as it goes back";
    else
      EXPECT_EQ(widest, 0.0f);
    ExpectNear(model.LocalPosition(), rest);
  }
}

TEST(SlotPreview, AHeldSeatShowsTheSlotItWouldLandOnAndNoneOverItsOwn) {
  LevelFixture level(1);
  ASSERT_TRUE(level.Ready());
  game::SeatPanel& panel = *level.Panel();
  game::Seat* seat = level.SeatOn(4);  // cell (0, 1); the cell above it, slot 0, is free
  ASSERT_NE(seat, nullptr);
  const Vec3 home = seat->CachedTransform().Position();

  level.Press(home);
  level.PointTo(panel.GetSeatAreaPosByIndex(0));
  level.Frames(40);
  auto highlights = level.Shown<game::SeatHignlight>();
  ASSERT_EQ(highlights.size(), 1u);
  game::SeatHignlight& highlight = *highlights.front();
  ASSERT_EQ(highlight.PreviewSlot(), 0);
  EXPECT_TRUE(highlight.PreviewAccepted());
  platform::Transform* preview = highlight.CachedTransform().Find("Preview0");
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->GetGameObject().ActiveSelf());
  const Vec3 slot = panel.GetSeatAreaPosByIndex(0);
  EXPECT_NEAR(preview->Position().x, slot.x, 1e-4f);
  EXPECT_NEAR(preview->Position().z, slot.z, 1e-4f);
  EXPECT_FALSE(highlight.CachedTransform().Find("Preview1")->GetGameObject().ActiveSelf());

  level.PointTo(home);
  level.Frames(40);
  EXPECT_EQ(highlight.PreviewSlot(), std::nullopt);
  EXPECT_FALSE(preview->GetGameObject().ActiveSelf());
  level.Release();
}

TEST(NoSeatSign, TheFrontPassengerShowsItUntilAMoveOpensTheWayAndTheNextOneTakesItOver) {
  LevelFixture level(1);
  ASSERT_TRUE(level.Ready());
  ASSERT_TRUE(level.Settle());
  game::CustomerCtrl& queues = *level.Queues();
  ASSERT_EQ(queues.CustomerQueue1().size(), 2u);
  game::Customer* first = queues.CustomerQueue1()[0];
  game::Customer* second = queues.CustomerQueue1()[1];
  EXPECT_TRUE(game::NoSeatSign::IsShown(*first)) << "the red seats are walled in";
  EXPECT_FALSE(game::NoSeatSign::IsShown(*second)) << "only the front passenger";

  game::SeatPanel& panel = *level.Panel();
  level.Drag(level.SeatOn(4)->CachedTransform().Position(), panel.GetSeatAreaPosByIndex(16));
  level.Frames(2);
  EXPECT_FALSE(game::NoSeatSign::IsShown(*first)) << "on its way to seat 9";
  EXPECT_TRUE(game::NoSeatSign::IsShown(*second));
}

// The sign asks the seat choice in advance: its answer is the choice's, and the board it
// asked about is left exactly as it was.
TEST(NoSeatSign, AskingWhetherAPassengerCanTakeASeatChangesNothing) {
  LevelFixture level(1);
  ASSERT_TRUE(level.Ready());
  game::SeatPanel& panel = *level.Panel();
  game::SeatGrid& grid = *panel.Grid();
  const auto snapshot = [&] {
    std::vector<game::MapPointState> states;
    for (int y = 0; y < grid.Row(); ++y)
      for (int x = 0; x < grid.Col(); ++x) states.push_back(grid.GetState(x, y));
    return states;
  };
  const auto before = snapshot();
  // Level 1: blue (2) seats stand next to the entrance, the red (1) ones behind them.
  const std::pair<int, bool> cases[] = {{2, true}, {1, false}};
  for (const auto& [colour, reachable] : cases) {
    EXPECT_EQ(game::NoSeatSign::CanTakeASeat(grid, panel.BoardSeats(), colour), reachable)
        << "colour " << colour;
    EXPECT_EQ(snapshot(), before) << "colour " << colour;
  }
  // The seat choice itself (which claims what it chooses) agrees.
  for (const auto& [colour, reachable] : cases) {
    game::SeatChoice choice;
    EXPECT_EQ(grid.FindRightPathByCustomerColorNumber(colour, panel.BoardSeats(), choice),
              reachable)
        << "colour " << colour;
  }
}

}  // namespace
}  // namespace actors_test
