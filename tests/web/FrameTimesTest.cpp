// The page's record of frame times and its percentiles.
#include <gtest/gtest.h>

#include <limits>

#include "app/web/FrameTimes.h"

namespace game::web {
namespace {

TEST(FrameTimes, PercentilesFollowTheNearestRank) {
  // The capacity equals the number of frames added below, so none is dropped.
  FrameTimes times(100);
  EXPECT_EQ(times.Percentile(0.5), 0.0) << "no frames yet";
  for (int ms = 100; ms >= 1; --ms) times.Add(ms);  // 1 to 100 ms, in any order
  EXPECT_EQ(times.Count(), 100u);
  // The rank is the share of the count rounded up: 0.5 * 100 gives the 50th smallest value, 50 ms.
  EXPECT_EQ(times.Percentile(0.5), 50.0);
  EXPECT_EQ(times.Percentile(0.99), 99.0);
  EXPECT_EQ(times.Percentile(1.0), 100.0);
  EXPECT_EQ(times.Percentile(0.0), 1.0);
  // Shares outside 0 to 1 are clamped to the nearer end, and NaN gives the largest value.
  EXPECT_EQ(times.Percentile(-1.0), 1.0);
  EXPECT_EQ(times.Percentile(7.0), 100.0);
  EXPECT_EQ(times.Percentile(std::numeric_limits<double>::quiet_NaN()), 100.0);
}

TEST(FrameTimes, AFullRingForgetsItsOldestFrames) {
  FrameTimes times(4);
  for (double ms : {90.0, 80.0, 1.0, 2.0, 3.0, 4.0}) times.Add(ms);
  EXPECT_EQ(times.Count(), 4u);
  EXPECT_EQ(times.Percentile(1.0), 4.0) << "the two slow frames were the oldest";
  // The ring holds 1, 2, 3 and 4, and rank 0.5 * 4 = 2 picks the second.
  EXPECT_EQ(times.Percentile(0.5), 2.0);
}

TEST(FrameTimes, OneFrameIsEveryPercentile) {
  FrameTimes times(0);  // a ring of at least one
  times.Add(7.5);
  // Overwrites 7.5, as the ring has a single slot.
  times.Add(2.5);
  EXPECT_EQ(times.Count(), 1u);
  EXPECT_EQ(times.Percentile(0.01), 2.5);
  EXPECT_EQ(times.Percentile(0.99), 2.5);
}

}  // namespace
}  // namespace game::web
