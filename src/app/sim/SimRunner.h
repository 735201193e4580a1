#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/sim/SimScript.h"
#include "platform/core/Clock.h"
#include "platform/core/Math.h"

namespace game {
class HeadlessSession;
}  // namespace game

namespace game::sim {

struct DragGesture;

/// What a run of the simulator is made from.
struct SimOptions {
  /// The folder holding Assets/.
  std::filesystem::path assetRoot;
  /// The settings file the game reads and writes (created when missing).
  std::filesystem::path settingsPath;
  /// The wall clock at launch; it stands still unless a script moves it.
  platform::LocalDateTime clock = platform::MakeLocalDateTime(2026, 1, 1, 12, 0, 0);
  /// Seconds per frame.
  float frameSeconds = 1.0f / 60.0f;
};

/// A script step that failed while the game ran: an `until` that timed out, an `expect`
/// that did not hold, or a command the game's state does not allow. what() names the line.
class SimFailure : public std::runtime_error {
 public:
  SimFailure(const ScriptLine& line, const std::string& message)
      : std::runtime_error("line " + std::to_string(line.line) + " (" + line.text +
                           "): " + message),
        m_Line(line.line) {}
  int Line() const { return m_Line; }

 private:
  int m_Line;
};

/// Runs a parsed script against the real game on the headless backend. The game starts
/// at the first command that needs it; `set` lines before it are written into the
/// settings file first. State lines go to `out`, one JSON object per line.
class SimRunner {
 public:
  SimRunner(SimOptions options, std::ostream& out);
  ~SimRunner();
  SimRunner(const SimRunner&) = delete;
  SimRunner& operator=(const SimRunner&) = delete;

  /// Runs every line in order; throws SimFailure at the first one that fails. The
  /// settings written before launch reach the file even when no line starts the game.
  void Run(const std::vector<ScriptLine>& script);

  /// The running game, or null before the first command that starts it.
  HeadlessSession* Session() const { return m_Session.get(); }
  /// The last state line printed, if any.
  const std::optional<nlohmann::ordered_json>& LastState() const { return m_LastState; }

 private:
  void Execute(const ScriptLine& line);
  HeadlessSession& Game(const ScriptLine& line);
  void WritePendingSettings(const ScriptLine* line);
  int FramesFor(double seconds) const;

  void Until(const ScriptLine& line, const UntilCommand& until);
  void Pointer(const ScriptLine& line, const PointerCommand& pointer);
  void Click(const ScriptLine& line, const ClickCommand& click);
  void Drag(const ScriptLine& line, const DragCommand& drag);
  /// Presses on the gesture's seat and moves the finger so that the seat reaches its goals
  /// in turn (a few corrections each at most); the finger stays down.
  void SteerSeat(const DragGesture& gesture);
  /// Presses the seat and moves the finger straight onto the last goal, whatever stops the
  /// seat on the way: a drop the game should refuse.
  void PushSeat(const DragGesture& gesture);
  void Expect(const ScriptLine& line, const ExpectCommand& expect) const;

  void PressAt(platform::Vec2 screen);
  void MoveTo(platform::Vec2 screen);
  void Release();
  /// Releases the held pointer, moves it and presses again, all queued for one frame.
  void ReleaseAndPressAt(platform::Vec2 screen);

  SimOptions m_Options;
  std::ostream& m_Out;
  std::vector<SetCommand> m_PendingSettings;
  bool m_SettingsWritten = false;
  std::unique_ptr<HeadlessSession> m_Session;
  int m_LaunchLine = 0;
  bool m_Pressed = false;
  std::optional<nlohmann::ordered_json> m_LastState;
};

/// Deep equality where numbers compare by value within a small tolerance (1e-6 relative),
/// so 20 equals 20.0 and 0.1 equals 0.1f read back.
bool SameJson(const nlohmann::ordered_json& actual, const nlohmann::ordered_json& expected);

}  // namespace game::sim
