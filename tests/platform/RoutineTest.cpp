/*
 * Runs coroutines that belong to a host object and are resumed by the engine's ticks. Three small
 * routines wait for a time span, the end of the frame or the next frame; tests start them on a
 * host, advance time with Frames and count the callbacks. The host's state matters throughout,
 * since deactivating or destroying it ends its routines.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Engine.h"

using namespace platform;

namespace {

// The callback is taken by value so that it lives in the coroutine's frame; a reference to the
// temporary would dangle after the first wait.
Routine CallAfter(float seconds, std::function<void()> callback) {
  co_await WaitForSeconds{seconds};
  callback();
}

Routine CallAtFrameEnd(std::function<void()> callback) {
  co_await WaitForEndOfFrame{};
  callback();
}

// Counts once before its first wait and never finishes by itself. The counter must stay alive
// while the engine ticks.
Routine CountFrames(int& counter) {
  for (;;) {
    ++counter;
    co_await WaitForNextFrame{};
  }
}

struct RoutineFixture : ::testing::Test {
  Engine engine{std::make_unique<HeadlessBackend>()};
  // Initialised from the engine, so it must stay declared after it.
  GameObject& host = engine.GetWorld().CreateRoot("Host");
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine.Tick(dt);
  }
};

}  // namespace

TEST_F(RoutineFixture, WaitSecondsCallsBackOnceTheScaledTimeHasPassed) {
  int calls = 0;
  engine.Routines().Start(host, CallAfter(1.5f, [&] { ++calls; }));
  Frames(14);
  EXPECT_EQ(calls, 0);
  Frames(1);  // 1.5 s reached in the 15th frame
  EXPECT_EQ(calls, 1);
  Frames(10);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutineFixture, WaitSecondsFollowsTheTimeScale) {
  int calls = 0;
  engine.Clock().SetTimeScale(0.0f);
  engine.Routines().Start(host, CallAfter(0.5f, [&] { ++calls; }));
  Frames(20);
  EXPECT_EQ(calls, 0);
  engine.Clock().ResetNormalGameSpeed();
  Frames(5);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutineFixture, HostDeactivatedBeforeTheWaitEndsNeverCallsBack) {
  int calls = 0;
  engine.Routines().Start(host, CallAfter(1.5f, [&] { ++calls; }));
  Frames(10);
  // With 1.0 of the 1.5 s gone, deactivation ends the routine for good; activating the host again
  // does not resume it.
  host.SetActive(false);
  Frames(10);
  host.SetActive(true);
  Frames(10);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineFixture, HostDestroyedEndsItsRoutines) {
  int calls = 0;
  GameObject& other = engine.GetWorld().CreateRoot("Other");
  engine.Routines().Start(other, CallAfter(0.2f, [&] { ++calls; }));
  engine.GetWorld().Destroy(other);
  Frames(5);
  EXPECT_EQ(calls, 0);
}

TEST_F(RoutineFixture, StopAllStopsOnlyThatHostsRoutines) {
  GameObject& other = engine.GetWorld().CreateRoot("Other");
  int mine = 0, theirs = 0;
  engine.Routines().Start(host, CountFrames(mine));
  engine.Routines().Start(other, CountFrames(theirs));
  Frames(3);
  engine.Routines().StopAll(host);
  Frames(3);
  EXPECT_EQ(mine, 4);  // once at start, then one per frame
  // One at the start and one for each of the six frames.
  EXPECT_EQ(theirs, 7);
}

TEST_F(RoutineFixture, EndOfFrameWaitResumesInTheSameFrame) {
  int calls = 0;
  std::uint64_t frameSeen = 0;
  engine.AddSystem(FramePhase::Update, [&](const FrameClock& clock) {
    // Started during the update phase of frame 2, so the end of that same frame must resume it.
    if (clock.FrameCount() == 2)
      engine.Routines().Start(host, CallAtFrameEnd([&] {
                                ++calls;
                                frameSeen = engine.Clock().FrameCount();
                              }));
  });
  Frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(frameSeen, 2u);
}

TEST_F(RoutineFixture, InactiveHostStartsNothing) {
  host.SetActive(false);
  int calls = 0;
  // An id of 0 means that no routine was started.
  EXPECT_EQ(engine.Routines().Start(host, CallAfter(0.0f, [&] { ++calls; })), 0u);
  Frames(3);
  EXPECT_EQ(calls, 0);
}
