// The held seat's box: grown by the clearance on every side and stretched the way the
// camera makes a raised seat lean, whatever way the camera looks.
#include <gtest/gtest.h>

#include <cmath>

#include "game/board/HeldSeatBox.h"

namespace {

using game::SeatBox;
using platform::Vec2;
using platform::Vec3;

constexpr float kPi = 3.14159265f;

TEST(FloorShiftPerHeight, FollowsTheCameraAndStaysBoundedForALevelLook) {
  struct Case {
    const char* camera;
    Vec3 forward;
    Vec2 shift;
  };
  const float tilt = 15.0f * kPi / 180.0f;  // the level camera: 75 degrees down
  const Case cases[] = {
      {"straight down", Vec3(0, -1, 0), Vec2(0, 0)},
      {"tilted toward +Z", Vec3(0, -std::cos(tilt), std::sin(tilt)), Vec2(0, std::tan(tilt))},
      {"tilted toward -X", Vec3(-std::sin(tilt), -std::cos(tilt), 0), Vec2(-std::tan(tilt), 0)},
      {"level, toward +Z", Vec3(0, 0, 1), Vec2(0, 2)},
      {"upward, toward -Z", glm::normalize(Vec3(0, 1, -1)), Vec2(0, -2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.camera);
    const Vec2 shift = game::FloorShiftPerHeight(c.forward);
    EXPECT_NEAR(shift.x, c.shift.x, 1e-5f);
    EXPECT_NEAR(shift.y, c.shift.y, 1e-5f);
  }
}

TEST(HeldSeatBox, GrowsByTheClearanceAndStretchesOnlyTowardTheLean) {
  const SeatBox rest{Vec3(0.6f, 0.0f, 0.02f), Vec3(2.2f, 1.0f, 0.96f)};
  struct Case {
    const char* lean;
    Vec2 shift;
    Vec3 min, max;  // X and Z of the held box's corners
  };
  const Case cases[] = {
      {"none", Vec2(0, 0), Vec3(-0.55f, 0, -0.51f), Vec3(1.75f, 0, 0.55f)},
      {"toward +Z", Vec2(0, 0.25f), Vec3(-0.55f, 0, -0.51f), Vec3(1.75f, 0, 0.675f)},
      {"toward -X and -Z", Vec2(-0.2f, -0.1f), Vec3(-0.65f, 0, -0.56f), Vec3(1.75f, 0, 0.55f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lean);
    const SeatBox held = game::HeldSeatBox(rest, c.shift, 0.5f, 0.05f);
    EXPECT_NEAR(held.center.x - held.size.x / 2, c.min.x, 1e-5f);
    EXPECT_NEAR(held.center.x + held.size.x / 2, c.max.x, 1e-5f);
    EXPECT_NEAR(held.center.z - held.size.z / 2, c.min.z, 1e-5f);
    EXPECT_NEAR(held.center.z + held.size.z / 2, c.max.z, 1e-5f);
    EXPECT_EQ(held.center.y, rest.center.y);
    EXPECT_EQ(held.size.y, rest.size.y);
  }
}

}  // namespace
