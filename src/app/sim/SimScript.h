#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game::sim {

/// Seconds an `until` command waits when the script gives no `max`.
inline constexpr double kDefaultUntilSeconds = 30.0;
/// The reference screen the scripts' pointer coordinates are given in (origin top-left).
inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;

/// `frames N`
struct FramesCommand {
  int count = 0;
};
/// `seconds S`
struct SecondsCommand {
  double seconds = 0.0;
};
/// `until procedure NAME`, `until form NAME`, `until idle`, `until hint` (the HUD's hint
/// search has answered for the board as it stands), each with `[max SECONDS]`.
struct UntilCommand {
  enum class Kind { Procedure, Form, Idle, Hint };
  Kind kind = Kind::Idle;
  std::string name;  // the procedure class name or the UIFormId name; empty for idle
  int formId = 0;    // the UIFormId value for Kind::Form
  double maxSeconds = kDefaultUntilSeconds;
};
/// `press X Y`, `move X Y`, `release`, `tap X Y`, `repress X Y`: reference-screen pixels,
/// origin top-left. `repress` lets go of the held pointer and presses again at X Y, both
/// in one frame, as a fast finger does.
struct PointerCommand {
  enum class Kind { Press, Move, Release, Tap, Repress };
  Kind kind = Kind::Tap;
  float x = 0.0f;
  float y = 0.0f;
};
/// `click NAME`: a handler name (OnBtnStartClick) or an element path (MainForm/btnStart).
struct ClickCommand {
  std::string target;
  bool IsPath() const { return target.find('/') != std::string::npos; }
};
/// `drag SEAT_NUMBER AREA_INDEX [via AREA_INDEX ...]`: the finger goes through the via
/// areas in order, for a way round other seats. `drag guide`: the move the HUD's guiding
/// hand shows at that moment, along the way it shows.
struct DragCommand {
  int seatNumber = 0;
  int areaIndex = 0;
  std::vector<int> via;
  bool fromGuide = false;
  /// `drag SEAT AREA refused`: the finger goes straight onto the area and the seat must
  /// end where it stood.
  bool refused = false;
};
/// `clock +SECONDS` (or -SECONDS): moves the wall clock.
struct ClockCommand {
  double seconds = 0.0;
};
/// `set KEY VALUE`: a settings value written before the game starts.
struct SetCommand {
  using Value = std::variant<int, bool, float, std::string>;
  std::string key;
  Value value;
};
/// `state`
struct StateCommand {};
/// `expect JSON_POINTER VALUE`
// NOLINTNEXTLINE(bugprone-exception-escape): nlohmann::json's destructor may allocate
struct ExpectCommand {
  std::string pointer;
  nlohmann::ordered_json value;
};

using Command =
    std::variant<FramesCommand, SecondsCommand, UntilCommand, PointerCommand, ClickCommand,
                 DragCommand, ClockCommand, SetCommand, StateCommand, ExpectCommand>;

/// One command with the line it came from (1-based) and the line's text.
struct ScriptLine {
  int line = 0;
  std::string text;
  Command command;
};

/// A script that does not parse; what() names the line ("line 4: ...").
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message)
      : std::runtime_error("line " + std::to_string(line) + ": " + message), m_Line(line) {}
  int Line() const { return m_Line; }

 private:
  int m_Line;
};

/// Parses a whole script (blank lines and `#` comments skipped). Throws ScriptError at
/// the first line that is not a valid command, so nothing runs from a broken script.
std::vector<ScriptLine> ParseScript(std::string_view text);

/// Parses one line (without its newline); nullopt for a blank or comment line.
/// Throws ScriptError naming lineNumber.
std::optional<Command> ParseLine(std::string_view line, int lineNumber);

/// The UIFormId value of a form name ("WinForm" → 6), or nullopt.
std::optional<int> FormIdByName(std::string_view name);

/// How a settings value reads in messages ("true", "12", "0.5", "\"English\"").
std::string Describe(const SetCommand::Value& value);

}  // namespace game::sim
