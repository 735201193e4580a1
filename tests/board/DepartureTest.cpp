// The bus leaving on a win, timed on the real game at 60 frames a second.
#include <gtest/gtest.h>

#include "board/ActorsFixture.h"
#include "game/actors/Confetti.h"
#include "game/events/GameEvents.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/tween/TweenManager.h"

namespace actors_test {
namespace {

// Falls back to 1 when nothing is stored, so a level not yet won reads as 1 and the first win
// turns it into 2.
int StoredLevel() {
  return game::GameEntry::Setting().GetInt(game::Constant::Setting::CurrentLevelNum, 1);
}

platform::Transform& Door(game::SeatPanel& panel) {
  return *panel.CachedTransform().Find("BusDoor");
}
platform::ParticleSystem& Smoke(game::SeatPanel& panel) {
  return *panel.CachedTransform()
              .Find("Smoke")
              ->GetGameObject()
              .GetComponent<platform::ParticleSystem>();
}

// A quaternion and its negative describe the same rotation, so the absolute dot product is
// compared with 1. The tolerance of 1e-4 lets through a difference of about 1.6 degrees.
void ExpectEuler(const platform::Transform& transform, const Vec3& euler) {
  const platform::Quat expected = platform::QuatFromEuler(euler);
  EXPECT_NEAR(std::abs(glm::dot(transform.LocalRotation(), expected)), 1.0f, 1e-4f);
}

class Departure : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(level.Ready()); }
  /// Fires the win as the queue controller does and runs frames until it is delivered.
  void Win() {
    auto& events = game::GameEntry::Event();
    // Firing only queues the event, so frames have to run before the counter sees it.
    events.Fire(level.Queues(), game::LevelWinEvent::Create(events.Pool()));
    ASSERT_TRUE(level.FramesUntil([&] { return wins.count == 1; }, 5));
  }

  // Members are built in this order and destroyed in reverse, so the counter exists only while the
  // level does.
  LevelFixture level{1};
  EventCounter wins{game::LevelWinEvent::EventId};
};

TEST_F(Departure, TheProcedureIsToldTwoSecondsAfterTheWinAndTheBusReachesZ25FiveSecondsLater) {
  game::SeatPanel& panel = *level.Panel();
  // At -90 degrees the door is open; it must have turned to 0 by the time the bus sets off.
  ExpectEuler(Door(panel), Vec3(0.0f, -90.0f, 0.0f));
  EXPECT_FALSE(Smoke(panel).IsPlaying());
  Win();
  level.Frames(2);
  const auto confetti = level.Shown<game::Confetti>();
  ASSERT_EQ(confetti.size(), 1u);
  EXPECT_NEAR(
      glm::distance(confetti.front()->CachedTransform().Position(), game::Confetti::Position()),
      0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(confetti.front()->CachedTransform().LocalScale().x, game::Confetti::kScale);

  // Starts at 2 to count the frames already run since the win was delivered.
  int frames = 2;
  // The stored level changing from 1 to 2 shows that the procedure has been told. The cap of 400
  // frames ends the loop if that never happens.
  while (StoredLevel() == 1 && frames < 400) {
    level.Frame();
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0f, 2.0f, 2.5f / 60.0f) << "1.5 s of waiting, then 0.5 s of door";
  EXPECT_EQ(StoredLevel(), 2);
  ExpectEuler(Door(panel), Vec3(0.0f, 0.0f, 0.0f));
  EXPECT_TRUE(Smoke(panel).IsPlaying());
  EXPECT_LT(panel.CachedTransform().Position().z, 0.2f) << "the bus has only just started";
  EXPECT_FALSE(level.Procedure().IsPlay());

  int driveFrames = 0;
  // Stops a thousandth short of 25, so that float rounding at the end of the drive can't keep the
  // loop going. Five seconds are about 300 frames, half the cap.
  while (panel.CachedTransform().Position().z < 25.0f - 1e-3f && driveFrames < 600) {
    level.Frame();
    ++driveFrames;
  }
  EXPECT_NEAR(driveFrames / 60.0f, 5.0f, 2.5f / 60.0f);
  // Half a second more would reveal a bus that drives on or a win recorded twice, which would
  // store 3.
  level.Frames(30);
  EXPECT_NEAR(panel.CachedTransform().Position().z, 25.0f, 1e-4f);
  EXPECT_EQ(StoredLevel(), 2) << "the win is recorded once";
}

TEST_F(Departure, AHideDuringTheDriveStopsTheBusAndTheNextShowPutsItBackWithTheDoorOpen) {
  // Kept across the restart to show that the pool hands back the same object, which could bring
  // its old position, door and smoke along.
  game::SeatPanel* panel = level.Panel();
  Win();
  // About two of these four seconds pass before the bus moves; the rest is for getting beyond z 5,
  // clearly mid-drive.
  ASSERT_TRUE(
      level.FramesUntil([&] { return panel->CachedTransform().Position().z > 5.0f; }, 60 * 4));
  level.Procedure().Restart();  // hides every entity and builds the (now stored) next level
  // Checked before another frame runs, so hiding itself must have ended the tween.
  EXPECT_FALSE(game::GameEntry::Tween().IsTweening(&panel->CachedTransform()))
      << "hidden, the bus stops";

  ASSERT_TRUE(level.FramesUntil(
      [&] { return level.Panel() != nullptr && level.SeatOn(4) != nullptr; }, 120));
  EXPECT_EQ(level.Panel(), panel) << "level 2 uses the same bus, from the pool";
  // Long enough for a surviving drive to push the bus visibly away from its starting place.
  level.Frames(30);
  ExpectNear(panel->CachedTransform().Position(), Vec3(-0.701f, 0.0f, 0.0f));
  ExpectEuler(Door(*panel), Vec3(0.0f, -90.0f, 0.0f));
  EXPECT_FALSE(Smoke(*panel).IsPlaying());
  EXPECT_FALSE(panel->IsExtraOpen());
}

}  // namespace
}  // namespace actors_test
