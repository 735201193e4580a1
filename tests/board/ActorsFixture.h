/*
 * Drives a headless game through a level so that board tests can act by pointer and then read the
 * state of the actors. The fixture owns the app, while its helpers and EventCounter reach the
 * running game through the static accessors of GameEntry, so a counter needs a living fixture.
 * Game time moves on through Frame: a gesture queues its input on the backend first and then runs
 * a frame. A test checks Ready, then alternates gestures with FramesUntil or Settle and looks up
 * actors by type or slot.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "game/actors/Customer.h"
#include "game/actors/CustomerCtrl.h"
#include "game/actors/Seat.h"
#include "game/actors/SeatPanel.h"
#include "game/entry/GameEntry.h"
#include "game/flow/ProcedureChangeScene.h"
#include "game/flow/ProcedureGame.h"
#include "game/level/LevelComponent.h"
#include "game/progress/Constant.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/framework/entity/EntityManager.h"
#include "platform/framework/event/EventBus.h"
#include "platform/framework/procedure/ProcedureManager.h"
#include "platform/framework/settings/Settings.h"
#include "platform/framework/sound/HeadlessAudioDevice.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Camera.h"
#include "support/AssetsWithLevels.h"
#include "support/RepoPaths.h"

namespace actors_test {

using platform::Vec2;
using platform::Vec3;

// The tolerance bounds the straight-line distance between the points, not each coordinate by
// itself.
inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance)
      << "at (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

/// Counts the deliveries of one event while it lives (create it after the fixture).
class EventCounter : public platform::Object {
 public:
  // The bus gets a raw this, so the counter must go before the fixture does; declaring it later in
  // the same scope ensures that.
  explicit EventCounter(int eventId) : m_EventId(eventId) {
    game::GameEntry::Event().Subscribe<&EventCounter::On>(m_EventId, this);
  }
  ~EventCounter() override {
    game::GameEntry::Event().Unsubscribe<&EventCounter::On>(m_EventId, this);
  }
  // A copy would never have subscribed, yet its destructor would unsubscribe.
  EventCounter(const EventCounter&) = delete;
  EventCounter& operator=(const EventCounter&) = delete;

  int count = 0;
  // Not owned, and it may outlive the sender: compare it, don't dereference it later.
  platform::Object* lastSender = nullptr;

 private:
  void On(platform::Object* sender, const platform::GameEventArgs&) {
    ++count;
    lastSender = sender;
  }
  int m_EventId;
};

/// The real game, headless on the shipped assets but the test catalogue (whose boards the
/// tests know by heart), played into a level: it runs fixed 1/60 s frames to the menu,
/// starts the game and waits until the bus, its seats, the queue controller and every
/// passenger are in place.
class LevelFixture {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // A failed start records a test failure and returns early with m_Ready still false. The test
  // body runs regardless, so each test has to assert Ready() before it touches the level.
  explicit LevelFixture(int levelNum = 1, const std::filesystem::path& assetRoot =
                                              test_support::TestLevels().Root()) {
    platform::Log::SetConsoleEnabled(false);
    game::GameAppOptions options;
    options.assetRoot = assetRoot;
    // The win of a level is written to the settings, so each fixture keeps its own file and starts
    // without another's progress.
    options.settingsPath = m_Dir.Path() / "settings.json";
    options.audioDevice = std::make_unique<platform::HeadlessAudioDevice>();
    auto backend = std::make_unique<platform::HeadlessBackend>();
    // Taken before the move below, which leaves the local pointer empty.
    m_Backend = backend.get();
    options.backend = std::move(backend);
    m_App = std::make_unique<game::GameApp>(std::move(options));

    // 600 frames of 1/60 s allow 10 seconds of game time.
    if (!FramesUntil([&] { return m_App->CurrentProcedureName() == "ProcedureMain"; }, 600)) {
      ADD_FAILURE() << "the game did not reach the menu: " << m_App->BlockingLoadError();
      return;
    }
    // Must be set before StartGame; LevelIsInPlace reads the same setting to know which design to
    // compare with.
    game::GameEntry::Setting().SetInt(game::Constant::Setting::CurrentLevelNum, levelNum);
    game::GameEntry::Procedure().GetProcedure<game::ProcedureMain>()->StartGame(nullptr);
    if (!FramesUntil([&] { return m_App->CurrentProcedureName() == "ProcedureGame"; }, 600)) {
      ADD_FAILURE() << "the game did not enter the level: " << m_App->BlockingLoadError();
      return;
    }
    m_Ready = FramesUntil([&] { return LevelIsInPlace(); }, 120);
    if (!m_Ready) ADD_FAILURE() << "the level's entities did not all appear";
  }

  ~LevelFixture() {
    // Ends the app while console logging is still off, so its shutdown stays quiet too.
    m_App.reset();
    platform::Log::SetConsoleEnabled(true);
  }

  bool Ready() const { return m_Ready; }
  game::GameApp& App() { return *m_App; }
  platform::HeadlessBackend& Backend() { return *m_Backend; }
  platform::CapturingLogSink& Log() { return m_Log; }
  game::ProcedureGame& Procedure() {
    return *game::GameEntry::Procedure().GetProcedure<game::ProcedureGame>();
  }

  void Frame(float seconds = kFrame) { m_App->Tick(seconds); }
  void Frames(int count, float seconds = kFrame) {
    for (int i = 0; i < count; ++i) Frame(seconds);
  }
  /// Runs frames until the condition holds (checked after each); false after maxFrames.
  bool FramesUntil(const std::function<bool()>& condition, int maxFrames, float seconds = kFrame) {
    // At least one frame runs even if the condition already holds; with maxFrames 0 the condition
    // is never checked.
    for (int i = 0; i < maxFrames; ++i) {
      Frame(seconds);
      if (condition()) return true;
    }
    return false;
  }

  template <typename T>
  std::vector<T*> Shown() const {
    std::vector<T*> found;
    // The cast also accepts classes derived from T. The pointers are borrowed from the entity
    // manager, so fetch them again once entities may have gone.
    for (platform::EntityLogic* logic : game::GameEntry::Entity().GetAllLoadedEntities())
      if (auto* typed = dynamic_cast<T*>(logic)) found.push_back(typed);
    return found;
  }
  game::SeatPanel* Panel() const {
    auto panels = Shown<game::SeatPanel>();
    return panels.empty() ? nullptr : panels.front();
  }
  game::CustomerCtrl* Queues() const {
    auto queues = Shown<game::CustomerCtrl>();
    return queues.empty() ? nullptr : queues.front();
  }
  /// The seat standing on slot seatNumber, or null.
  game::Seat* SeatOn(int seatNumber) const {
    for (game::Seat* seat : Shown<game::Seat>())
      if (seat->GetSeatData() && seat->GetSeatData()->SeatNumber() == seatNumber) return seat;
    return nullptr;
  }

  /// Screen pixels of a world point through the main camera.
  Vec2 ScreenOf(const Vec3& world) const {
    auto& engine = game::GameEntry::Engine();
    // Needs a main camera in the world, so call it only once the scene is up.
    const platform::Camera* camera = platform::Camera::Main(engine.GetWorld());
    return Vec2(camera->WorldToScreenPoint(world, engine.GetScreen()));
  }

  /// Pointer steps of one frame each.
  void Press(const Vec3& world) {
    m_Backend->QueuePointerMove(ScreenOf(world));
    m_Backend->QueueButton(0, true);
    Frame();
  }
  void PointTo(const Vec3& world) {
    m_Backend->QueuePointerMove(ScreenOf(world));
    Frame();
  }
  void Release() {
    m_Backend->QueueButton(0, false);
    Frame();
  }
  /// Press and release in consecutive frames.
  void Tap(const Vec3& world) {
    Press(world);
    Release();
  }
  /// Runs frames until no passenger walks and the play gate is open.
  bool Settle(int maxFrames = 600) {
    // Queued events count as unsettled because handling one may start another walk. After a win
    // the gate stays closed, so this uses up maxFrames and returns false.
    return FramesUntil(
        [&] {
          for (const game::Customer* customer : Shown<game::Customer>())
            if (customer->IsWalking()) return false;
          return Procedure().IsPlay() && game::GameEntry::Event().QueuedCount() == 0;
        },
        maxFrames);
  }

  /// Presses on from, moves the pointer to to in steps over moveFrames frames, holds it
  /// there for holdFrames, and releases.
  void Drag(const Vec3& from, const Vec3& to, int moveFrames = 30, int holdFrames = 30) {
    // Both ends are projected before the press, so the pointer follows a straight line on the
    // screen whatever the drag changes.
    const Vec2 start = ScreenOf(from);
    const Vec2 end = ScreenOf(to);
    m_Backend->QueuePointerMove(start);
    m_Backend->QueueButton(0, true);
    Frame();
    // Counting from 1 makes the last step land exactly on the end: with 30 frames the fractions
    // run from 1/30 to 30/30. The defaults take 62 frames in all: press, 30 moves, 30 held,
    // release. With moveFrames 0 the pointer never leaves the start.
    for (int i = 1; i <= moveFrames; ++i) {
      m_Backend->QueuePointerMove(
          start + (end - start) * (static_cast<float>(i) / static_cast<float>(moveFrames)));
      Frame();
    }
    Frames(holdFrames);
    m_Backend->QueueButton(0, false);
    Frame();
  }

 private:
  bool LevelIsInPlace() const {
    const game::SeatPanel* panel = Panel();
    const game::CustomerCtrl* queues = Queues();
    if (!panel || !queues || !panel->GetSeatPanelData()) return false;
    const auto& design = *game::GameEntry::Level().FindLevel(
        game::GameEntry::Setting().GetInt(game::Constant::Setting::CurrentLevelNum, 1));
    // Sizes are compared with the level's design, so a half-filled queue does not pass: two
    // passengers in the first list need a first queue of two. The bus must also be empty, so no
    // start-up event is left for the test's first frame.
    return panel->SeatDataList().size() == design.seatData.size() &&
           queues->CustomerQueue1().size() == design.customerSiralistesi.size() &&
           queues->CustomerQueue2().size() == design.customerSiralistesi2.size() &&
           game::GameEntry::Event().QueuedCount() == 0;
  }

  // Members are destroyed in reverse order, so the directory holding the settings file outlives
  // the app.
  test_support::TempDir m_Dir;
  platform::CapturingLogSink m_Log;
  // Borrowed from the backend handed to the app; not to be used after m_App is reset.
  platform::HeadlessBackend* m_Backend = nullptr;
  std::unique_ptr<game::GameApp> m_App;
  bool m_Ready = false;
};

}  // namespace actors_test
