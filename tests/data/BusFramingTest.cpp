// The camera fit of a bus on viewports of every shape: the frame always lies wholly on the
// screen between the HUD's and the boosters' bands, fills the portrait column's width on
// phone shapes, and keeps the layout's size on a 9:16 screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/data/BusFraming.h"

namespace {

using game::BusViewFrame;
using game::FitBusCamera;
using platform::Vec2;
using platform::Vec3;

const platform::Quat kTilt = platform::QuatFromEuler(Vec3(75.0f, 0.0f, 0.0f));
// The long bus and its queue: wide, and deep enough to matter on a landscape screen.
const BusViewFrame kFrame{Vec3(-0.26f, 0.0f, -0.43f), Vec2(10.1f, 11.0f)};
constexpr float kLayoutSize = 9.03f;

/// A floor point in view units from the screen's centre (x right, y up).
Vec2 ViewOf(const game::BusCameraPose& pose, const Vec3& world) {
  const Vec3 view = glm::inverse(kTilt) * (world - pose.position);
  return {view.x, view.y};
}

TEST(BusFraming, TheFrameFitsBetweenTheBandsOnEveryScreenShape) {
  for (const Vec2 viewport : {Vec2(1080, 1920), Vec2(1170, 2532), Vec2(1080, 2520),
                              Vec2(1920, 1080), Vec2(700, 700), Vec2(2560, 600)}) {
    SCOPED_TRACE(::testing::Message() << viewport.x << " x " << viewport.y);
    const game::BusCameraPose pose = FitBusCamera(kFrame, kLayoutSize, kTilt, viewport);
    const float aspect = viewport.x / viewport.y;
    const float halfHeight = pose.orthographicSize, halfWidth = halfHeight * aspect;
    const float column = 2.0f * halfHeight * std::min(aspect, game::kPortraitAspect);
    const float top = halfHeight - game::kHudBandShare * column;
    const float bottom = -halfHeight + game::kBoosterBandShare * column;
    float left = 1e9f, right = -1e9f;
    for (const float dx : {-0.5f, 0.5f})
      for (const float dz : {-0.5f, 0.5f}) {
        const Vec2 at =
            ViewOf(pose, kFrame.centre + Vec3(dx * kFrame.size.x, 0, dz * kFrame.size.y));
        EXPECT_GE(at.y, bottom - 1e-3f);
        EXPECT_LE(at.y, top + 1e-3f);
        EXPECT_GE(at.x, -halfWidth - 1e-3f);
        EXPECT_LE(at.x, halfWidth + 1e-3f);
        left = std::min(left, at.x);
        right = std::max(right, at.x);
      }
    // Centred across, and on portrait phones as wide as the screen allows.
    EXPECT_NEAR(left + right, 0.0f, 1e-3f);
    if (aspect <= game::kPortraitAspect) {
      EXPECT_GT((right - left) / (2.0f * halfWidth), 0.88f);
    }
  }
}

TEST(BusFraming, TheLayoutSizeHoldsOnNineBySixteenAndKeepsTheWidthOnTallerPhones) {
  const float at916 = FitBusCamera(kFrame, kLayoutSize, kTilt, Vec2(1080, 1920)).orthographicSize;
  EXPECT_FLOAT_EQ(at916, kLayoutSize);
  const float at921 = FitBusCamera(kFrame, kLayoutSize, kTilt, Vec2(1080, 2520)).orthographicSize;
  EXPECT_FLOAT_EQ(at921, kLayoutSize * 2520.0f / 1920.0f);
  // A layout size too small for its frame is widened to the frame.
  const float widened = FitBusCamera(kFrame, 1.0f, kTilt, Vec2(1080, 1920)).orthographicSize;
  EXPECT_NEAR(widened * 2.0f * game::kPortraitAspect, kFrame.size.x, 1e-3f);
}

}  // namespace
