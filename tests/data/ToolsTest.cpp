/*
 * Tests a set of small helpers: screen scale factors, money text, random numbers, list functions
 * and delayed callbacks. The pure helpers are called directly, with fixed seeds wherever a check
 * depends on the values drawn. The delayed callbacks need a running engine, so their tests use a
 * fixture with a headless backend and step it frame by frame, counting how often the callback ran.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>
#include <set>

#include "game/ui/Tools.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"

namespace game {
namespace {

platform::Screen ScreenOf(int width, int height) {
  platform::Screen screen;
  screen.SetSize(width, height);
  return screen;
}

// The reference is 1080 x 1920. WidthHeightDPI divides the two height-to-width ratios, so 720 x
// 1280 gives 1 despite its smaller size, and 1536 x 2048 gives 1.333 / 1.778 = 0.75. The other two
// each compare a single side: 540 / 1080 = 0.5 and 3840 / 1920 = 2.
TEST(Tools, ScaleFactorsCompareTheScreenWithThePortraitReference) {
  EXPECT_FLOAT_EQ(Tools::WidthHeightDPI(ScreenOf(1080, 2340)), 2340.0f / 1920.0f);
  EXPECT_FLOAT_EQ(Tools::WidthHeightDPI(ScreenOf(1080, 1920)), 1.0f);
  EXPECT_FLOAT_EQ(Tools::WidthHeightDPI(ScreenOf(720, 1280)), 1.0f);
  EXPECT_FLOAT_EQ(Tools::WidthHeightDPI(ScreenOf(1536, 2048)),
                  (2048.0f / 1536.0f) / (1920.0f / 1080.0f));
  EXPECT_FLOAT_EQ(Tools::WidthDPI(ScreenOf(540, 960)), 0.5f);
  EXPECT_FLOAT_EQ(Tools::HeightDPI(ScreenOf(540, 3840)), 2.0f);
}

TEST(Tools, NumToMoneyShowsThousandsWithOneDecimal) {
  // The short form starts at 1000, and smaller or negative numbers stay plain. The decimal is
  // rounded, not cut: 1051 gives 1.1k, and 99999 is 99.999 thousand, which becomes 100.0k.
  const std::pair<int, const char*> cases[] = {
      {0, "0"},         {46, "46"},        {999, "999"},   {1000, "1.0k"}, {1500, "1.5k"},
      {12345, "12.3k"}, {99999, "100.0k"}, {-300, "-300"}, {1049, "1.0k"}, {1051, "1.1k"},
  };
  for (const auto& [num, text] : cases) EXPECT_EQ(Tools::NumToMoney(num), text) << num;
}

TEST(Tools, RandIntIncludesBothEnds) {
  platform::Random::Seed(11);
  std::set<int> seen;
  for (int i = 0; i < 600; ++i) seen.insert(Tools::RandInt(1, 3));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));

  std::set<int> top;
  // The upper end is itself a possible result, so the helper must cope with INT_MAX, where adding
  // 1 to an int would overflow.
  for (int i = 0; i < 200; ++i) top.insert(Tools::RandInt(INT_MAX - 1, INT_MAX));
  EXPECT_EQ(top, (std::set<int>{INT_MAX - 1, INT_MAX}));
  EXPECT_EQ(Tools::RandInt(5, 5), 5);
  // With the ends the wrong way round, the first argument is returned.
  EXPECT_EQ(Tools::RandInt(5, 2), 5);
}

TEST(Tools, RandFloatStaysInItsRange) {
  platform::Random::Seed(3);
  for (int i = 0; i < 500; ++i) {
    const float value = Tools::RandFloat(-2.0f, 0.5f);
    EXPECT_GE(value, -2.0f);
    EXPECT_LE(value, 0.5f);
  }
  EXPECT_EQ(Tools::RandFloat(4.0f, 4.0f), 4.0f);
}

TEST(Tools, ListHelpersCopyInOrderAndCountTheNonNullElements) {
  int a = 1, b = 2, c = 3;
  const std::array<int*, 5> pointers{&a, nullptr, &b, nullptr, &c};
  EXPECT_EQ(Tools::ArrayNoNullNum(pointers), 3);
  const std::shared_ptr<int> shared[] = {nullptr, std::make_shared<int>(1)};
  EXPECT_EQ(Tools::ArrayNoNullNum(shared), 1);
  EXPECT_EQ(Tools::ArrayNoNullNum(std::array<int*, 0>{}), 0);

  const int numbers[] = {4, 8, 15, 16};
  const std::vector<int> list = Tools::ArrayToList(numbers);
  EXPECT_EQ(list, (std::vector<int>{4, 8, 15, 16}));
  // The capacity equals the length, so the list is allocated once at its final size.
  EXPECT_EQ(list.capacity(), 4u);
}

TEST(Tools, RandomSortGivesEveryOrderAndLeavesTheInputAlone) {
  const std::vector<char> input{'a', 'b', 'c'};
  std::mt19937 generator(5);
  std::set<std::vector<char>> orders;
  // With six orders possible, 600 draws give about 100 of each, so a missing order points to a
  // biased shuffle and not to bad luck.
  for (int i = 0; i < 600; ++i) {
    std::vector<char> sorted = Tools::RandomSort(input, generator);
    orders.insert(sorted);
  }
  EXPECT_EQ(orders.size(), 6u);  // all 3! orders, the first element last or not
  EXPECT_EQ(input, (std::vector<char>{'a', 'b', 'c'}));

  std::vector<char> clockSeeded = Tools::RandomSort(input);
  // This call takes no generator, so its order cannot be predicted; sorting shows that no element
  // was lost or doubled.
  std::sort(clockSeeded.begin(), clockSeeded.end());
  EXPECT_EQ(clockSeeded, input);
  EXPECT_TRUE(Tools::RandomSort(std::vector<int>{}).empty());
}

// The engine is declared before the host because the host is a reference to an object in the
// engine's world, and members are initialised in the order they are declared.
struct DelayedCallFixture : ::testing::Test {
  platform::Engine engine{std::make_unique<platform::HeadlessBackend>()};
  platform::GameObject& host = engine.GetWorld().CreateRoot("Host");
  int calls = 0;
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine.Tick(dt);
  }
};

TEST_F(DelayedCallFixture, WaitSecondsCallsBackOnceAfterTheDelay) {
  EXPECT_NE(Tools::WaitSecondsDoFunc(engine.Routines(), host, 1.5f, [&] { ++calls; }), 0u);
  // 14 frames of 0.1 s make 1.4 s, just short of the delay; the next frame reaches 1.5 s.
  Frames(14);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  Frames(20);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallFixture, WaitSecondsOnAHostDeactivatedFirstNeverCallsBack) {
  Tools::WaitSecondsDoFunc(engine.Routines(), host, 1.5f, [&] { ++calls; });
  Frames(10);  // 1 s
  // Deactivating the host drops the wait and does not merely pause it. A paused wait would have
  // resumed after 1 s and ended within the last ten frames.
  host.SetActive(false);
  Frames(10);
  host.SetActive(true);
  Frames(10);
  EXPECT_EQ(calls, 0);
}

TEST_F(DelayedCallFixture, WaitFrameEndCallsBackAtTheEndOfTheFrame) {
  bool updatedBefore = false;
  // Notes in the update phase whether the callback was still to come. Later frames overwrite the
  // flag with false, so it has to be read after the first frame.
  engine.AddSystem(platform::FramePhase::Update,
                   [&](const platform::FrameClock&) { updatedBefore = calls == 0; });
  Tools::WaitFrameEndDoFunc(engine.Routines(), host, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_TRUE(updatedBefore);
  EXPECT_EQ(calls, 1);
  Frames(3);
  EXPECT_EQ(calls, 1);

  host.SetActive(false);
  // An inactive host cannot start a wait: the returned id is 0 and the callback is dropped.
  EXPECT_EQ(Tools::WaitFrameEndDoFunc(engine.Routines(), host, [&] { ++calls; }), 0u);
  Frames(2);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace game
