// Passengers walking on the real game (level 1, where nobody can board at the start).
#include <gtest/gtest.h>

#include "board/ActorsFixture.h"
#include "platform/scene/Animator.h"

namespace actors_test {
namespace {

// Searches down from the passenger's object instead of using a fixed path, so the tests don't
// depend on which part carries the animator.
platform::Animator& AnimatorOf(const game::Customer& customer) {
  return *customer.CachedObject().GetComponentInChildren<platform::Animator>(true);
}

// Gives each test its own freshly built level 1 and the second of its two queued passengers.
// Targets are written as offsets from that passenger's starting position, so they don't depend on
// where the queue stands.
class CustomerWalk : public testing::Test {
 protected:
  // The order matters: the queues are read only once the level is ready, and back() needs a queue
  // that isn't empty. A failed assertion here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(level.Ready());
    ASSERT_EQ(level.Queues()->CustomerQueue1().size(), 2u);
    customer = level.Queues()->CustomerQueue1().back();
    start = customer->CachedTransform().Position();
  }
  // Without seat data this is a plain walk that ends standing and facing endForward; with it, the
  // passenger sits down at the end.
  void Walk(std::vector<Vec3> points, std::shared_ptr<game::SeatData> seat = nullptr,
            Vec3 endForward = Vec3(0.0f, 0.0f, 1.0f)) {
    customer->Move(points, std::move(seat), endForward);
  }

  LevelFixture level{1};
  // Borrowed from the level and not freed here.
  game::Customer* customer = nullptr;
  Vec3 start{0.0f};
};

// At 6 units a second, a 0.1 s frame covers 0.6. The 1.1 walk therefore has 0.5 left after one
// frame, and the second step must be cut short instead of overshooting to 1.2.
TEST_F(CustomerWalk, WalksSixUnitsASecondAndArrivesExactlyOnItsTarget) {
  const Vec3 target = start + Vec3(-1.1f, 0.0f, 0.0f);
  Walk({target});
  EXPECT_TRUE(AnimatorOf(*customer).GetBool("Walk"));
  EXPECT_NEAR(customer->CachedTransform().Forward().x, -1.0f, 1e-4f)
      << "it turns to the point at once";

  level.Frame(0.1f);
  ExpectNear(customer->CachedTransform().Position(), start + Vec3(-0.6f, 0.0f, 0.0f));
  EXPECT_TRUE(customer->IsWalking());
  level.Frame(0.1f);  // 0.5 left, 0.6 of step: exactly on the target
  ExpectNear(customer->CachedTransform().Position(), target, 1e-6f);
  EXPECT_FALSE(customer->IsWalking());
  EXPECT_FALSE(AnimatorOf(*customer).GetBool("Walk"));
  EXPECT_NEAR(customer->CachedTransform().Forward().z, 1.0f, 1e-4f)
      << "it ends facing its end direction";
}

// Each leg is 0.6 long, exactly one 0.1 s frame, so each frame ends on a corner and the turn can
// be checked there.
TEST_F(CustomerWalk, AStepGivenWhileWalkingWaitsUntilTheEarlierOneIsDone) {
  const Vec3 first = start + Vec3(0.0f, 0.0f, -0.6f);
  const Vec3 second = first + Vec3(0.6f, 0.0f, 0.0f);
  Walk({first});
  Walk({second});
  // No frame has run yet, so neither point is used up: the second call adds to the list and does
  // not replace it.
  EXPECT_EQ(customer->PendingPointCount(), 2u);
  EXPECT_NEAR(customer->CachedTransform().Forward().z, -1.0f, 1e-4f)
      << "it still faces the first point";

  level.Frame(0.1f);
  ExpectNear(customer->CachedTransform().Position(), first);
  EXPECT_NEAR(customer->CachedTransform().Forward().x, 1.0f, 1e-4f)
      << "and turns to the next one there";
  level.Frame(0.1f);
  ExpectNear(customer->CachedTransform().Position(), second);
  EXPECT_FALSE(customer->IsWalking());
}

// A walk of no length has no direction of travel, so the facing can come only from the end
// direction. Completion is still reported from the frame, not from within Move.
TEST_F(CustomerWalk, AStepToWhereItStandsEndsInTheNextFrameWithOnlyATurn) {
  int callbacks = 0;
  customer->SetMoveCompletedEvent([&] { ++callbacks; });
  Walk({start}, nullptr, Vec3(1.0f, 0.0f, 0.0f));
  level.Frame();
  EXPECT_FALSE(customer->IsWalking());
  // Compared exactly, since a step of zero length must not shift the position at all.
  EXPECT_EQ(customer->CachedTransform().Position(), start);
  EXPECT_NEAR(customer->CachedTransform().Forward().x, 1.0f, 1e-4f);
  EXPECT_EQ(callbacks, 1);
  Walk({start});
  level.Frame();
  EXPECT_EQ(callbacks, 2) << "the callback stays set";
}

TEST_F(CustomerWalk, ASeatedPassengerSitsAsAChildOfItsSeatAndMovesWithIt) {
  game::Seat* seat = level.SeatOn(4);
  ASSERT_NE(seat, nullptr);
  const Vec3 seatPosition = seat->CachedTransform().Position();
  // The seat data passed here makes this walk end in sitting. The test calls the passenger
  // directly, yet the queue must still shrink from 2 to 1.
  Walk({seatPosition}, seat->GetSeatData());
  ASSERT_TRUE(level.FramesUntil([&] { return !customer->IsWalking(); }, 120));
  EXPECT_TRUE(customer->IsSeated());
  EXPECT_TRUE(AnimatorOf(*customer).GetBool("Sit"));
  EXPECT_EQ(game::GameEntry::Entity().GetParentEntity(customer->Id()), seat);
  EXPECT_EQ(level.Queues()->CustomerQueue1().size(), 1u) << "a seated passenger waits in no queue";

  // Drag the seat one row down (the free cell below it): the passenger comes along.
  level.Drag(seatPosition, seatPosition + Vec3(0.0f, 0.0f, -1.25f), 20, 20);
  level.Frames(3);
  // Read again after the drag, because the passenger has to match where the seat really came to
  // rest.
  const Vec3 moved = seat->CachedTransform().Position();
  EXPECT_NEAR(moved.z, seatPosition.z - 1.25f, 1e-4f);
  ExpectNear(customer->CachedTransform().Position(), moved, 1e-4f);
}

TEST_F(CustomerWalk, APassengerShownAgainAfterAHideMidWalkStandsStillOnItsSlot) {
  // Three units take half a second, so the passenger is still well short of the target after five
  // frames, when the restart hides it.
  Walk({start + Vec3(0.0f, 0.0f, -3.0f)});
  level.Frames(5);
  ASSERT_TRUE(customer->IsWalking());
  level.Procedure().Restart();
  ASSERT_TRUE(level.FramesUntil(
      [&] { return level.Queues() && level.Queues()->CustomerQueue1().size() == 2u; }, 120));
  // Extra frames in which a walk left over from before the restart would carry a passenger off its
  // slot.
  level.Frames(2);
  const auto& slots = level.Queues()->CustomerPosList1();
  for (std::size_t i = 0; i < 2; ++i) {
    // Passengers are fetched from the rebuilt queue by index; entry i must stand on slot i.
    const game::Customer* waiting = level.Queues()->CustomerQueue1()[i];
    EXPECT_FALSE(waiting->IsWalking());
    ExpectNear(waiting->CachedTransform().Position(), slots[i]->Position());
  }
}

}  // namespace
}  // namespace actors_test
