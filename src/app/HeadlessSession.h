#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameApp.h"
#include "game/ui/FeedbackCues.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/engine/Haptics.h"
#include "platform/framework/sound/HeadlessAudioDevice.h"

namespace game {

/// The real game on the headless backend with a fixed time step and a wall clock that
/// stands still until moved: what the tests and the simulator run. It keeps the last
/// warning and error lines of the log, and the feedback cues played and the vibrations
/// asked for.
class HeadlessSession {
 public:
  struct Options {
    std::filesystem::path assetRoot;
    std::filesystem::path settingsPath;
    /// The wall clock's start.
    platform::LocalDateTime clock = platform::MakeLocalDateTime(2026, 1, 1, 12, 0, 0);
    /// Seconds per frame.
    float frameSeconds = 1.0f / 60.0f;
    std::optional<int> testLevelNum;
    platform::Language systemLanguage = platform::Language::English;
    int screenWidth = 1080;
    int screenHeight = 1920;
  };

  explicit HeadlessSession(Options options);
  ~HeadlessSession();

  GameApp& App() { return *m_App; }
  platform::HeadlessBackend& Backend() { return *m_Backend; }
  platform::ManualWallClock& Clock() { return *m_Clock; }
  platform::HeadlessAudioDevice& Audio() { return *m_Audio; }
  platform::RecordingHapticsDevice& Haptics() { return *m_Haptics; }
  /// The cues played since the last call, oldest first.
  std::vector<Cue> TakeCues();
  float FrameSeconds() const { return m_FrameSeconds; }

  /// Runs n frames.
  void Frames(int n);
  /// Runs frames until the condition holds (checked after each frame); false when it still
  /// does not after maxFrames, or when a blocking load error appeared.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames);
  /// Runs frames until the procedure of that name runs (false at once, logged, for a name
  /// that is none of the game's procedures).
  bool StepUntilProcedure(std::string_view procedureName, int maxFrames);
  /// The running procedure's name, or "".
  std::string Procedure() const { return std::string(m_App->CurrentProcedureName()); }
  /// The open forms' asset names, bottom to top per group, groups in order.
  std::vector<std::string> OpenFormAssets() const;
  /// The load error that stops the game, or "".
  std::string BlockingLoadError() const { return m_App->BlockingLoadError(); }

  /// The last warning and error lines of the log, oldest first.
  std::vector<std::string> RecentProblems(std::size_t count = 10) const;

 private:
  platform::CapturingLogSink m_Log;
  platform::HeadlessBackend* m_Backend = nullptr;
  platform::ManualWallClock* m_Clock = nullptr;
  platform::HeadlessAudioDevice* m_Audio = nullptr;
  platform::RecordingHapticsDevice* m_Haptics = nullptr;
  std::vector<Cue> m_Cues;
  std::unique_ptr<GameApp> m_App;
  float m_FrameSeconds;
};

}  // namespace game
