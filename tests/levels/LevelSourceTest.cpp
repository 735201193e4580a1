// The hand-edited level source: boards drawn as the player sees them, read into the
// game's records, written back, and turned into the catalogue JSON the game reads.
#include <gtest/gtest.h>

#include "game/records/LevelDataReader.h"
#include "levels/LevelFixtures.h"
#include "levels/LevelSource.h"

namespace levels_test {
namespace {

using game::levels::ReadLevelSource;

// Together the two levels exercise the forms of the source: a remark after a row, an explicit
// variant (1/2), movable and static seats, single and double, colour 0, one and two queues, and
// two bus sizes.
const char* kTwoLevels = R"(# two levels
level 1
layout 0
mode normal
time 60
queue1 1 1 2 1/2
board
  ## .. .. ..
  ## s2 d1 d1   # a double seat: its own cell on the left
  ## S3 .. s1
  ## .. .. ..
  ## .. .. ..

level 2
layout 1
mode superhard
time 95
queue1 3
queue2 2 3
board
  ## .. .. .. ..
  ## D0 D0 .. s3
  ## .. .. .. ..
  ## .. s2 .. ..
  ## .. .. .. ..
  ## .. .. .. s3
)";

TEST(LevelSource, ReadsBoardsAsThePlayerSeesThemWithTheDoorOnTheRight) {
  const auto source = ReadLevelSource(kTwoLevels, Layouts());
  ASSERT_TRUE(source.Ok()) << source.problems.front();
  ASSERT_EQ(source.designs.size(), 2u);
  const game::LevelDesign& first = source.designs[0];
  EXPECT_EQ(first.seatPanelNumber, 0);
  EXPECT_EQ(first.totalTime, 60);
  EXPECT_EQ(first.levelDifficulty, 0);
  // Row 1 reads (x 2, 1, 0) = s2, d1 (own cell x 1), d1 (x 0); row 2: S3 at x 2, s1 at x 0.
  EXPECT_EQ(
      first.seatData,
      (std::vector<game::SeatConfig>{
          {5, false, true, 1}, {6, false, false, 2}, {8, false, false, 1}, {10, true, false, 3}}))
      << "seats in seat-number order";
  // Variants count up per colour unless given.
  EXPECT_EQ(first.customerSiralistesi,
            (std::vector<game::CustomerF>{{1, 0}, {1, 1}, {2, 0}, {1, 2}}));
  const game::LevelDesign& second = source.designs[1];
  EXPECT_EQ(second.levelDifficulty, 2);
  EXPECT_EQ(second.customerSiralistesi, (std::vector<game::CustomerF>{{3, 0}}));
  // Variants go on counting from queue 1 into queue 2. Colour 3 had variant 0 in the first queue,
  // so here it gets 1, while colour 2 starts at 0.
  EXPECT_EQ(second.customerSiralistesi2, (std::vector<game::CustomerF>{{2, 0}, {3, 1}}));
  // Layout 1 has five columns, so a seat number is x + 5 * y. In row 1 the s3 at x 0 is seat 5,
  // and the double, whose own cell is the left one at x 3, is seat 8.
  EXPECT_EQ(second.seatData.front(), (game::SeatConfig{5, false, false, 3}));
  EXPECT_EQ(second.seatData[1], (game::SeatConfig{8, true, true, 0}));
}

TEST(LevelSource, WritesBackWhatItReadsAndTheJsonReadsAsTheSameCatalogue) {
  const auto source = ReadLevelSource(kTwoLevels, Layouts());
  ASSERT_TRUE(source.Ok());
  const std::string written = game::levels::WriteLevelSource(source.designs, Layouts());
  const auto again = ReadLevelSource(written, Layouts());
  ASSERT_TRUE(again.Ok()) << again.problems.front();
  // The designs are compared, not the texts, because the written form need not repeat the remarks
  // and spacing of the sample.
  EXPECT_EQ(again.designs, source.designs);

  game::LevelData data{source.designs};
  // The sample text states no move count, so one is set by hand to show that the JSON carries this
  // field through as well.
  data.levelDesignList[0].moveCount = 4;
  const auto json = game::ReadLevelData(game::levels::WriteLevelDataJson(data));
  ASSERT_TRUE(json.Ok()) << json.problems.front();
  EXPECT_EQ(*json.value, data);
}

TEST(LevelSource, NamesTheLineOfEveryMistake) {
  const std::string head = "level 1\nlayout 0\nmode normal\ntime 60\nqueue1 1\nboard\n";
  const std::string free = "  ## .. .. ..\n";
  struct Case {
    const char* row;  // the second board row, line 8
    const char* problem;
  };
  const Case cases[] = {
      {"  ## q1 .. ..", "levels line 8: 'q1' is not a cell (.., ##, sC, SC, dC, DC)"},
      {"  ## .. .. d1",
       "levels line 8: the double seat 'd1' needs its second half 'd1' to its right"},
      {"  s1 .. .. ..",
       "levels line 8: the leftmost cell is the locked extra column and must read '##', not 's1'"},
      {"  ## .. ## ..", "levels line 8: '##' marks the extra column only (cell 3 is column 1)"},
      {"  ## .. ..", "levels line 8: the row has 3 cells; layout 0 has 4 columns"},
  };
  for (const Case& c : cases) {
    const auto source = ReadLevelSource(head + free + c.row + "\n" + free + free + free, Layouts());
    ASSERT_FALSE(source.problems.empty()) << c.row;
    // Only the first problem is compared, so a bad row may lead to further messages without
    // failing the case.
    EXPECT_EQ(source.problems.front(), c.problem);
  }
  const std::string rest = free + free + free + free + free;
  // A wrong row count concerns the level as a whole, so it is reported at the "level" line and not
  // at the last row.
  const auto short_ = ReadLevelSource(head + free + free, Layouts());
  ASSERT_FALSE(short_.problems.empty());
  EXPECT_EQ(short_.problems.front(), "levels line 1: the board has 2 rows; layout 0 has 5");
  const auto missing = ReadLevelSource("level 1\nlayout 0\nqueue1 1\nboard\n" + rest, Layouts());
  // The full list is compared here, which fixes the order too: the missing 'time' is named before
  // the missing 'mode'.
  EXPECT_EQ(missing.problems,
            (std::vector<std::string>{"levels line 1: the level has no 'time' line",
                                      "levels line 1: the level has no 'mode' line"}));
  const auto order = ReadLevelSource(head + rest + "\nlevel 3\n", Layouts());
  ASSERT_FALSE(order.problems.empty());
  EXPECT_EQ(order.problems.front(),
            "levels line 13: level 3 follows level 1; levels are numbered 1, 2, 3, … in order");
  const auto unknown = ReadLevelSource("level 1\ncolour 3\n", Layouts());
  ASSERT_FALSE(unknown.problems.empty());
  EXPECT_EQ(unknown.problems.front(), "levels line 2: unknown line 'colour'");
}

}  // namespace
}  // namespace levels_test
