/*
 * Turns script text into typed commands without running any of them, so a misspelt command,
 * procedure, form or settings key is reported before the game is touched. ParseScript cuts the
 * text into lines, and each goes through ParseLine, which strips the comment and hands the rest to
 * a fresh LineParser. The parser pulls tokens from left to right out of one shared read position,
 * so the order of its reads is the grammar of each command. A bad line throws ScriptError with its
 * number, and since nothing here catches it, the first bad line ends the whole parse.
 */
#include "app/sim/SimScript.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "game/progress/Constant.h"
#include "game/ui/GuidanceTopics.h"
#include "game/ui/UIIds.h"
#include "platform/scene/JsonText.h"

namespace game::sim {

namespace {

// An expected value deeper than this is refused: comparing and quoting a value recurse.
constexpr int kMaxExpectDepth = 32;

// Until checks procedure names against this list, so a procedure missing here cannot be waited for
// in a script.
constexpr std::array kProcedures = {
    "ProcedureLaunch",      "ProcedureSplash", "ProcedureCheckVersion", "ProcedurePreload",
    "ProcedureChangeScene", "ProcedureMain",   "ProcedureGame"};

// Picks how Set converts the value token: which spellings it accepts and which alternative of the
// command's value it fills.
enum class KeyType { Int, Bool, Float, Text };

struct KnownKey {
  std::string_view key;
  KeyType type;
};

// The settings the game reads, with the type it reads them as.
constexpr std::array<KnownKey, 15> kKnownKeys = {{
    {Constant::Setting::CurrentLevelNum, KeyType::Int},
    {Constant::Setting::Coin, KeyType::Int},
    {Constant::Setting::Heart, KeyType::Int},
    {Constant::Setting::NextHeartTime, KeyType::Text},
    {Constant::Setting::Language, KeyType::Text},
    {Constant::Setting::QualityLevel, KeyType::Int},
    {Constant::Setting::MusicMuted, KeyType::Bool},
    {Constant::Setting::MusicVolume, KeyType::Float},
    {Constant::Setting::SoundMuted, KeyType::Bool},
    {Constant::Setting::SoundVolume, KeyType::Float},
    {Constant::Setting::UISoundMuted, KeyType::Bool},
    {Constant::Setting::UISoundVolume, KeyType::Float},
    {Constant::Setting::HapticsMuted, KeyType::Bool},
    {Constant::Setting::AutoHintOff, KeyType::Bool},
    {Constant::Setting::PendingReward, KeyType::Int},
}};

// Carriage return counts as blank, so a script with CRLF line ends parses like one with LF.
// Newline is absent because ParseScript has already split the text there.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

/// The line without its comment: everything from the first `#` outside a quoted string.
std::string_view StripComment(std::string_view line) {
  bool inQuote = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (inQuote) {
      // Skips the escaped character, so the `\"` in `"a\"#b"` does not close the text and its `#`
      // is kept. A backslash at the very end moves i past the size, which simply ends the loop.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inQuote = false;
    } else if (c == '"') {
      inQuote = true;
    } else if (c == '#') {
      return line.substr(0, i);
    }
  }
  // A line whose quote never closes is returned whole, `#` included; when that quote starts a
  // token, Tokens::Quoted then reports it.
  return line;
}

// The quoted flag outlives the removal of the quotes, so callers can refuse a quoted text where
// they want a keyword or a number.
struct Token {
  std::string text;  // unquoted text
  bool quoted = false;
};

/// Reads the line token by token: words split at blanks, or double-quoted strings with
/// JSON escapes.
class Tokens {
 public:
  Tokens(std::string_view line, int lineNumber) : m_Line(line), m_LineNumber(lineNumber) {}

  bool AtEnd() {
    SkipSpace();
    return m_Pos >= m_Line.size();
  }

