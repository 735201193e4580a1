// A held seat pushed against another, on the real game: at no moment of the hold (lift,
// pulse and all) does any shape of either seat cover the other on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/ActorsFixture.h"
#include "support/ScreenBoxes.h"

namespace actors_test {
namespace {

struct Push {
  const char* way;
  int level;
  int held;
  int toward;  ///< the slot the finger holds the seat over
};

// Test level 1 (a 4 x 5 bus) has seats on slots 4, 5, 6 (row 1) and 9, 10 (row 2); test
// level 5 a double seat on slot 5 (cells 5 and 4) above single seats on 8, 9 and 10.
constexpr Push kPushes[] = {
    {"up the bus, into the seat in front", 1, 9, 5},
    {"down the bus, into the seat behind", 1, 5, 9},
    {"across toward the left", 1, 9, 10},
    {"across toward the right", 1, 10, 9},
    {"across a corner, between two seats", 1, 4, 9},
    {"a double seat down the bus", 5, 5, 9},
    {"up the bus into a double seat", 5, 8, 4},
};

TEST(HeldSeat, PushedAgainstAnotherItNeverCoversItOnScreen) {
  // At the game's frame rate, and at the slow frames of a busy device, whose pulse grows in
  // big steps between two physics steps.
  for (const float frameSeconds : {LevelFixture::kFrame, 0.1f, 0.3f})
    for (const Push& push : kPushes) {
      SCOPED_TRACE(std::string(push.way) + " at frames of " + std::to_string(frameSeconds) + " s");
      LevelFixture level(push.level);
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
      for (float time = 0.0f; time < 1.5f; time += frameSeconds) {
        level.Frame(frameSeconds);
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
