/*
 * Reads levels from their text source into LevelDesign records, and writes such records back as
 * source text or as JSON. The reader goes through the text line by line, gathering one level's
 * values until the next 'level' line or the end of the text closes it; only then is the board
 * checked against its layout, since the 'layout' line may come after the board. Mistakes are
 * collected as messages with line numbers, and reading goes on after them. Reader and writer share
 * the cell codes, the right-to-left column order and the layout key offset, so a change to one of
 * these belongs in both.
 */
#include "levels/LevelSource.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace game::levels {
namespace {

// The position is the stored levelDifficulty, so "hard" is 1; reordering the names would change
// the meaning of existing data.
constexpr std::string_view kModes[] = {"normal", "hard", "superhard"};

// The tokens are views into the line's characters, so the text behind the line must outlive them.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    tokens.push_back(line.substr(i, j - i));
    i = j;
  }
  return tokens;
}

// The line without its comment: '#' at the start or after a space, except inside a board
// row, where "##" is a cell.
std::string_view StripComment(std::string_view line, bool boardRow) {
  // "time 60 # note" is cut before the '#', while "a#b" stays whole because no space comes before
  // the '#'. In a board row ".. ## s1 # note" keeps its "##" and loses only the note.
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '#') continue;
    if (i > 0 && line[i - 1] != ' ' && line[i - 1] != '\t') continue;
    if (boardRow && i + 1 < line.size() && line[i + 1] == '#') {
      ++i;
      continue;
    }
    return line.substr(0, i);
  }
  return line;
}

std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole token must be used up, so "12x", an empty token and a value too large for int all
  // give nullopt. A minus sign is accepted, which is why callers check the range themselves.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Works as a small state machine: m_Open says a level is being gathered, m_InBoard that indented
// lines are board rows. It keeps references and a view to what it is given, so those must outlive
// it.
class SourceReader {
 public:
  SourceReader(const std::map<int, DRSeatPanel>& layouts, std::string_view label, LevelSource& out)
      : m_Layouts(layouts), m_Label(label), m_Out(out) {}

  void Read(std::string_view text) {
    std::size_t begin = 0;
    int lineNumber = 0;
    while (begin <= text.size()) {
      std::size_t end = text.find('\n', begin);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(begin, end - begin);
      // Lets files with CRLF line ends read the same as those with LF.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++lineNumber;
      Line(lineNumber, line);
      if (end == text.size()) break;
      begin = end + 1;
    }
    // The last level has no 'level' line after it to close it.
    Finish();
  }

 private:
  void Problem(int line, const std::string& message) {
    m_Out.problems.push_back(fmt::format("{} line {}: {}", m_Label, line, message));
  }