  // Gives the next token, or nullopt at the end of the line. Only a quote at the start of a token
  // opens a quoted text; inside a word it is an ordinary character, so `ab"c` is one word.
  std::optional<Token> Next() {
    SkipSpace();
    if (m_Pos >= m_Line.size()) return std::nullopt;
    if (m_Line[m_Pos] == '"') return Quoted();
    const std::size_t begin = m_Pos;
    while (m_Pos < m_Line.size() && !IsSpace(m_Line[m_Pos])) ++m_Pos;
    return Token{std::string(m_Line.substr(begin, m_Pos - begin)), false};
  }

  /// True when the next token is this unquoted word (nothing is consumed).
  bool PeekIs(std::string_view word) {
    // Next moves m_Pos, so the position is saved and put back. A malformed quoted text ahead still
    // throws from here.
    const std::size_t at = m_Pos;
    const std::optional<Token> next = Next();
    m_Pos = at;
    return next && !next->quoted && next->text == word;
  }

  /// The rest of the line, trimmed.
  std::string_view Rest() {
    // Hands over the raw text with its quotes still on, because Expect passes it to the JSON
    // parser, where `"20"` and `20` differ. It also moves to the end, so nothing is left for Next.
    SkipSpace();
    std::string_view rest = m_Line.substr(m_Pos);
    while (!rest.empty() && IsSpace(rest.back())) rest.remove_suffix(1);
    m_Pos = m_Line.size();
    return rest;
  }

 private:
  void SkipSpace() {
    while (m_Pos < m_Line.size() && IsSpace(m_Line[m_Pos])) ++m_Pos;
  }

  Token Quoted() {
    // begin stays on the opening quote, since the JSON parser needs both quotes to read the text
    // as a string.
    const std::size_t begin = m_Pos++;
    while (m_Pos < m_Line.size() && m_Line[m_Pos] != '"') {
      // Steps over the backslash here and the escaped character below, so `\"` does not end the
      // scan. With a backslash last on the line m_Pos ends one past the size, which is why the
      // check after the loop uses >=.
      if (m_Line[m_Pos] == '\\') ++m_Pos;
      ++m_Pos;
    }
    if (m_Pos >= m_Line.size()) throw ScriptError(m_LineNumber, "a quoted text is not closed");
    ++m_Pos;
    // Without this, `"a"b` would silently split into two tokens.
    if (m_Pos < m_Line.size() && !IsSpace(m_Line[m_Pos]))
      throw ScriptError(m_LineNumber, "a blank must follow a quoted text");
    const std::string_view raw = m_Line.substr(begin, m_Pos - begin);
    try {
      return Token{nlohmann::json::parse(raw).get<std::string>(), true};
    } catch (const nlohmann::json::exception&) {
      throw ScriptError(m_LineNumber, fmt::format("{0} is not a valid quoted text", raw));
    }
  }

