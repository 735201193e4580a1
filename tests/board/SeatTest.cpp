// Seats on the real game: drag bounds, drops (the refused ones too), the drag input's
// press on a static seat, the release missed while play was paused, a fast finger's
// release and next press, and the highlight.
#include <gtest/gtest.h>

#include "board/ActorsFixture.h"
#include "game/actors/SeatHignlight.h"
#include "game/events/GameEvents.h"
#include "game/ui/FeedbackCues.h"

namespace actors_test {
namespace {

using game::MapPointState;

// Level 5 (a 4 x 5 bus) has a double seat on slot 5, covering cells (1, 1) and (0, 1).
constexpr int kDoubleSeatLevel = 5;

// The dragged position is clamped in x and z, while y passes through. A double seat's second cell
// lies one column nearer max x, so its target stops one column (1.2 units) earlier, or that half
// would leave the bus; at min x both kinds share one limit.
TEST(SeatDrag, TargetsStayInsideTheBoundsAndADoubleSeatStaysOneCellInsideMaxX) {
  LevelFixture level(kDoubleSeatLevel);
  ASSERT_TRUE(level.Ready());
  game::SeatPanel& panel = *level.Panel();
  game::Seat* single = level.SeatOn(9);
  game::Seat* doubleSeat = level.SeatOn(5);
  ASSERT_TRUE(single && doubleSeat && doubleSeat->GetSeatData()->IsDouble());

  // Area 0 sits at both maxima, since x and z fall as column and row rise. The last index lies in
  // the locked extra column, so the corner that sets the minima is the one before it: with 4
  // columns and 5 rows, index 18 and not 19.
  const Vec3 first = panel.GetSeatAreaPosByIndex(0);
  const Vec3 lockedCorner = panel.GetSeatAreaPosByIndex(panel.SeatAreaCount() - 2);
  EXPECT_FLOAT_EQ(panel.BoundMaxX(), first.x);
  EXPECT_FLOAT_EQ(panel.BoundMaxZ(), first.z);
  EXPECT_FLOAT_EQ(panel.BoundMinX(), lockedCorner.x);
  EXPECT_FLOAT_EQ(panel.BoundMinZ(), lockedCorner.z);

  struct Case {
    Vec3 pointer;
    Vec3 singleTarget;
    Vec3 doubleTarget;
  };
  const float maxX = panel.BoundMaxX();
  const float minX = panel.BoundMinX();
  const float maxZ = panel.BoundMaxZ();
  const float minZ = panel.BoundMinZ();
  // The first two pointers lie far outside and the third is in range for both seats. The last is
  // only 0.5 short of max x: the single seat may go there, while the double seat is pulled back to
  // max x - 1.2.
  const Case cases[] = {
      {{100.0f, 0.25f, 100.0f}, {maxX, 0.25f, maxZ}, {maxX - 1.2f, 0.25f, maxZ}},
      {{-100.0f, 0.0f, -100.0f}, {minX, 0.0f, minZ}, {minX, 0.0f, minZ}},
      {{minX + 0.3f, 0.0f, 0.5f}, {minX + 0.3f, 0.0f, 0.5f}, {minX + 0.3f, 0.0f, 0.5f}},
      {{maxX - 0.5f, 0.0f, 0.5f}, {maxX - 0.5f, 0.0f, 0.5f}, {maxX - 1.2f, 0.0f, 0.5f}},
  };
  for (const Case& c : cases) {
    single->Move(c.pointer);
    doubleSeat->Move(c.pointer);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_FLOAT_EQ(single->TargetPos()[axis], c.singleTarget[axis]) << "axis " << axis;
      EXPECT_FLOAT_EQ(doubleSeat->TargetPos()[axis], c.doubleTarget[axis]) << "axis " << axis;
    }
  }
  EXPECT_TRUE(single->IsMove());
  single->NoActive();
  doubleSeat->NoActive();