  void Line(int number, std::string_view raw) {
    const bool indented = !raw.empty() && (raw.front() == ' ' || raw.front() == '\t');
    // "##" counts as a cell only on an indented line inside a board; elsewhere it starts a
    // comment.
    const std::vector<std::string_view> tokens = Tokens(StripComment(raw, m_InBoard && indented));
    if (tokens.empty()) {
      // A blank line, or one with only a comment, ends the board, so an indented row after it is
      // taken for a key and reported as unknown.
      m_InBoard = false;
      return;
    }
    if (m_InBoard && indented) {
      // Rows are kept with their line numbers so that ReadBoard can still point at the right line
      // when the level is closed.
      m_Board.push_back({number, std::vector<std::string>(tokens.begin(), tokens.end())});
      return;
    }
    m_InBoard = false;
    const std::string_view key = tokens[0];
    if (key == "level") {
      // Closes the previous level before the number is checked. After a malformed 'level' line no
      // level is open, so the lines below it are reported rather than added to the level before.
      Finish();
      if (tokens.size() != 2 || !Number(tokens[1]))
        return Problem(number, "'level' takes the level number");
      // A level's place in the list decides its number. With two levels read, "level 4" is
      // reported as following level 2, yet the level is still read and becomes the third.
      const int expected = static_cast<int>(m_Out.designs.size()) + 1;
      if (*Number(tokens[1]) != expected)
        Problem(number,
                fmt::format("level {} follows level {}; levels are numbered 1, 2, 3, … in order",
                            *Number(tokens[1]), expected - 1));
      m_Open = true;
      m_Start = number;
      // Clears the values and flags of the level before, so that a missing line is noticed and not
      // filled from the old level.
      m_Design = LevelDesign{};
      m_Board.clear();
      m_HasLayout = m_HasTime = m_HasMode = m_HasQueue1 = m_HasBoard = false;
      return;
    }
    if (!m_Open) return Problem(number, fmt::format("'{}' before the first 'level' line", key));
    if (key == "layout") {
      const auto value = tokens.size() == 2 ? Number(tokens[1]) : std::nullopt;
      if (!value) return Problem(number, "'layout' takes the seat panel number");
      m_Design.seatPanelNumber = *value;
      // Set only after a valid value, so a malformed 'layout' line is reported here and again as
      // missing by Finish. The other flags work the same way.
      m_HasLayout = true;
    } else if (key == "time") {
      const auto value = tokens.size() == 2 ? Number(tokens[1]) : std::nullopt;
      if (!value || *value < 0) return Problem(number, "'time' takes whole seconds");
      m_Design.totalTime = *value;
      m_HasTime = true;
    } else if (key == "mode") {
      const auto it = tokens.size() == 2
                          ? std::find(std::begin(kModes), std::end(kModes), tokens[1])
                          : std::end(kModes);
      if (it == std::end(kModes)) return Problem(number, "'mode' is normal, hard or superhard");
      m_Design.levelDifficulty = static_cast<int>(it - std::begin(kModes));
      m_HasMode = true;
    } else if (key == "queue1" || key == "queue2") {
      auto& queue = key == "queue1" ? m_Design.customerSiralistesi : m_Design.customerSiralistesi2;
      // A repeated queue line replaces the earlier one instead of adding to it.
      queue.clear();
      for (std::size_t i = 1; i < tokens.size(); ++i) {
        const std::string_view token = tokens[i];
        const std::size_t slash = token.find('/');
        const auto colour = Number(token.substr(0, slash));
        // "3/1" is colour 3 with variant 1; a plain "3" gets -1, which marks the variant for
        // AssignVariants to fill in.
        const auto variant = slash == std::string_view::npos ? std::optional<int>(-1)
                                                             : Number(token.substr(slash + 1));
        if (!colour || !variant || *colour < 0 || *variant < -1)
          return Problem(number, fmt::format("'{}' is not a colour (or colour/variant)", token));
        queue.push_back({*colour, *variant});
      }
      // The second queue is optional, so only the first has a flag. A 'queue1' line with no
      // colours counts as present and leaves the queue empty.
      if (key == "queue1") m_HasQueue1 = true;
    } else if (key == "board") {
      if (tokens.size() != 1)
        return Problem(number, "'board' stands alone; the rows follow, indented");
      m_InBoard = true;
      m_HasBoard = true;
      m_Board.clear();
    } else {
      Problem(number, fmt::format("unknown line '{}'", key));
    }
  }

  // Does nothing when no level is open, so both the 'level' line and the end of the text can call
  // it.
  void Finish() {
    if (!m_Open) return;
    m_Open = false;
    for (const auto& [present, what] :
         {std::pair{m_HasLayout, "layout"}, std::pair{m_HasTime, "time"},
          std::pair{m_HasMode, "mode"}, std::pair{m_HasQueue1, "queue1"},
          std::pair{m_HasBoard, "board"}}) {
      if (!present) Problem(m_Start, fmt::format("the level has no '{}' line", what));
    }
    // Without a layout the board's size is unknown, and a missing board has been reported already.
    if (m_HasLayout && m_HasBoard) ReadBoard();
    AssignVariants();
    // Added even when the level has problems, so that the numbers expected for later levels stay
    // right.
    m_Out.designs.push_back(m_Design);
  }