  std::string_view m_Line;
  int m_LineNumber;
  std::size_t m_Pos = 0;
};

// Succeeds only when the whole text is a number: `12x` stops before the end, a lone `+` leaves
// nothing to read, and a value too big for long long sets ec; each gives nullopt. The leading plus
// is skipped by hand because from_chars does not accept one.
std::optional<long long> ToInteger(std::string_view text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const char* begin = text.data();
  if (begin != end && *begin == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  return value;
}

// Works like ToInteger but also takes fractions and exponents, so `1e3` is 1000. from_chars reads
// `inf` and `nan` as well; the isfinite test refuses them, so later range checks never meet a NaN.
std::optional<double> ToNumber(std::string_view text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const char* begin = text.data();
  if (begin != end && *begin == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
  if (ec != std::errc() || ptr != end || begin == end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Parses one line and is then spent, because its tokens are consumed as it goes. Helpers report
// errors through Fail, which adds the line number.
class LineParser {
 public:
  LineParser(std::string_view line, int lineNumber)
      : m_Tokens(line, lineNumber), m_Line(lineNumber) {}

  std::optional<Command> Parse() {
    const std::optional<Token> word = m_Tokens.Next();
    // A blank line, or one holding only a comment, is no error and yields no command.
    if (!word) return std::nullopt;
    if (word->quoted) Fail(fmt::format("\"{0}\" is not a command", word->text));
    // Kept in a member because Required names the command when an argument is missing.
    m_Command = word->text;
    const std::string& c = m_Command;
    Command command;
    if (c == "frames") {
      command = FramesCommand{Int("a frame count", 0)};
    } else if (c == "seconds") {
      command = SecondsCommand{Number("seconds", 0.0)};
    } else if (c == "until") {
      command = Until();
    } else if (c == "press" || c == "move" || c == "tap" || c == "repress") {
      PointerCommand pointer;
      pointer.kind = c == "press"     ? PointerCommand::Kind::Press
                     : c == "move"    ? PointerCommand::Kind::Move
                     : c == "repress" ? PointerCommand::Kind::Repress
                                      : PointerCommand::Kind::Tap;
      // X must be read before Y in a statement of its own: each call consumes the next token, so
      // swapping the two would swap the coordinates.
      pointer.x = static_cast<float>(Coordinate("X", kReferenceWidth));
      pointer.y = static_cast<float>(Coordinate("Y", kReferenceHeight));
      command = pointer;
    } else if (c == "release") {
      command = PointerCommand{PointerCommand::Kind::Release, 0.0f, 0.0f};
    } else if (c == "click") {
      command = Click();
    } else if (c == "drag") {
      command = Drag();
    } else if (c == "clock") {
      command = Clock();
    } else if (c == "set") {
      command = Set();
    } else if (c == "state") {
      command = StateCommand{};
    } else if (c == "expect") {
      // Returns past the check for leftover tokens, since Expect takes the rest of the line as its
      // value.
      return Expect();
    } else {
      Fail(
          fmt::format("unknown command '{0}' (commands: frames, seconds, until, press, move, "
                      "release, tap, repress, click, drag, clock, set, state, expect)",
                      c));
    }
    // Refuses surplus tokens for the other commands, so `frames 10 5` is an error instead of
    // running 10 frames.
    if (!m_Tokens.AtEnd()) Fail(fmt::format("'{0}' has more arguments than it takes", c));
    return command;
  }

 private:
  // Being noreturn lets callers go on as if the check held: Required dereferences its token right
  // after the test, and a switch case may end in Fail without a break.
  [[noreturn]] void Fail(const std::string& message) const { throw ScriptError(m_Line, message); }

  Token Required(std::string_view what) {
    std::optional<Token> token = m_Tokens.Next();
    if (!token) Fail(fmt::format("'{0}' needs {1}", m_Command, what));
    return *token;
  }

  // Reads a long long first and then checks the range, so 3000000000 is reported as out of range,
  // not as a malformed number. The minimum itself is allowed; a quoted number is not.
  int Int(std::string_view what, long long minimum) {
    const Token token = Required(what);
    const std::optional<long long> value = ToInteger(token.text);
    if (!value || token.quoted)
      Fail(fmt::format("'{0}' is not a whole number ({1})", token.text, what));
    if (*value < minimum || *value > std::numeric_limits<int>::max())
      Fail(fmt::format("{0} {1} is out of range", what, token.text));
    return static_cast<int>(*value);
  }

  // The minimum is inclusive, so `seconds 0` passes; a caller that needs more than zero must check
  // for itself, as Until does.
  double Number(std::string_view what, double minimum) {
    const Token token = Required(what);
    const std::optional<double> value = ToNumber(token.text);
    if (!value || token.quoted) Fail(fmt::format("'{0}' is not a number ({1})", token.text, what));
    if (*value < minimum) Fail(fmt::format("{0} {1} is below {2}", what, token.text, minimum));
    return *value;
  }

  // Both edges are inclusive: 0 and the limit itself are accepted.
  double Coordinate(std::string_view axis, float limit) {
    const double value = Number(fmt::format("the {0} pixel", axis), 0.0);
    if (value > limit)
      Fail(fmt::format("{0} {1} lies off the {2} x {3} screen", axis, value, kReferenceWidth,
                       kReferenceHeight));
    return value;
  }

  // Reads what to wait for, then an optional `max SECONDS`. Without it, maxSeconds keeps the
  // default that UntilCommand gives it. Procedure and form names are checked at once, so a typo
  // fails here and not as a timeout during the run.
  UntilCommand Until() {
    UntilCommand until;
    const Token what = Required("procedure NAME, form NAME or idle");
    if (what.text == "procedure") {
      until.kind = UntilCommand::Kind::Procedure;
      until.name = Required("a procedure name").text;
      bool known = false;
      for (const char* name : kProcedures) known = known || until.name == name;
      if (!known) Fail(fmt::format("'{0}' is not a procedure of the game", until.name));
    } else if (what.text == "form") {
      until.kind = UntilCommand::Kind::Form;
      until.name = Required("a form name").text;
      const std::optional<int> id = FormIdByName(until.name);
      if (!id) Fail(fmt::format("'{0}' is not a UIFormId name", until.name));
      until.formId = *id;
    } else if (what.text == "idle") {
      until.kind = UntilCommand::Kind::Idle;
    } else if (what.text == "hint") {
      until.kind = UntilCommand::Kind::Hint;
    } else {
      Fail(fmt::format("'until {0}': expected procedure, form, idle or hint", what.text));
    }
    if (std::optional<Token> max = m_Tokens.Next()) {
      if (max->text != "max" || max->quoted)
        Fail(fmt::format("'{0}': expected 'max SECONDS'", max->text));
      until.maxSeconds = Number("the most seconds to wait", 0.0);
      if (until.maxSeconds <= 0.0) Fail("the most seconds to wait must be above 0");
    }
    return until;
  }

  // For a path, the part before the first slash must name a form, and no segment may be empty, so
  // a trailing slash or `//` is refused. The segments after the form, and plain handler names, are
  // not looked up here.
  ClickCommand Click() {
    ClickCommand click{Required("a handler name or an element path").text};
    if (click.IsPath()) {
      const std::string form = click.target.substr(0, click.target.find('/'));
      if (!FormIdByName(form))
        Fail(fmt::format("'{0}' is not a UIFormId name (in '{1}')", form, click.target));
      if (click.target.back() == '/' || click.target.find("//") != std::string::npos)
        Fail(fmt::format("'{0}' has an empty path segment", click.target));
    }
    return click;
  }

  // Accepts three shapes: `guide` alone, a seat and an area with an optional `via` list, or a seat
  // and an area followed by `refused`. `drag 3 1 via 2 4` gives seat 3, area 1 and via {2, 4}.
  DragCommand Drag() {
    DragCommand drag;
    // Peeks first, because a token that is not `guide` must stay unread for the seat number below.
    if (m_Tokens.PeekIs("guide")) {
      m_Tokens.Next();
      drag.fromGuide = true;
      if (!m_Tokens.AtEnd()) Fail("'drag guide' takes nothing after it");
      return drag;
    }
    drag.seatNumber = Int("a seat number", 0);
    drag.areaIndex = Int("a seat area index", 0);
    if (std::optional<Token> keyword = m_Tokens.Next()) {
      if (!keyword->quoted && keyword->text == "refused") {
        drag.refused = true;
        if (!m_Tokens.AtEnd()) Fail("'drag SEAT_NUMBER AREA_INDEX refused' takes nothing after it");
        return drag;
      }
      if (keyword->quoted || keyword->text != "via")
        Fail(
            fmt::format("'{0}' is not 'via' or 'refused' (drag SEAT_NUMBER AREA_INDEX [via "
                        "AREA_INDEX ...] or drag SEAT_NUMBER AREA_INDEX refused)",
                        keyword->text));
      // The body runs before the end is tested, so `via` with nothing after it fails in Int
      // instead of giving an empty list.
      do drag.via.push_back(Int("a seat area index after via", 0));
      while (!m_Tokens.AtEnd());
    }
    return drag;
  }

  // The sign is compulsory because the value is a change and not a time of day: `clock 60` is
  // refused, while `+1800` gives 1800 and `-60` gives -60.
  ClockCommand Clock() {
    const Token token = Required("+SECONDS or -SECONDS");
    if (token.quoted || token.text.empty() || (token.text[0] != '+' && token.text[0] != '-'))
      Fail(fmt::format("'clock {0}': give the change with its sign, such as +1800 or -60",
                       token.text));
    const std::optional<double> value = ToNumber(token.text);
    if (!value) Fail(fmt::format("'{0}' is not a number of seconds", token.text));
    return ClockCommand{*value};
  }

  // Finds the key first, since its type decides how the value is read. An unknown key fails with a
  // list of the accepted ones, built from the same two sources as the lookup.
  SetCommand Set() {
    SetCommand set;
    set.key = Required("a settings key").text;
    const KnownKey* known = nullptr;
    for (const KnownKey& entry : kKnownKeys)
      if (entry.key == set.key) known = &entry;
    // The guide's seen marks, one a topic, are whole numbers too.
    static constexpr KnownKey kGuideMark{"", KeyType::Int};
    for (const GuideTopicInfo& topic : GuideTopics())
      if (topic.settingKey == set.key) known = &kGuideMark;
    if (!known) {
      std::string keys;
      for (const KnownKey& entry : kKnownKeys)
        keys += fmt::format("{0}{1}", keys.empty() ? "" : ", ", entry.key);
      for (const GuideTopicInfo& topic : GuideTopics())
        keys += fmt::format(", {0}", topic.settingKey);
      Fail(fmt::format("'{0}' is not a settings key of the game (keys: {1})", set.key, keys));
    }
    const Token value = Required("a value");
    if (!m_Tokens.AtEnd()) Fail("'set' takes one value; quote a text that holds blanks");
    const std::string& text = value.text;
    // Quoting matters by type: a quoted 5 is kept as text for a Text key but refused for Int and
    // Float. Bool also takes 1 and 0 and stores them as true and false.
    switch (known->type) {
      case KeyType::Text:
        set.value = text;
        break;
      case KeyType::Bool:
        if (text == "true" || text == "1")
          set.value = true;
        else if (text == "false" || text == "0")
          set.value = false;
        else
          Fail(fmt::format("{0} takes true or false, not '{1}'", set.key, text));
        break;
      case KeyType::Int: {
        const std::optional<long long> number = value.quoted ? std::nullopt : ToInteger(text);
        // ToInteger works in long long, so the int limits are tested before the cast; otherwise a
        // large value would be stored as a different number.
        if (!number || *number < std::numeric_limits<int>::min() ||
            *number > std::numeric_limits<int>::max())
          Fail(fmt::format("{0} takes a whole number, not '{1}'", set.key, text));
        set.value = static_cast<int>(*number);
        break;
      }
      case KeyType::Float: {
        const std::optional<double> number = value.quoted ? std::nullopt : ToNumber(text);
        if (!number) Fail(fmt::format("{0} takes a number, not '{1}'", set.key, text));
        set.value = static_cast<float>(*number);
        break;
      }
    }
    return set;
  }

  // Reads a pointer and then the rest of the line as JSON, so objects and texts may hold blanks.
  // Text that is not JSON falls back to a plain string if it is one bare word that does not look
  // like a number.
  Command Expect() {
    ExpectCommand expect;
    const Token pointer = Required("a JSON pointer such as /coins");
    expect.pointer = pointer.text;
    try {
      (void)nlohmann::json::json_pointer(expect.pointer);
    } catch (const nlohmann::json::exception&) {
      Fail(fmt::format("'{0}' is not a JSON pointer (it starts with / as in /forms/0/name)",
                       expect.pointer));
    }
    // An empty pointer is valid JSON Pointer syntax and means the whole document, so the parse
    // above lets it through and it is refused here.
    if (expect.pointer.empty()) Fail("give a JSON pointer below the root, such as /coins");
    const std::string_view rest = m_Tokens.Rest();
    if (rest.empty()) Fail(fmt::format("'expect {0}' needs the value it expects", expect.pointer));
    switch (platform::ParseJsonWithinDepth(rest, kMaxExpectDepth, expect.value)) {
      case platform::JsonParseResult::Parsed:
        return expect;
      case platform::JsonParseResult::TooDeep:
        Fail(fmt::format("the value expected at {0} nests deeper than {1} levels", expect.pointer,
                         kMaxExpectDepth));
      case platform::JsonParseResult::NotJson:
        break;
    }
    // A single bare word stands for a text: `expect /procedure ProcedureMain`.
    const bool bareWord = rest.find_first_of(" \t\"[]{},") == std::string_view::npos;
    const char first = rest.front();
    // Words such as `007` or `+5` are not valid JSON numbers. Taking them as text would make the
    // comparison fail later for no visible reason, so they are refused here.
    const bool looksNumeric =
        (first >= '0' && first <= '9') || first == '-' || first == '+' || first == '.';
    if (!bareWord || looksNumeric) Fail(fmt::format("'{0}' is not a JSON value", rest));
    expect.value = std::string(rest);
    return expect;
  }

  Tokens m_Tokens;
  int m_Line;
  std::string m_Command;
};

}  // namespace

std::optional<Command> ParseLine(std::string_view line, int lineNumber) {
  return LineParser(StripComment(line), lineNumber).Parse();
}

// Keeps only lines that hold a command, but counts every line, so the stored numbers match the
// script as an editor shows it.
std::vector<ScriptLine> ParseScript(std::string_view text) {
  std::vector<ScriptLine> lines;
  int lineNumber = 0;
  std::size_t pos = 0;
  // The <= lets a text that ends in a newline give one last empty line, which yields no command.
  while (pos <= text.size()) {
    const std::size_t newline = text.find('\n', pos);
    const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
    const std::string_view line = text.substr(pos, end - pos);
    ++lineNumber;
    if (std::optional<Command> command = ParseLine(line, lineNumber)) {
      // This trimmed text without its comment is what SimFailure quotes when the step fails.
      std::string_view shown = StripComment(line);
      while (!shown.empty() && IsSpace(shown.back())) shown.remove_suffix(1);
      while (!shown.empty() && IsSpace(shown.front())) shown.remove_prefix(1);
      lines.push_back(ScriptLine{lineNumber, std::string(shown), std::move(*command)});
    }
    // Must leave before pos is advanced: npos + 1 wraps to 0 and would start the script over
    // without end.
    if (newline == std::string_view::npos) break;
    pos = newline + 1;
  }
  return lines;
}

// Tries each id from 1 up to HellTipsForm and compares names exactly, case included. The bound is
// that enumerator, so a form numbered above it is not found until the bound is moved.
std::optional<int> FormIdByName(std::string_view name) {
  for (int id = 1; id <= static_cast<int>(UIFormId::HellTipsForm); ++id)
    if (name == ToName(static_cast<UIFormId>(id))) return id;
  return std::nullopt;
}

// Texts come back in JSON quotes and numbers bare, so a message tells the text "5" from the number
// 5.
std::string Describe(const SetCommand::Value& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>)
          return v ? "true" : "false";
        else if constexpr (std::is_same_v<T, std::string>)
          // A script's bare text may hold any bytes; a message shows broken UTF-8 as U+FFFD
          // instead of throwing.
          return nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        else
          return fmt::format("{0}", v);
      },
      value);
}

}  // namespace game::sim
