// The level on entity groups that pool nothing: a hidden entity is destroyed at once, so
// whatever still holds on to it across frames would touch freed memory (AddressSanitizer
// reports it). The level's parts keep entity ids and look them up at each use instead.
#include <gtest/gtest.h>

#include "board/ActorsFixture.h"
#include "game/events/GameEvents.h"

namespace actors_test {
namespace {

using platform::LogLevel;

/// The real level, with every level group's pool set to nothing once the level stands.
class UnpooledLevel : public LevelFixture {
 public:
  explicit UnpooledLevel(int levelNum) : LevelFixture(levelNum) {
    for (const char* name : {"SeatPanel", "Seat", "Customer", "CustomerCtrl"}) {
      platform::EntityGroup* group = game::GameEntry::Entity().GetEntityGroup(name);
      if (!group) {
        ADD_FAILURE() << "no entity group " << name;
        continue;
      }
      group->SetInstanceCapacity(0);
    }
  }

  /// Hides the entity; with nothing pooled its logic is freed before this returns.
  void Destroy(const platform::EntityLogic& entity) {
    const int id = entity.Id();
    game::GameEntry::Entity().HideEntity(id);
    EXPECT_FALSE(game::GameEntry::Entity().HasEntity(id));
  }

  bool Warned(std::string_view fragment) {
    return Log().ContainsFragment(LogLevel::Warning, fragment);
  }
};

bool HasJumpData(const game::Seat& seat) {
  return seat.GetSeatData() && seat.GetSeatData()->IsJump;
}

TEST(UnpooledEntities, ASeatGoneWhileHeldIsLetGoAndTheNextPressPicksAnother) {
  UnpooledLevel level(1);
  ASSERT_TRUE(level.Ready());
  game::Seat* held = level.SeatOn(4);
  game::Seat* next = level.SeatOn(9);
  ASSERT_TRUE(held && next);
  level.Press(held->CachedTransform().Position());
  ASSERT_EQ(level.Procedure().CurrentSeat(), held);

  level.Destroy(*held);
  level.PointTo(next->CachedTransform().Position() + Vec3(0.0f, 0.0f, -1.0f));
  level.Frames(3);
  EXPECT_EQ(level.Procedure().CurrentSeat(), nullptr);
  EXPECT_TRUE(level.Warned("held seat"));

  level.Release();
  level.Press(next->CachedTransform().Position());
  EXPECT_EQ(level.Procedure().CurrentSeat(), next);
  level.Release();
  EXPECT_EQ(level.Procedure().CurrentSeat(), nullptr);
}

TEST(UnpooledEntities, WithTheBusGoneAHeldSeatFollowsUnboundedAndNoJumpIsOffered) {
  UnpooledLevel level(1);
  ASSERT_TRUE(level.Ready());
  game::Seat* seat = level.SeatOn(4);
  ASSERT_NE(seat, nullptr);
  const Vec3 pickedAt = seat->CachedTransform().Position();
  level.Press(pickedAt);
  ASSERT_EQ(level.Procedure().CurrentSeat(), seat);

  level.Destroy(*level.Panel());
  ASSERT_EQ(level.Panel(), nullptr);
  EXPECT_EQ(seat->GetSeatPanel(), nullptr);
  level.PointTo(pickedAt + Vec3(0.0f, 0.0f, -1.0f));
  level.Frames(5);
  EXPECT_TRUE(seat->IsMove()) << "the seat is still held";
  level.Release();
  level.Frames(3);
  EXPECT_FALSE(seat->IsMove());
  EXPECT_EQ(seat->GetSeatData()->SeatNumber(), 4) << "no bus records the drop";
  EXPECT_TRUE(level.Warned("seat panel"));

  // Without the bus there is no board to send the front passenger over: the seats offer
  // nothing, and a jump that reaches the queues anyway only ends the jump.
  EventCounter ends(game::EndJumpEvent::EventId);
  level.Procedure().Jump();
  level.Frames(3);
  for (game::Seat* shown : level.Shown<game::Seat>()) EXPECT_FALSE(HasJumpData(*shown));
  auto& events = game::GameEntry::Event();
  events.Fire(&level.Procedure(), game::JumpEvent::Create(events.Pool(), level.SeatOn(9)->Id()));
  level.Frames(2);
  EXPECT_EQ(ends.count, 1);
  EXPECT_EQ(level.Queues()->CustomerQueue1().size(), 2u);
}

TEST(UnpooledEntities, ABoardChangeStillOnItsWayWhenTheBusGoesIsIgnored) {
  UnpooledLevel level(1);
  ASSERT_TRUE(level.Ready());
  auto& events = game::GameEntry::Event();
  events.Fire(level.Panel(), game::SeatMoveEvent::Create(events.Pool()));
  level.Destroy(*level.Panel());
  level.Frames(2);
  EXPECT_TRUE(level.Warned("not a shown seat panel"));
  EXPECT_EQ(level.Queues()->CustomerQueue1().size(), 2u);
  EXPECT_EQ(level.Queues()->GetSeatPanel(), nullptr);
}

TEST(UnpooledEntities, ASeatGoneBeforeItsJumpArrivesEndsTheJumpWithNobodySent) {
  UnpooledLevel level(1);  // the red seats 9 and 10 are offered to the front passenger
  ASSERT_TRUE(level.Ready());
  EventCounter ends(game::EndJumpEvent::EventId);
  level.Procedure().Jump();
  level.Frames(3);
  game::Seat* target = level.SeatOn(9);
  ASSERT_TRUE(target && HasJumpData(*target));

  // The tap fires the jump; the seat goes before the queues hear of it.
  level.Press(target->CachedTransform().Position());
  level.Destroy(*target);
  level.Frames(2);
  EXPECT_EQ(ends.count, 1);
  EXPECT_EQ(level.Queues()->CustomerQueue1().size(), 2u);
  EXPECT_TRUE(level.Warned("jump"));
  level.Release();
}

TEST(UnpooledEntities, APassengerWhoseQueuesAreGoneStillSitsDown) {
  UnpooledLevel level(1);
  ASSERT_TRUE(level.Ready());
  // Seat 4 down to slot 16 frees the way to seat 9: the front passenger walks there.
  level.Drag(level.SeatOn(4)->CachedTransform().Position(),
             level.Panel()->GetSeatAreaPosByIndex(16));
  level.Frames(3);
  ASSERT_EQ(level.Queues()->CustomerQueue1().size(), 1u);
  game::Customer* walker = nullptr;
  for (game::Customer* customer : level.Shown<game::Customer>())
    if (customer->IsWalking() && customer->TargetSeatData()) walker = customer;
  ASSERT_NE(walker, nullptr);

  level.Destroy(*level.Queues());
  ASSERT_TRUE(level.FramesUntil([&] { return walker->IsSeated(); }, 240));
  EXPECT_TRUE(level.Warned("queue controller"));
  EXPECT_FALSE(level.Procedure().IsLevelWon());
}

}  // namespace
}  // namespace actors_test
