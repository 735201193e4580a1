/*
 * Checks the core helpers one by one: log formatting, frame and wall clocks, random ranges,
 * rotations and text excerpts. The log's console switch and the random seed belong to no object
 * and outlast a test, so the log test switches the console back on and the random test seeds
 * before drawing. The rotation tests share one convention: angles are in degrees, forward is +Z, a
 * yaw of 90 turns it to +X and a positive pitch tips it down.
 */
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Excerpt.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

using namespace platform;

TEST(Log, FormatsNumberedPlaceholdersAndReachesCapturingSink) {
  CapturingLogSink sink;
  Log::SetConsoleEnabled(false);
  Log::Warning("Can not load entity id '{0}' from data table.", 42);
  Log::Error("Load scene '{0}' failure, error message '{1}'.", "Menu", "gone");
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(sink.Contains(LogLevel::Warning, "Can not load entity id '42' from data table."));
  EXPECT_TRUE(sink.Contains(LogLevel::Error, "Load scene 'Menu' failure, error message 'gone'."));
  EXPECT_FALSE(sink.Contains(LogLevel::Info, "Can not load entity id '42' from data table."));
}

// The scale acts on the frame begun after it: 0.1 s at 0.5 gives 0.05 s of game time. A negative
// scale counts as zero, and a frame in which game time stands still is still counted.
TEST(FrameClock, ScalesGameTimeButNotRealTime) {
  FrameClock clock;
  clock.SetTimeScale(0.5f);
  clock.BeginFrame(0.1f);
  EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(clock.RealDeltaTime(), 0.1f);
  clock.SetTimeScale(-3.0f);
  clock.BeginFrame(0.1f);
  EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.0f);
  clock.ResetNormalGameSpeed();
  clock.BeginFrame(0.1f);
  EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.1f);
  EXPECT_EQ(clock.FrameCount(), 3u);
}

TEST(WallClock, ManualClockMovesOnlyWhenTold) {
  ManualWallClock clock(MakeLocalDateTime(2024, 3, 5, 14, 7, 9));
  const auto start = clock.Now();
  clock.Advance(std::chrono::minutes(30));
  EXPECT_EQ(clock.Now() - start, std::chrono::minutes(30));
  SystemWallClock system;
  EXPECT_GT(system.Now(), MakeLocalDateTime(2020, 1, 1));
}

TEST(Random, IntegerRangeExcludesTheUpperBound) {
  Random::Seed(7);
  bool seen[5] = {};
  for (int i = 0; i < 2000; ++i) {
    const int value = Random::Range(1, 4);
    ASSERT_GE(value, 1);
    ASSERT_LE(value, 3);
    // The asserts above keep the index within the array.
    seen[value] = true;
  }
  EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
  // An empty range gives its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  const float f = Random::Range(2.0f, 3.0f);
  EXPECT_GE(f, 2.0f);
  EXPECT_LE(f, 3.0f);
}

struct EulerCase {
  Vec3 euler;
  Vec3 forward;
  friend void PrintTo(const EulerCase& c, std::ostream* os) {
    *os << "euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
  }
};

class EulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, RotatesForwardAndReadsBack) {
  const auto& c = GetParam();
  const Quat q = QuatFromEuler(c.euler);
  const Vec3 forward = q * Vec3(0, 0, 1);
  EXPECT_NEAR(forward.x, c.forward.x, 1e-5f);
  EXPECT_NEAR(forward.y, c.forward.y, 1e-5f);
  EXPECT_NEAR(forward.z, c.forward.z, 1e-5f);
  const Quat back = QuatFromEuler(EulerFromQuat(q));
  // Quaternions are compared, not angles, because several angle triples can give one rotation, as
  // at a pitch of 90. The absolute value is needed since q and -q are the same rotation.
  EXPECT_NEAR(std::abs(glm::dot(back, q)), 1.0f, 1e-5f);
}

// In the mixed case forward is (cos 30 · sin 45, -sin 30, cos 30 · cos 45). The roll of 10 does
// not show in it, as it turns about forward itself.
INSTANTIATE_TEST_SUITE_P(Rotations, EulerTest,
                         ::testing::Values(EulerCase{{0, 90, 0}, {1, 0, 0}},
                                           EulerCase{{0, -90, 0}, {-1, 0, 0}},
                                           EulerCase{{90, 0, 0}, {0, -1, 0}},
                                           EulerCase{{30, 45, 10}, {0.6123724f, -0.5f, 0.6123724f}},
                                           EulerCase{{0, 0, 0}, {0, 0, 1}}));

TEST(Math, EulerAnglesReadBackInZeroTo360) {
  const Vec3 e = EulerFromQuat(QuatFromEuler({0, -90, 0}));
  EXPECT_NEAR(e.y, 270.0f, 1e-3f);
  // The difference is signed and takes the short way round through 0.
  EXPECT_NEAR(DeltaAngle(350.0f, 10.0f), 20.0f, 1e-4f);
  EXPECT_NEAR(DeltaAngle(10.0f, 350.0f), -20.0f, 1e-4f);
}

TEST(Math, LookRotationPointsForwardAlongDirection) {
  const Quat q = LookRotation(Vec3(1, 0, 1));
  const Vec3 forward = q * Vec3(0, 0, 1);
  EXPECT_NEAR(forward.x, 0.7071068f, 1e-5f);
  EXPECT_NEAR(forward.z, 0.7071068f, 1e-5f);
  EXPECT_NEAR(EulerFromQuat(q).y, 45.0f, 1e-3f);
}

TEST(Excerpt, CutsLongTextOnACharacterBoundaryAndKeepsItOnOneLine) {
  struct Case {
    std::string text;
    std::size_t maxBytes;
    std::string expected;
  };
  // The limit counts bytes of the text alone; the ellipsis comes on top. The literals are split
  // after \xA9 because the following "cd" would be read as more hex digits.
  const Case cases[] = {
      {"short", 80, "short"},
      {std::string(200, 'a'), 80, std::string(80, 'a') + "…"},
      {"ab\xC3\xA9"
       "cd",
       3, "ab…"},  // the 'é' would be split: it goes whole
      {"ab\xC3\xA9"
       "cd",
       4, "ab\xC3\xA9…"},
      {"two\nlines\tand a tab", 80, "two lines and a tab"},
      {"", 80, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Excerpt(c.text, c.maxBytes), c.expected) << c.text;
  EXPECT_EQ(Excerpt(std::string(1000, 'z')).size(), kExcerptBytes + std::string("…").size());
}
