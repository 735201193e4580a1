// A held seat pushed against another, on the real game: at no moment of the hold (lift,
// pulse and all) does any shape of either seat cover the other on screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/ActorsFixture.h"
#include "support/ScreenBoxes.h"

namespace actors_test {
namespace {

struct Push {
  const char* way;
  int held;
  int toward;  ///< the slot the finger holds the seat over
};

// Test level 1 (a 4 x 5 bus) has seats on slots 4, 5, 6 (row 1) and 9, 10 (row 2).
constexpr Push kPushes[] = {
    {"up the bus, into the seat in front", 9, 5},
    {"down the bus, into the seat behind", 5, 9},
    {"across toward the left", 9, 10},
    {"across toward the right", 10, 9},
    {"across a corner, between two seats", 4, 9},
};

TEST(HeldSeat, PushedAgainstAnotherItNeverCoversItOnScreen) {
  for (const Push& push : kPushes) {
    SCOPED_TRACE(push.way);
    LevelFixture level(1);
    ASSERT_TRUE(level.Ready());
    game::SeatPanel& panel = *level.Panel();
    game::Seat* held = level.SeatOn(push.held);
    ASSERT_NE(held, nullptr);
    const platform::Camera* camera = platform::Camera::Main(game::GameEntry::Engine().GetWorld());
    ASSERT_NE(camera, nullptr);
    const Vec3 right = camera->GetTransform().Right();
    const Vec3 up = camera->GetTransform().Up();

    level.Press(held->CachedTransform().Position());
    level.PointTo(panel.GetSeatAreaPosByIndex(push.toward));
    const Vec3 target = panel.GetSeatAreaPosByIndex(push.toward);
    const float start = glm::distance(held->CachedTransform().Position(), target);
    float nearest = start;
    float deepest = -1.0f;
    int deepestWith = -1;
    // A second and a half: the seat reaches the other and pulses there a few times.
    for (int frame = 0; frame < 90; ++frame) {
      level.Frame();
      nearest = std::min(nearest, glm::distance(held->CachedTransform().Position(), target));
      const auto heldBoxes = test_support::ScreenBoxesOf(held->CachedTransform(), right, up);
      for (game::Seat* other : level.Shown<game::Seat>()) {
        if (other == held) continue;
        const float overlap = test_support::ScreenOverlap(
            heldBoxes, test_support::ScreenBoxesOf(other->CachedTransform(), right, up));
        if (overlap > deepest) {
          deepest = overlap;
          deepestWith = other->GetSeatData()->SeatNumber();
        }
      }
    }
    EXPECT_LE(deepest, 0.0f) << "the held seat covers seat " << deepestWith << " by " << deepest
                             << " world units on screen";
    // It was pushed: it moved toward the slot and the other seat's body stopped it short.
    EXPECT_LT(nearest, start - 0.03f);
    EXPECT_GT(nearest, 0.5f);
    level.Release();
  }
}

}  // namespace
}  // namespace actors_test