  // Numbers the passengers of a colour 0, 1, 2, 0 and so on, with one count per colour running
  // through both queues. Colours 1 1 2 1 1 without variants get 0 1 0 2 0. It must run before the
  // design is stored, or the -1 marks would remain in it.
  void AssignVariants() {
    std::map<int, int> used;
    for (auto* queue : {&m_Design.customerSiralistesi, &m_Design.customerSiralistesi2}) {
      for (CustomerF& customer : *queue) {
        if (customer.id < 0) customer.id = used[customer.customerSiralistesi]++ % 3;
      }
    }
  }

  void ReadBoard() {
    // The layouts are keyed one higher than seatPanelNumber: layout 4 is found under key 5.
    const auto layout = m_Layouts.find(m_Design.seatPanelNumber + 1);
    if (layout == m_Layouts.end())
      return Problem(m_Start,
                     fmt::format("layout {} has no SeatPanel row", m_Design.seatPanelNumber));
    const int rows = layout->second.RowNum();
    const int cols = layout->second.ColNum();
    // Leaves the level without seats, as rows could not be matched to the layout for certain.
    if (static_cast<int>(m_Board.size()) != rows)
      return Problem(m_Start, fmt::format("the board has {} rows; layout {} has {}", m_Board.size(),
                                          m_Design.seatPanelNumber, rows));
    std::vector<SeatConfig> seats;
    for (int y = 0; y < rows; ++y) {
      const auto& [line, cells] = m_Board[static_cast<std::size_t>(y)];
      if (static_cast<int>(cells.size()) != cols) {
        Problem(line, fmt::format("the row has {} cells; layout {} has {} columns", cells.size(),
                                  m_Design.seatPanelNumber, cols));
        // Only this row is dropped; the others are still checked, so one run reports as many
        // mistakes as it can.
        continue;
      }
      // Left to right on screen is column Col - 1 down to 0.
      for (int i = 0; i < cols; ++i) {
        const std::string& cell = cells[static_cast<std::size_t>(i)];
        // With 5 columns the first cell is column 4, the extra column, and the last is column 0 at
        // the door side.
        const int x = cols - 1 - i;
        const bool extraColumn = x == cols - 1;
        if (cell == "##") {
          if (!extraColumn)
            Problem(line, fmt::format("'##' marks the extra column only (cell {} is column {})",
                                      i + 1, x));
          continue;
        }
        if (extraColumn) {
          Problem(line,
                  fmt::format(
                      "the leftmost cell is the locked extra column and must read '##', not '{}'",
                      cell));
          continue;
        }
        if (cell == "..") continue;
        const bool known = cell.size() == 2 &&
                           std::string_view("sSdD").find(cell[0]) != std::string_view::npos &&
                           cell[1] >= '0' && cell[1] <= '9';
        if (!known) {
          Problem(line, fmt::format("'{}' is not a cell (.., ##, sC, SC, dC, DC)", cell));
          continue;
        }
        const bool isDouble = cell[0] == 'd' || cell[0] == 'D';
        if (!isDouble) {
          // Seats are numbered row by row from the front: with 5 columns, column 3 of row 2 is
          // seat 13.
          seats.push_back({x + y * cols, cell[0] == 'S', false, cell[1] - '0'});
          continue;
        }
        // A double's halves pair up left to right: its own cell (the higher column) first.
        const bool isPartner =
            i > 0 && m_PairOpen && cells[static_cast<std::size_t>(i - 1)] == cell;
        // The open flag tells touching doubles of one colour apart. In "d1 d1 d1 d1" the second
        // cell closes the first pair, so the third starts a new seat although its left neighbour
        // reads the same.
        if (isPartner) {
          m_PairOpen = false;
          continue;
        }
        if (i + 1 >= cols || cells[static_cast<std::size_t>(i + 1)] != cell) {
          Problem(line, fmt::format("the double seat '{}' needs its second half '{}' to its right",
                                    cell, cell));
          continue;
        }
        m_PairOpen = true;
        // The seat is stored once, under its left half on screen; the other half is the seat
        // number less one. With 5 columns a double in columns 3 and 2 of row 1 is seat 8 and also
        // covers 7.
        seats.push_back({x + y * cols, cell[0] == 'D', true, cell[1] - '0'});
      }
      m_PairOpen = false;
    }
    // Within a row the cells were read from the highest column down, so the seats are not yet in
    // ascending order.
    std::sort(seats.begin(), seats.end(),
              [](const SeatConfig& a, const SeatConfig& b) { return a.seatNumber < b.seatNumber; });
    m_Design.seatData = std::move(seats);
  }