  // The extra column opens: the min bounds move to the last area, one column further out.
  level.Procedure().Extra();
  level.Frames(2);
  EXPECT_TRUE(panel.IsExtraOpen());
  // The bound is read from the panel again, since minX still holds the value of the locked layout.
  // x shrinks as the column index grows, so one more column means a lower minimum.
  EXPECT_FLOAT_EQ(panel.BoundMinX(), panel.GetSeatAreaPosByIndex(panel.SeatAreaCount() - 1).x);
  EXPECT_LT(panel.BoundMinX(), minX);
  single->Move({-100.0f, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(single->TargetPos().x, panel.BoundMinX());
  single->NoActive();
}

// The drop is played without a pointer: the seat is put at a position and the completed event is
// fired by hand. A refusal has to restore slot number, position and grid together, or the seat
// would stand on one cell while the grid marks another.
TEST(SeatDrop, ADropOntoAnotherSeatsCellsLeavesTheBoardUnchangedAndTheSeatGoesBack) {
  LevelFixture level(1);
  ASSERT_TRUE(level.Ready());
  game::SeatPanel& panel = *level.Panel();
  game::Seat* seat = level.SeatOn(4);
  ASSERT_NE(seat, nullptr);
  EventCounter boardChanges(game::SeatMoveEvent::EventId);
  const auto snapshot = [&] {
    std::vector<MapPointState> states;
    for (int y = 0; y < panel.Grid()->Row(); ++y)
      for (int x = 0; x < panel.Grid()->Col(); ++x) states.push_back(panel.Grid()->GetState(x, y));
    return states;
  };
  const auto before = snapshot();
  auto& events = game::GameEntry::Event();
  // The drop is answered by its sound and vibration: refused, or landed.
  std::vector<game::Cue> cues;
  // The observer holds a reference to the local cues and is not tied to the level, so it is
  // cleared again at the end of the test.
  game::FeedbackCues::SetObserver([&](game::Cue cue) { cues.push_back(cue); });
  auto& haptics = dynamic_cast<platform::RecordingHapticsDevice&>(level.App().Haptics());
  haptics.TakePatterns();

  struct Case {
    const char* what;
    int slot;
  };
  // Slot 5 holds another seat; slot 3 lies in the locked extra column.
  for (const Case c : {Case{"another seat", 5}, Case{"the locked column", 3}}) {
    seat->CachedTransform().SetPosition(panel.GetSeatAreaPosByIndex(c.slot));
    events.Fire(&level.Procedure(),
                game::SeatMoveCompletedEvent::Create(events.Pool(), seat->Id()));
    level.Frames(2);
    EXPECT_EQ(seat->GetSeatData()->SeatNumber(), 4) << c.what;
    EXPECT_NEAR(glm::distance(seat->CachedTransform().Position(), panel.GetSeatAreaPosByIndex(4)),
                0.0f, 1e-5f)
        << c.what;
    EXPECT_EQ(snapshot(), before) << c.what;
    // Taking the cues out with exchange empties the list, so each round compares exactly one
    // refusal and not a growing total.
    EXPECT_EQ(std::exchange(cues, {}), std::vector{game::Cue::DropRefused}) << c.what;
    EXPECT_EQ(haptics.TakePatterns(),
              std::vector{game::FeedbackCues::Pattern(game::Cue::DropRefused)})
        << c.what;
  }
  // Like a drop back on its own slot, a refused drop still counts as a move.
  EXPECT_EQ(boardChanges.count, 2);
  EXPECT_EQ(boardChanges.lastSender, &panel);

  // A drop on a free slot moves the seat's cell state with it.
  seat->CachedTransform().SetPosition(panel.GetSeatAreaPosByIndex(8) + Vec3(0.4f, 0.0f, -0.3f));
  // The seat was put 0.5 away from slot 8, still nearer to it than to its neighbours, so landing
  // also has to snap it to the slot's exact position.
  events.Fire(&level.Procedure(), game::SeatMoveCompletedEvent::Create(events.Pool(), seat->Id()));
  level.Frames(2);
  EXPECT_EQ(seat->GetSeatData()->SeatNumber(), 8);
  // Slots count along the rows, four to a row: slot 4 is cell (0, 1), which must be freed, and
  // slot 8 is cell (0, 2), which must be taken.
  EXPECT_EQ(panel.Grid()->GetState(0, 1), MapPointState::Empty);
  EXPECT_EQ(panel.Grid()->GetState(0, 2), MapPointState::Seat);
  EXPECT_NEAR(glm::distance(seat->CachedTransform().Position(), panel.GetSeatAreaPosByIndex(8)),
              0.0f, 1e-5f);
  EXPECT_EQ(boardChanges.count, 3);
  EXPECT_EQ(cues, std::vector{game::Cue::SeatDropped});
  EXPECT_EQ(haptics.TakePatterns(),
            std::vector{game::FeedbackCues::Pattern(game::Cue::SeatDropped)});
  game::FeedbackCues::SetObserver({});
}

TEST(SeatDrop, ADraggedSeatIsStoppedByTheSeatInItsWayAndDropsBackOnItsOwnSlot) {
  LevelFixture level(1);
  ASSERT_TRUE(level.Ready());
  game::SeatPanel& panel = *level.Panel();
  game::Seat* seat = level.SeatOn(4);  // cell (0, 1); seat 5 stands right beside it, at (1, 1)
  const Vec3 home = seat->CachedTransform().Position();
  const Vec3 neighbour = level.SeatOn(5)->CachedTransform().Position();

  level.Press(home);
  level.PointTo(panel.GetSeatAreaPosByIndex(6));  // two cells on, through seat 5
  level.Frames(40);
  const Vec3 held = seat->CachedTransform().Position();
  // x falls along the row, so seat 5 has the smaller x. With columns 1.2 apart, the two limits
  // leave the held seat between 0.05 and 0.21 units of travel: it has moved, yet not into its
  // neighbour.
  EXPECT_GT(held.x, neighbour.x + 0.99f) << "the held seat stops against its neighbour";
  EXPECT_LT(held.x, home.x - 0.05f) << "after moving toward it";
  level.Release();
  level.Frames(2);
  EXPECT_EQ(seat->GetSeatData()->SeatNumber(), 4);
  ExpectNear(seat->CachedTransform().Position(), home);
  ExpectNear(level.SeatOn(5)->CachedTransform().Position(), neighbour);
}

TEST(SeatDrop, ReleasingBetweenTwoAreasLandsOnTheNearerAndTheLowerIndexOnATie) {
  LevelFixture level(1);
  ASSERT_TRUE(level.Ready());
  game::SeatPanel& panel = *level.Panel();
  const Vec3 a = panel.GetSeatAreaPosByIndex(12);
  const Vec3 b = panel.GetSeatAreaPosByIndex(16);
  // Slots 12 and 16 are the same column in neighbouring rows, so 45 percent of the way is still
  // nearer to 12 and 55 percent nearer to 16. The exact middle keeps the lower index, which makes
  // a tie predictable.
  EXPECT_EQ(panel.GetNearestSeatArea(a + (b - a) * 0.45f)->GetSiblingIndex(), 12);
  EXPECT_EQ(panel.GetNearestSeatArea(a + (b - a) * 0.55f)->GetSiblingIndex(), 16);
  EXPECT_EQ(panel.GetNearestSeatArea((a + b) * 0.5f)->GetSiblingIndex(), 12);
  // A point this far out yields null and not the closest area, so a caller has to check the
  // result.
  EXPECT_EQ(panel.GetNearestSeatArea(Vec3(20000.0f, 0.0f, 0.0f)), nullptr);
}

TEST(SeatPick, APressOnAStaticSeatPicksNothingAndMovesNothing) {
  LevelFixture level(3);  // slot 4 holds a static seat
  ASSERT_TRUE(level.Ready());
  ASSERT_TRUE(level.Settle());
  game::Seat* fixed = level.SeatOn(4);
  ASSERT_TRUE(fixed && fixed->GetSeatData()->IsStatic());
  const Vec3 where = fixed->CachedTransform().Position();

  level.Press(where);
  EXPECT_EQ(level.Procedure().CurrentSeat(), nullptr);
  level.PointTo(where + Vec3(0.0f, 0.0f, -2.0f));
  level.Frames(10);
  EXPECT_FALSE(fixed->IsMove());
  // A seat's body stops being kinematic while it is held, so a kinematic body shows that the press
  // did not start a drag.
  EXPECT_TRUE(fixed->Body()->IsKinematic());
  EXPECT_NEAR(glm::distance(fixed->CachedTransform().Position(), where), 0.0f, 1e-5f);
  EXPECT_TRUE(level.Shown<game::SeatHignlight>().empty());
  level.Release();
}

TEST(SeatPick, TheHighlightStaysWhereTheSeatWasPickedAndHidesOnRelease) {
  LevelFixture level(1);
  ASSERT_TRUE(level.Ready());
  game::Seat* seat = level.SeatOn(4);
  const Vec3 pickedAt = seat->CachedTransform().Position();

  level.Press(pickedAt);
  EXPECT_EQ(level.Procedure().CurrentSeat(), seat);
  EXPECT_FALSE(seat->Body()->IsKinematic());
  level.PointTo(pickedAt + Vec3(0.0f, 0.0f, -1.0f));
  level.Frames(20);
  const auto highlights = level.Shown<game::SeatHignlight>();
  ASSERT_EQ(highlights.size(), 1u);
  EXPECT_FALSE(highlights.front()->IsDouble());
  // The seat itself has moved by now, so this fails if the highlight follows the seat and not the
  // spot it was picked from.
  EXPECT_NEAR(glm::distance(highlights.front()->CachedTransform().Position(), pickedAt), 0.0f,
              1e-5f);
  EXPECT_TRUE(highlights.front()->CachedTransform().GetChild(0)->GetGameObject().ActiveSelf());
  EXPECT_LT(seat->CachedTransform().Position().z, pickedAt.z - 0.5f)
      << "the held seat follows the pointer";

  level.Release();
  EXPECT_TRUE(level.Shown<game::SeatHignlight>().empty());
  EXPECT_EQ(level.Procedure().CurrentSeat(), nullptr);
  EXPECT_TRUE(seat->Body()->IsKinematic());
}

TEST(SeatPick, AQuickTapDoesNotLeaveTheHighlightBehind) {
  LevelFixture level(1);
  ASSERT_TRUE(level.Ready());
  const Vec3 where = level.SeatOn(4)->CachedTransform().Position();
  // Press and release land in the same frame, before the highlight can finish showing.
  level.Backend().QueuePointerMove(level.ScreenOf(where));
  level.Backend().QueueButton(0, true);
  level.Backend().QueueButton(0, false);
  // Five frames give a highlight that finishes showing late the time to appear, so an empty list
  // means it is really gone and not just still on its way.
  level.Frames(5);
  EXPECT_TRUE(level.Shown<game::SeatHignlight>().empty());
  EXPECT_EQ(level.Procedure().CurrentSeat(), nullptr);
}

TEST(SeatPick, AReleaseMissedWhilePlayWasPausedIsTakenOnceThePointerIsUpAndPlayResumes) {
  LevelFixture level(1);
  ASSERT_TRUE(level.Ready());
  game::Seat* seat = level.SeatOn(4);
  EventCounter drops(game::SeatMoveCompletedEvent::EventId);
  const Vec3 pickedAt = seat->CachedTransform().Position();

  level.Press(pickedAt);
  ASSERT_EQ(level.Procedure().CurrentSeat(), seat);
  level.Procedure().PausePlay();  // a form opened mid-drag
  level.Release();
  level.Frames(5);
  EXPECT_EQ(level.Procedure().CurrentSeat(), seat) << "the release was not seen while paused";
  EXPECT_EQ(drops.count, 0);

  level.Procedure().StartPlay();
  level.Frames(3);
  // No new release arrives after the pause; the drop has to follow from the pointer being found
  // up. It must come exactly once, although several frames run.
  EXPECT_EQ(level.Procedure().CurrentSeat(), nullptr);
  EXPECT_EQ(drops.count, 1);
  EXPECT_FALSE(seat->IsMove());
  EXPECT_TRUE(seat->Body()->IsKinematic());
  EXPECT_EQ(seat->GetSeatData()->SeatNumber(), 4);
  EXPECT_NEAR(glm::distance(seat->CachedTransform().Position(), pickedAt), 0.0f, 1e-5f);
}

TEST(SeatPick, AReleaseAndTheNextPressInOneFrameDropTheFirstSeatAndHoldTheSecond) {
  LevelFixture level(1);
  ASSERT_TRUE(level.Ready());
  game::Seat* first = level.SeatOn(4);
  game::Seat* second = level.SeatOn(9);
  EventCounter drops(game::SeatMoveCompletedEvent::EventId);
  level.Press(first->CachedTransform().Position());
  level.Frames(5);

  // The order of the queue matters: the release comes before the move, so the first seat is
  // dropped at its own place, and the press comes last, so it hits the second seat.
  level.Backend().QueueButton(0, false);
  level.Backend().QueuePointerMove(level.ScreenOf(second->CachedTransform().Position()));
  level.Backend().QueueButton(0, true);
  level.Frames(3);
  EXPECT_EQ(level.Procedure().CurrentSeat(), second);
  EXPECT_FALSE(second->Body()->IsKinematic());
  EXPECT_FALSE(first->IsMove()) << "the first seat stayed lifted";
  EXPECT_TRUE(first->Body()->IsKinematic());
  EXPECT_EQ(drops.count, 1);
  EXPECT_EQ(drops.lastSender, &level.Procedure());

  level.Release();
  level.Frames(2);
  EXPECT_EQ(level.Procedure().CurrentSeat(), nullptr);
  EXPECT_TRUE(second->Body()->IsKinematic());
  EXPECT_EQ(drops.count, 2);
}

TEST(SeatPick, APressWhileASeatIsStillHeldLetsThatSeatGoFirst) {
  LevelFixture level(1);
  ASSERT_TRUE(level.Ready());
  game::Seat* stale = level.SeatOn(4);
  game::Seat* next = level.SeatOn(9);
  const Vec3 pickedAt = stale->CachedTransform().Position();
  EventCounter drops(game::SeatMoveCompletedEvent::EventId);
  level.Press(pickedAt);
  // The release comes while play is paused, and the next press in the frame play resumes.
  level.Procedure().PausePlay();
  level.Release();
  level.Frames(3);
  ASSERT_EQ(level.Procedure().CurrentSeat(), stale);
  level.Procedure().StartPlay();
  // The test runs no frame between resuming and this press, so the old seat gets no frame with the
  // pointer up in which to drop, as it does in the pause test above. The press itself has to let
  // it go before picking the next, or two seats would be lifted at once.
  level.Press(next->CachedTransform().Position());
  EXPECT_EQ(level.Procedure().CurrentSeat(), next);
  EXPECT_FALSE(stale->IsMove()) << "the stale seat stayed lifted";
  EXPECT_TRUE(stale->Body()->IsKinematic());
  level.Frames(3);
  EXPECT_EQ(drops.count, 1);
  EXPECT_EQ(stale->GetSeatData()->SeatNumber(), 4);
  EXPECT_NEAR(glm::distance(stale->CachedTransform().Position(), pickedAt), 0.0f, 1e-5f);
  level.Release();
  EXPECT_EQ(level.Procedure().CurrentSeat(), nullptr);
}

}  // namespace
}  // namespace actors_test
