/*
 * Tests the rules that a parsed level catalogue must keep, comparing the complete list of problem
 * texts so that a missing, extra or reordered message fails. ValidateLevelCatalogue gets the
 * levels, the passenger looks and a lookup that turns a SeatPanel row id into a row or null. The
 * helpers build small inputs with no faults, and the tests then break single fields of a fresh
 * copy. One test takes its levels, looks and layouts from repository files instead, so it needs
 * the repository root to be found.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "game/data/LevelCatalogueValidator.h"
#include "game/records/LevelDataReader.h"
#include "support/RepoPaths.h"

namespace game {
namespace {

// Goes through the real row parser, so the test rows follow the column order of the table file. In
// the first row below, the id is 1, followed by an empty column, 5 rows and 4 columns.
DRSeatPanel Row(const char* line) {
  DRSeatPanel row;
  row.ParseDataRow(line);
  return row;
}

// Owns the rows that the lookup hands out by address. The returned function keeps a pointer to
// this object, so the object must outlive it; the tests hold it in a named local for that reason.
struct Layouts {
  std::map<int, DRSeatPanel> rows;
  SeatPanelRowLookup Lookup() const {
    return [this](int id) -> const DRSeatPanel* {
      const auto it = rows.find(id);
      // Null is the answer for an unknown row id, which the validator reports as a layout that has
      // no SeatPanel row.
      return it == rows.end() ? nullptr : &it->second;
    };
  }
};

// Layout 0: 5 rows x 4 columns; layout 1: 6 x 5; row 13 exists too, to show it is refused.
Layouts TestLayouts() {
  // Layout n is looked up as row n + 1, so layout 0 is row 1 and layout 1 is row 2.
  Layouts layouts;
  layouts.rows.emplace(1, Row("\t1\t\t5\t4\t0\t0\t0.6\t4.4\t0\t5.6\t8"));
  layouts.rows.emplace(2, Row("\t2\t\t6\t5\t0\t0\t0.6\t5.6\t0\t6.8\t9"));
  layouts.rows.emplace(13, Row("\t13\t\t5\t4\t0\t0\t0.6\t4.4\t0\t5.6\t8"));
  return layouts;
}

CustomerConfigs TestLooks() {
  // A look is found by colour and variant together. Colour 1 and variant 1 both occur here, but
  // not as a pair, and a case below relies on that gap.
  return {{{1, 0, "Passenger1_0"}, {2, 0, "Passenger2_0"}, {0, 1, "Passenger0_1"}}};
}

// Seats are numbered along the rows, and cells are written column first. With 4 columns, seat 5 is
// cell (5 % 4, 5 / 4) = (1, 1), the double seat 7 takes (3, 1) and (2, 1), and 19 is the last
// seat. The cases below change these entries by index, so their order matters.
LevelDesign SoundDesign() {
  LevelDesign design;
  design.seatPanelNumber = 0;
  design.customerSiralistesi = {{1, 0}, {2, 0}};
  design.customerSiralistesi2 = {{0, 1}};
  design.seatData = {{5, false, false, 1}, {7, false, true, 2}, {19, true, false, 0}};
  design.totalTime = 90;
  design.levelDifficulty = 1;
  return design;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  // A fatal ASSERT cannot be used in a function that returns a value, so the failure is only
  // recorded here and the caller goes on with empty text.
  EXPECT_TRUE(file) << "cannot read the test file (is SEATSHUFFLE_ROOT set?)";
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(LevelCatalogueValidator, ASoundCatalogueHasNoProblems) {
  const Layouts layouts = TestLayouts();
  LevelData levels{{SoundDesign(), SoundDesign()}};
  levels.levelDesignList[1].seatPanelNumber = 1;
  // Layout 1 has 6 x 5 = 30 seats, so 29 is the highest valid number. The double seat at 1 also
  // covers seat 0, the furthest left that a double seat can stand.
  levels.levelDesignList[1].seatData = {{29, false, true, 1}, {1, false, true, 1}};
  EXPECT_EQ(ValidateLevelCatalogue(levels, TestLooks(), layouts.Lookup()),
            std::vector<std::string>{});
}

TEST(LevelCatalogueValidator, TheTestCatalogueFitsTheShippedBusLayouts) {
  const auto levels =
      ReadLevelData(ReadFile(test_support::RepoRoot() / "tests/data/levels/LevelData.json"));
  const auto looks = ReadCustomerConfigs(
      ReadFile(test_support::RepoRoot() / "tests/data/levels/CustomerConfigs.json"));
  // Both values are dereferenced below, so the test must stop here if either file failed to parse.
  ASSERT_TRUE(levels.Ok() && looks.Ok());
  Layouts shipped;
  std::istringstream table(
      ReadFile(test_support::RepoRoot() / "Assets/GameMain/DataTables/SeatPanel.txt"));
  for (std::string line; std::getline(table, line);) {
    // Blank lines and lines starting with '#' carry no row and must not reach the row parser.
    if (line.empty() || line.front() == '#') continue;
    const DRSeatPanel row = Row(line.c_str());
    shipped.rows.emplace(row.Id(), row);
  }
  // With no rows, each level would be reported for a missing layout, which would hide the real
  // cause.
  ASSERT_FALSE(shipped.rows.empty());
  EXPECT_EQ(ValidateLevelCatalogue(*levels.value, *looks.value, shipped.Lookup()),
            std::vector<std::string>{});
}

TEST(LevelCatalogueValidator, NamesEveryBrokenRuleWithItsPlace) {
  struct Case {
    std::function<void(LevelDesign&)> change;
    std::vector<std::string> problems;
  };
  const std::string at = "LevelData: level 1 (levelDesignList[0]).";
  // Each change causes exactly one problem; an unknown layout, for example, brings no further
  // messages about its seats. The INT_MAX case expects row 2147483648, so the row id must be
  // worked out in a type wider than a 32-bit int. Layout 12 leads to row 13, which the lookup does
  // find, so its refusal comes from the reserved range and not from a missing row.
  const Case cases[] = {
      {[](LevelDesign& d) { d.seatData[0].seatNumber = 20; },
       {at + "seatData[0].seatNumber: 20 is not a seat of layout 0 (SeatPanel row 1: 5 rows x 4 "
             "columns, seats 0 … 19)"}},
      {[](LevelDesign& d) { d.seatData[0].seatNumber = -1; },
       {at + "seatData[0].seatNumber: -1 is not a seat of layout 0 (SeatPanel row 1: 5 rows x 4 "
             "columns, seats 0 … 19)"}},
      {[](LevelDesign& d) { d.seatData[1].seatNumber = 4; },
       {at + "seatData[1]: a double seat cannot stand in column 0 (seat 4 is cell (0, 1); it "
             "covers its own cell "
             "and the one to its left)"}},
      {[](LevelDesign& d) {
         d.seatData.push_back({5, true, false, 1});
       },
       {at + "seatData[3]: cell (1, 1) is already taken by seatData[0]"}},
      {[](LevelDesign& d) {
         d.seatData[1].seatNumber = 6;
       },  // the double seat's left cell is seat 5
       {at + "seatData[1]: cell (1, 1) is already taken by seatData[0]"}},
      {[](LevelDesign& d) {
         // Double seat 11 takes cells (3, 2) and (2, 2), and double seat 10 needs (2, 2) and (1,
         // 2). The two numbers differ, yet the seats share a cell.
         d.seatData.push_back({11, false, true, 2});
         d.seatData.push_back({10, false, true, 2});
       },
       {at + "seatData[4]: cell (2, 2) is already taken by seatData[3]"}},
      {[](LevelDesign& d) {
         d.customerSiralistesi2.push_back({3, 0});
       },
       {at +
        "customerSiralistesi2[1]: no passenger look for colour 3, variant 0 in CustomerConfigs"}},
      {[](LevelDesign& d) { d.customerSiralistesi[0].id = 1; },
       {at +
        "customerSiralistesi[0]: no passenger look for colour 1, variant 1 in CustomerConfigs"}},
      {[](LevelDesign& d) { d.levelDifficulty = 3; },
       {at + "levelDifficulty: 3 is not 0 (normal), 1 (hard) or 2 (super hard)"}},
      {[](LevelDesign& d) { d.levelDifficulty = -1; },
       {at + "levelDifficulty: -1 is not 0 (normal), 1 (hard) or 2 (super hard)"}},
      {[](LevelDesign& d) { d.totalTime = -5; }, {at + "totalTime: -5 seconds is negative"}},
      {[](LevelDesign& d) { d.seatPanelNumber = 5; },
       {at + "seatPanelNumber: layout 5 has no SeatPanel row 6"}},
      {[](LevelDesign& d) { d.seatPanelNumber = -1; },
       {at + "seatPanelNumber: layout -1 has no SeatPanel row 0"}},
      {[](LevelDesign& d) { d.seatPanelNumber = INT_MAX; },
       {at + "seatPanelNumber: layout 2147483647 has no SeatPanel row 2147483648"}},
      {[](LevelDesign& d) { d.seatPanelNumber = 12; },
       {at + "seatPanelNumber: layout 12 would use entity row 13, but rows 13 … 17 are the fixed "
             "entities "
             "(seat, passenger, queues, highlight, confetti)"}},
  };
  const Layouts layouts = TestLayouts();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // A new design for each case keeps one change from leaking into the next.
    LevelData levels{{SoundDesign()}};
    cases[i].change(levels.levelDesignList[0]);
    EXPECT_EQ(ValidateLevelCatalogue(levels, TestLooks(), layouts.Lookup()), cases[i].problems)
        << "case " << i;
  }
}

TEST(LevelCatalogueValidator, ReportsTheProblemsOfEveryLevelInOrder) {
  LevelData levels{{SoundDesign(), SoundDesign(), SoundDesign()}};
  // The sound second level adds no message, and the third is still called level 3. Within that
  // level the passengers are reported before the seats, although the seat is broken first here.
  levels.levelDesignList[0].levelDifficulty = 7;
  levels.levelDesignList[2].seatData[0].seatNumber = 99;
  levels.levelDesignList[2].customerSiralistesi.push_back({9, 9});
  const Layouts layouts = TestLayouts();
  EXPECT_EQ(
      ValidateLevelCatalogue(levels, TestLooks(), layouts.Lookup()),
      (std::vector<std::string>{"LevelData: level 1 (levelDesignList[0]).levelDifficulty: 7 is not "
                                "0 (normal), 1 (hard) or 2 (super hard)",
                                "LevelData: level 3 (levelDesignList[2]).customerSiralistesi[2]: "
                                "no passenger look for colour 9, "
                                "variant 9 in CustomerConfigs",
                                "LevelData: level 3 (levelDesignList[2]).seatData[0].seatNumber: "
                                "99 is not a seat of layout 0 "
                                "(SeatPanel row 1: 5 rows x 4 columns, seats 0 … 19)"}));
}

}  // namespace
}  // namespace game
