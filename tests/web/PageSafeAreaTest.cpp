// The page's safe-area insets as the game's safe area.
#include <gtest/gtest.h>

#include <limits>

#include "app/web/PageSafeArea.h"

namespace game::web {
namespace {

using platform::ScreenRect;

TEST(PageSafeArea, InsetsTakeTheirSidesOffTheCanvasCountedFromTheBottomLeft) {
  struct Case {
    const char* what;
    // The order is top, right, bottom, left, while the expected rectangle is x, y, width, height
    // from the bottom-left. For the notch and home bar, y is the bottom inset 102 and the height
    // is 2532 - 132 - 102 = 2298.
    PageInsets insets;
    ScreenRect expected;
  };
  const Case cases[] = {
      {"no insets", {0, 0, 0, 0}, {0, 0, 1170, 2532}},
      {"a notch and a home bar", {132, 0, 102, 0}, {0, 102, 1170, 2298}},
      {"a landscape notch on the left", {0, 0, 63, 141}, {141, 63, 1029, 2469}},
      {"every side", {10, 20, 30, 40}, {40, 30, 1110, 2492}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SafeAreaFromInsets(1170, 2532, c.insets), c.expected) << c.what;
}

TEST(PageSafeArea, NegativeAndNonFiniteInsetsCountAsNone) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(SafeAreaFromInsets(540, 960, {-5, nan, inf, -inf}), (ScreenRect{0, 0, 540, 960}));
  // A bad value drops only its own side: the NaN at the top counts as 0, the 30 at the bottom
  // still applies, and 960 - 30 = 930 is left.
  EXPECT_EQ(SafeAreaFromInsets(540, 960, {nan, 0, 30, 0}), (ScreenRect{0, 30, 540, 930}));
}

TEST(PageSafeArea, InsetsThatLeaveNothingKeepTheWholeCanvas) {
  EXPECT_EQ(SafeAreaFromInsets(540, 960, {500, 0, 500, 0}), (ScreenRect{0, 0, 540, 960}));
  // 270 + 270 uses up the width of 540 exactly, so a remainder of zero counts as nothing left,
  // just like a negative one.
  EXPECT_EQ(SafeAreaFromInsets(540, 960, {0, 270, 0, 270}), (ScreenRect{0, 0, 540, 960}));
  // A canvas not laid out yet reports no size: the area is one pixel, never empty.
  EXPECT_EQ(SafeAreaFromInsets(0, 0, {0, 0, 0, 0}), (ScreenRect{0, 0, 1, 1}));
}

}  // namespace
}  // namespace game::web