  const std::map<int, DRSeatPanel>& m_Layouts;
  std::string_view m_Label;
  LevelSource& m_Out;
  LevelDesign m_Design;
  // Board rows in reading order, front row first, each with its line number in the source.
  std::vector<std::pair<int, std::vector<std::string>>> m_Board;
  bool m_Open = false;
  bool m_InBoard = false;
  bool m_PairOpen = false;
  // The line of the current 'level' entry, used for problems that belong to no single line, such
  // as a missing key.
  int m_Start = 0;
  bool m_HasLayout = false;
  bool m_HasTime = false;
  bool m_HasMode = false;
  bool m_HasQueue1 = false;
  bool m_HasBoard = false;
};

// Writes one token per passenger, with a space before it, and adds the variant only where it
// differs from the automatic count. Colour 4 with variants 0 1 2 0 gives " 4 4 4 4"; with 0 0 it
// gives " 4 4/0".
std::string QueueText(const std::vector<CustomerF>& queue) {
  std::string text;
  std::map<int, int> used;
  for (const CustomerF& customer : queue) {
    text += ' ';
    const int automatic = used[customer.customerSiralistesi]++ % 3;
    text += customer.id == automatic
                ? fmt::format("{}", customer.customerSiralistesi)
                : fmt::format("{}/{}", customer.customerSiralistesi, customer.id);
  }
  return text;
}

}  // namespace

std::string_view ModeName(int levelDifficulty) {
  return levelDifficulty >= 0 && levelDifficulty < 3 ? kModes[levelDifficulty]
                                                     : std::string_view("?");
}

// The designs come back even when there were mistakes, possibly with missing seats or default
// values, so callers should look at the problems before using them.
LevelSource ReadLevelSource(std::string_view text, const std::map<int, DRSeatPanel>& layouts,
                            std::string_view fileLabel) {
  LevelSource source;
  SourceReader(layouts, fileLabel, source).Read(text);
  return source;
}

