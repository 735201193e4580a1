/*
 * Exercises TweenManager by creating tweens on transforms and floats, stepping time by hand with
 * Update and comparing the result with worked numbers. A tween is configured through a chain of
 * setters, first moves in a later Update, and is found again by the address of its target or by
 * its id. The fixture tests need no engine because the fixture owns a World and a manager; the
 * last test attaches a manager to an Engine and lets Tick drive it. Linear easing is set where
 * elapsed time should map straight to a fraction of the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenManager.h"

using namespace platform;

namespace {

// A tolerance of 0 turns this into an exact comparison, which the landing test relies on.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Member order matters: object and transform are references initialised from world, so world has
// to be declared before them. Members are destroyed in reverse, so the manager goes away before
// the world whose transforms it was given.
class TweenFixture : public ::testing::Test {
 protected:
  World world;
  TweenManager tweens;
  GameObject& object = world.CreateRoot("Seat");
  Transform& transform = object.GetTransform();
};

}  // namespace

TEST(Ease, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
  struct Case {
    Ease ease;
    float atHalf;
  };
  // The midpoint is enough to tell an In curve from its Out twin: InQuad gives 0.5 * 0.5 = 0.25,
  // while OutQuad gives 1 - 0.25 = 0.75. The symmetric InOut curves and Linear share 0.5 there, so
  // this table cannot tell those apart.
  const std::vector<Case> cases = {
      {Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},  {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
      {Ease::InOutSine, 0.5f},  {Ease::InSine, 0.2928932f},  {Ease::OutSine, 0.7071068f},
      {Ease::InOutCubic, 0.5f}, {Ease::OutBack, 1.0876975f},
  };
  for (const Case& c : cases) {
    // Adds the enum's number to a failure message, since the checks below look the same for each
    // curve.
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(EaseValue(c.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f);
    EXPECT_NEAR(EaseValue(c.ease, 2.0f), 1.0f, 1e-6f) << "progress past the end is clamped";
  }
  // OutBack overshoots before it settles; InOutQuad is symmetric.
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);
  // Symmetry about the midpoint means the two values add up to one: 0.125 at a quarter and 0.875
  // at three quarters.
  EXPECT_NEAR(EaseValue(Ease::InOutQuad, 0.25f) + EaseValue(Ease::InOutQuad, 0.75f), 1.0f, 1e-6f);
}

// No ease is set, so half the time must give 0.75 of the way from 1 to 2, which is 1.75. The
// second step overshoots the duration (1.1 s of 1 s), and the zero tolerance demands the target
// itself rather than a value rounded close to it.
TEST_F(TweenFixture, ScaleUsesOutQuadByDefaultAndLandsExactlyOnTheTarget) {
  tweens.ScaleTo(transform, Vec3(2.0f), 1.0f);
  tweens.Update(0.5f);
  ExpectNear(transform.LocalScale(), Vec3(1.75f));
  tweens.Update(0.6f);
  ExpectNear(transform.LocalScale(), Vec3(2.0f), 0.0f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, StartValueIsReadWhenTheTweenFirstRunsNotWhenItIsMade) {
  tweens.ScaleTo(transform, Vec3(1.1f), 0.3f).SetEase(Ease::Linear);
  transform.SetLocalScale(Vec3(1.0f));  // e.g. the scale reset right after starting the pulse
  transform.SetLocalScale(Vec3(0.5f));
  // Half of a linear run from 0.5 to 1.1 is 0.8. Had the start been captured at creation, when the
  // scale was still 1.0, the result would be 1.05.
  tweens.Update(0.15f);
  ExpectNear(transform.LocalScale(), Vec3(0.8f));
}

// A loop count of -1 means no end. One Yoyo loop is a single leg, so a full pulse out and back
// takes two loops, or 0.6 s, and four steps of 0.15 s visit the middle, the target, the middle and
// the start.
TEST_F(TweenFixture, EndlessYoyoPulsesBetweenStartAndTargetAndNeverCompletes) {
  bool completed = false;
  tweens.ScaleTo(transform, Vec3(1.1f), 0.3f)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Yoyo)
      .OnComplete([&] { completed = true; });
  tweens.Update(0.15f);
  ExpectNear(transform.LocalScale(), Vec3(1.05f));
  tweens.Update(0.15f);
  ExpectNear(transform.LocalScale(), Vec3(1.1f));
  tweens.Update(0.15f);
  ExpectNear(transform.LocalScale(), Vec3(1.05f));
  tweens.Update(0.15f);
  ExpectNear(transform.LocalScale(), Vec3(1.0f));
  // A long frame wraps over whole loops: 332 loops of 0.3 s, then half of a forward one.
  tweens.Update(99.6f + 0.15f);
  // The 332 skipped loops are an even number, so the direction is forward again and the value is
  // halfway to 1.1. The wider tolerance leaves room for float rounding at a time near 100 s.
  ExpectNear(transform.LocalScale(), Vec3(1.05f), 1e-3f);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(tweens.IsTweening(&transform));
}

TEST_F(TweenFixture, FiniteLoopsCompleteOnceAfterTheLastLoop) {
  struct Case {
    LoopType type;
    int loops;
    float endScale;
  };
  // A Yoyo tween ends where its last leg ends: on the start value after two loops, on the target
  // after three. Restart ends on the target whatever the count.
  for (const Case& c : {Case{LoopType::Restart, 3, 2.0f}, Case{LoopType::Yoyo, 2, 1.0f},
                        Case{LoopType::Yoyo, 3, 2.0f}}) {
    SCOPED_TRACE(c.loops);
    // The previous case may have left the scale at 2.0, which would otherwise become the start
    // value of this one.
    transform.SetLocalScale(Vec3(1.0f));
    int completions = 0;
    tweens.ScaleTo(transform, Vec3(2.0f), 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnComplete([&] { ++completions; });
    // Stops half a loop before the end, for example at 1.25 s of 1.5 s for three loops. The value
    // is 1.5 in each case because the middle of a leg is the same in both directions.
    tweens.Update(0.5f * static_cast<float>(c.loops) - 0.25f);
    EXPECT_EQ(completions, 0);
    ExpectNear(transform.LocalScale(), Vec3(1.5f));
    tweens.Update(1.0f);
    EXPECT_EQ(completions, 1);
    ExpectNear(transform.LocalScale(), Vec3(c.endScale));
    // A further step after the end must not run the callback again.
    tweens.Update(1.0f);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenFixture, RestartLoopJumpsBackToTheStartValue) {
  tweens.ScaleTo(transform, Vec3(3.0f), 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
  tweens.Update(0.9f);
  ExpectNear(transform.LocalScale(), Vec3(2.8f));
  // The total is now 1.1 s, so the second loop is 0.1 s old: 1 + 2 * 0.1 = 1.2. Carrying the
  // surplus over the loop boundary matters, as dropping it would give 1.0.
  tweens.Update(0.2f);
  ExpectNear(transform.LocalScale(), Vec3(1.2f));
}

TEST_F(TweenFixture, DoorRotationTurnsTheShortWayAboutY) {
  transform.SetLocalEulerAngles({0, -90, 0});
  bool shut = false;
  tweens.RotateTo(transform, {0, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    shut = true;
  });
  tweens.Update(0.25f);
  // Halfway the door is at -45° about Y: forward (0, 0, 1) turned to (-0.707, 0, 0.707).
  ExpectNear(transform.Forward(), Vec3(-0.70710678f, 0, 0.70710678f));
  tweens.Update(0.25f);
  EXPECT_TRUE(shut);
  ExpectNear(transform.Forward(), Vec3(0, 0, 1));
}

// From 350 to 10 degrees the short way passes through 0, so the halfway pose faces straight ahead.
// Blending the raw angles would pass through 180 and face backwards.
TEST_F(TweenFixture, RotationAcrossZeroDegreesTakesTheTwentyDegreeRoute) {
  transform.SetLocalEulerAngles({0, 350, 0});
  tweens.RotateTo(transform, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
  tweens.Update(0.5f);
  ExpectNear(transform.Forward(), Vec3(0, 0, 1));
}

TEST_F(TweenFixture, MoveZChangesOnlyTheWorldZUnderAMovedParent) {
  GameObject& bus = world.CreateRoot("Bus");
  bus.GetTransform().SetPosition({5, 0, 0});
  GameObject& panel = bus.CreateChild("Panel");
  panel.GetTransform().SetLocalPosition({-0.701f, 0, 0});
  tweens.MoveZTo(panel.GetTransform(), 25.0f, 5.0f).SetEase(Ease::Linear);
  tweens.Update(2.0f);
  // World X is 5 - 0.701 = 4.299, inherited from the parent and untouched, while Z has covered 2 s
  // of 5 s: 25 * 0.4 = 10.
  ExpectNear(panel.GetTransform().Position(), {4.299f, 0, 10});
  // Something else moving X meanwhile is kept.
  panel.GetTransform().SetPosition({0, 1, 10});
  tweens.Update(3.0f);
  ExpectNear(panel.GetTransform().Position(), {0, 1, 25});
}

// Both children get the same numbers under a parent at x = 10. The world move ends at x = 1,
// whereas the local move ends at 10 + 1 = 11.
TEST_F(TweenFixture, WorldAndLocalMovesAimAtTheirOwnSpace) {
  GameObject& parent = world.CreateRoot("Parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  GameObject& a = parent.CreateChild("A");
  GameObject& b = parent.CreateChild("B");
  tweens.MoveTo(a.GetTransform(), {1, 2, 3}, 1.0f);
  tweens.LocalMoveTo(b.GetTransform(), {1, 2, 3}, 1.0f);
  tweens.Update(1.0f);
  ExpectNear(a.GetTransform().Position(), {1, 2, 3});
  ExpectNear(b.GetTransform().Position(), {11, 2, 3});
}

TEST_F(TweenFixture, KillWithoutCompleteStopsWhereItIsAndSkipsTheCallback) {
  bool completed = false;
  tweens.ScaleTo(transform, Vec3(2.0f), 1.0f).SetEase(Ease::Linear).OnComplete([&] {
    completed = true;
  });
  tweens.MoveTo(transform, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
  tweens.Update(0.5f);
  // Killing by target address takes the scale and the move tween together, and the return value is
  // how many were removed. Both stay at their halfway values afterwards.
  EXPECT_EQ(tweens.Kill(&transform), 2);
  tweens.Update(0.5f);
  ExpectNear(transform.LocalScale(), Vec3(1.5f));
  ExpectNear(transform.Position(), {2, 0, 0});
  EXPECT_FALSE(completed);
  EXPECT_FALSE(tweens.IsTweening(&transform));
}

TEST_F(TweenFixture, KillWithCompleteJumpsToTheEndAndRunsTheCallback) {
  int completions = 0;
  tweens.ScaleTo(transform, Vec3(2.0f), 1.0f).OnComplete([&] { ++completions; });
  // Not yet started: still jumps from the current value to the end.
  EXPECT_EQ(tweens.Kill(&transform, true), 1);
  ExpectNear(transform.LocalScale(), Vec3(2.0f));
  EXPECT_EQ(completions, 1);
  tweens.Update(1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, KillLeavesTweensOnOtherTargetsRunning) {
  GameObject& other = world.CreateRoot("Other");
  tweens.ScaleTo(transform, Vec3(2.0f), 1.0f);
  const TweenId kept = tweens.ScaleTo(other.GetTransform(), Vec3(2.0f), 1.0f).Id();
  tweens.Kill(&transform);
  EXPECT_TRUE(tweens.IsActive(kept));
  // Killing by id reports whether something was removed, so the repeat on the same id returns
  // false.
  EXPECT_TRUE(tweens.Kill(kept));
  EXPECT_FALSE(tweens.Kill(kept));
}

TEST_F(TweenFixture, TweenOfADestroyedObjectEndsSilently) {
  GameObject& doomed = world.CreateRoot("Doomed");
  bool completed = false;
  // The 0.1 s duration is shorter than either step below, so a tween that was still alive would
  // complete and set the flag in whichever update reached it.
  tweens.ScaleTo(doomed.GetTransform(), Vec3(2.0f), 0.1f).OnComplete([&] { completed = true; });
  world.Destroy(doomed);
  tweens.Update(0.2f);  // marked destroyed, not yet gone
  world.FlushDestroyed();
  tweens.Update(0.2f);
  EXPECT_FALSE(completed);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Even with endless loops requested, a tween without length ends after one application; there is
// no loop time to divide by. Completion waits for an Update, though one of zero seconds is enough.
TEST_F(TweenFixture, ZeroDurationCompletesOnTheNextUpdate) {
  bool completed = false;
  tweens.MoveTo(transform, {3, 0, 0}, 0.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
    completed = true;
  });
  EXPECT_FALSE(completed);
  tweens.Update(0.0f);
  EXPECT_TRUE(completed);
  ExpectNear(transform.Position(), {3, 0, 0});
}

TEST_F(TweenFixture, DelayHoldsTheStartAndCarriesTheRemainder) {
  tweens.MoveTo(transform, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  tweens.Update(0.4f);
  ExpectNear(transform.Position(), {0, 0, 0});
  transform.SetPosition({2, 0, 0});  // read as the start value once the delay is over
  // The total of 1.0 s leaves 0.5 s after the delay, so the move is halfway from 2 to 10, which is
  // 6. Losing the remainder of the step that ends the delay would leave it short of that.
  tweens.Update(0.6f);
  ExpectNear(transform.Position(), {6, 0, 0});
}

TEST_F(TweenFixture, CompletionCallbackCanChainTheNextTweenOnTheSameTarget) {
  // The door closes, then the bus drives off: the second tween starts in the callback
  // and first moves in the following update.
  std::vector<std::string> order;
  // The nested callback runs long after this one has returned. Its reference to order stays valid
  // because order belongs to the test body.
  tweens.RotateTo(transform, {0, 90, 0}, 0.5f).OnComplete([&] {
    order.push_back("door shut");
    tweens.MoveZTo(transform, 25.0f, 5.0f).SetEase(Ease::Linear).OnComplete([&] {
      order.push_back("gone");
    });
  });
  tweens.Update(0.5f);
  EXPECT_EQ(order, std::vector<std::string>{"door shut"});
  // Z is still 0 here, so the chained tween did not receive time from the update that started it.
  // After 2.5 s of its 5 s it reaches 12.5.
  EXPECT_NEAR(transform.Position().z, 0.0f, 1e-6f);
  tweens.Update(2.5f);
  EXPECT_NEAR(transform.Position().z, 12.5f, 1e-4f);
  tweens.Update(2.5f);
  EXPECT_EQ(order, (std::vector<std::string>{"door shut", "gone"}));
}

TEST_F(TweenFixture, CompletionCallbackCanKillOtherTweensAndItsOwnTarget) {
  GameObject& other = world.CreateRoot("Other");
  bool otherCompleted = false;
  tweens.ScaleTo(transform, Vec3(2.0f), 0.1f).OnComplete([&] {
    tweens.Kill(&other.GetTransform());
    tweens.Kill(&transform, true);  // nothing left on itself: a no-op
  });
  tweens.ScaleTo(other.GetTransform(), Vec3(3.0f), 1.0f).OnComplete([&] { otherCompleted = true; });
  tweens.Update(0.2f);
  tweens.Update(1.0f);
  EXPECT_FALSE(otherCompleted);
  // The other tween may or may not have been stepped before the callback killed it. Both outcomes
  // leave it below 3, so the check does not depend on update order within a frame.
  EXPECT_LT(other.GetTransform().LocalScale().x, 3.0f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Completing a tween through Kill runs its callback during the kill. A tween the callback adds on
// the same target must not be swept up by that same call, or IsTweening would be false afterwards.
TEST_F(TweenFixture, KillWithCompleteFromACallbackCanStartNewTweensOnThatTarget) {
  int restarted = 0;
  tweens.ScaleTo(transform, Vec3(2.0f), 1.0f).OnComplete([&] {
    ++restarted;
    tweens.ScaleTo(transform, Vec3(1.0f), 1.0f);
  });
  tweens.Kill(&transform, true);
  EXPECT_EQ(restarted, 1);
  EXPECT_TRUE(tweens.IsTweening(&transform))
      << "the tween started by the callback survives the kill";
}

TEST(TweenFloat, FadesAnyValueAndStopsWithItsOwner) {
  World world;
  TweenManager tweens;
  float alpha = 1.0f;
  // The address of alpha serves as the key for Kill below, while reading and writing go through
  // the two callbacks.
  tweens
      .FloatTo(
          &alpha, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.5f)
      .SetEase(Ease::Linear);
  tweens.Update(0.25f);
  EXPECT_NEAR(alpha, 0.5f, 1e-6f);
  EXPECT_EQ(tweens.Kill(&alpha), 1);

  GameObject& group = world.CreateRoot("CanvasGroup");
  float owned = 0.0f;
  // Passing group as owner ties the tween to that object's life although the float itself lives
  // elsewhere. Once the group is destroyed, owned must keep its last value exactly.
  tweens.FloatTo(
      group, &owned, [&] { return owned; }, [&](float a) { owned = a; }, 1.0f, 1.0f);
  tweens.Update(0.5f);
  const float before = owned;
  EXPECT_GT(before, 0.0f);
  world.Destroy(group);
  world.FlushDestroyed();
  tweens.Update(0.5f);
  EXPECT_EQ(owned, before);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(TweenEngine, AttachedManagerRunsInLateUpdateOnScaledTime) {
  Engine engine(std::make_unique<HeadlessBackend>());
  TweenManager tweens;
  tweens.Attach(engine);
  GameObject& object = engine.GetWorld().CreateRoot("Panel");
  tweens.MoveXTo(object.GetTransform(), 10.0f, 1.0f).SetEase(Ease::Linear);
  engine.Clock().SetTimeScale(0.5f);
  // A tick of 0.5 s at time scale 0.5 advances the tween by 0.25 s, so x is 10 * 0.25 = 2.5.
  // Unscaled time would give 5.
  engine.Tick(0.5f);
  EXPECT_NEAR(object.GetTransform().Position().x, 2.5f, 1e-5f);
  tweens.Detach();
  // After Detach the engine no longer drives the manager, so the same tick leaves x in place.
  engine.Tick(0.5f);
  EXPECT_NEAR(object.GetTransform().Position().x, 2.5f, 1e-5f);
}