std::string WriteLevelSource(const std::vector<LevelDesign>& designs,
                             const std::map<int, DRSeatPanel>& layouts) {
  std::ostringstream out;
  for (std::size_t n = 0; n < designs.size(); ++n) {
    const LevelDesign& design = designs[n];
    if (n > 0) out << '\n';
    out << "level " << n + 1 << '\n';
    out << "layout " << design.seatPanelNumber << '\n';
    out << "mode " << ModeName(design.levelDifficulty) << '\n';
    out << "time " << design.totalTime << '\n';
    // Variants continue across both queues, as the reader assigns them.
    std::vector<CustomerF> both = design.customerSiralistesi;
    both.insert(both.end(), design.customerSiralistesi2.begin(), design.customerSiralistesi2.end());
    // Must stay alive while the tokens are used, since they are views into it.
    const std::string all = QueueText(both);
    std::vector<std::string_view> tokens = Tokens(all);
    // There is one token per passenger, so the first queue's length is also the place where the
    // second queue's tokens begin.
    const std::size_t first = design.customerSiralistesi.size();
    out << "queue1";
    for (std::size_t i = 0; i < first; ++i) out << ' ' << tokens[i];
    out << '\n';
    if (!design.customerSiralistesi2.empty()) {
      out << "queue2";
      for (std::size_t i = first; i < tokens.size(); ++i) out << ' ' << tokens[i];
      out << '\n';
    }
    out << "board\n";
    const auto layout = layouts.find(design.seatPanelNumber + 1);
    // The grid's size comes from the layout, so without one no rows can be drawn.
    if (layout == layouts.end()) continue;
    const int rows = layout->second.RowNum();
    const int cols = layout->second.ColNum();
    std::vector<std::string> cells(static_cast<std::size_t>(rows * cols), "..");
    for (int y = 0; y < rows; ++y) cells[static_cast<std::size_t>(cols - 1 + y * cols)] = "##";
    for (const SeatConfig& seat : design.seatData) {
      // A number outside the grid would write past the end of the cells.
      if (seat.seatNumber < 0 || seat.seatNumber >= rows * cols) continue;
      const char kind =
          seat.doubleSeat ? (seat.staticSeat ? 'D' : 'd') : (seat.staticSeat ? 'S' : 's');
      const std::string token{kind, static_cast<char>('0' + seat.colorNumber % 10)};
      cells[static_cast<std::size_t>(seat.seatNumber)] = token;
      // Column 0 has no lower neighbour: with 5 columns seat 10 less one is 9, which lies in the
      // extra column of the row before.
      if (seat.doubleSeat && seat.seatNumber % cols != 0)
        cells[static_cast<std::size_t>(seat.seatNumber - 1)] = token;
    }
    for (int y = 0; y < rows; ++y) {
      out << ' ';
      for (int x = cols - 1; x >= 0; --x)
        out << ' ' << cells[static_cast<std::size_t>(x + y * cols)];
      out << '\n';
    }
  }
  return out.str();
}

// The ordered JSON type keeps the keys in the order written here, where the library's default type
// would sort them. The keys repeat the structs' member names letter for letter, odd spellings
// included.
std::string WriteLevelDataJson(const LevelData& levels) {
  using Json = nlohmann::ordered_json;
  const auto queue = [](const std::vector<CustomerF>& customers) {
    // Starts as an explicit array because a default JSON value is null, and an empty queue would
    // then be written as null instead of []. The same holds for the designs, seats and obstacles
    // below.
    Json list = Json::array();
    for (const CustomerF& customer : customers)
      list.push_back(
          Json{{"customerSiralistesi", customer.customerSiralistesi}, {"id", customer.id}});
    return list;
  };
  Json designs = Json::array();
  for (const LevelDesign& design : levels.levelDesignList) {
    Json seats = Json::array();
    for (const SeatConfig& seat : design.seatData) {
      seats.push_back(Json{{"seatNumber", seat.seatNumber},
                           {"staticSeat", seat.staticSeat},
                           {"doubleSeat", seat.doubleSeat},
                           {"colorNumber", seat.colorNumber}});
    }
    Json obstacles = Json::array();
    for (const ObstacleList& obstacle : design.obstacleList)
      obstacles.push_back(Json{{"seatAreaNumber", obstacle.seatAreaNumber},
                               {"obstackleNumber", obstacle.obstackleNumber}});
    designs.push_back(Json{{"moveCount", design.moveCount},
                           {"seatPanelNumber", design.seatPanelNumber},
                           {"secondDoor", design.secondDoor},
                           {"customerSiralistesi", queue(design.customerSiralistesi)},
                           {"customerSiralistesi2", queue(design.customerSiralistesi2)},
                           {"seatData", seats},
                           {"obstacleList", obstacles},
                           {"totalTime", design.totalTime},
                           {"levelDifficulty", design.levelDifficulty}});
  }
  return Json{{"levelDesignList", designs}}.dump(1) + "\n";
}

}  // namespace game::levels
