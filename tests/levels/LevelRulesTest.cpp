// The catalogue's rules: each is broken once on a small catalogue and must be named.
#include <gtest/gtest.h>

#include <algorithm>

#include "levels/LevelAnalysis.h"
#include "levels/LevelFixtures.h"

namespace levels_test {
namespace {

using game::levels::AnalyseLevel;
using game::levels::CatalogueProblems;
using game::levels::LevelAssets;

// Every look, every layout, twelve slots per queue.
LevelAssets Assets(std::vector<game::LevelDesign> levels) {
  // The looks cover colours 0 to 9 with variants 0 to 2, thirty in all, so a passenger of colour
  // 1, variant 7 has none. The missing-look case depends on that gap.
  LevelAssets assets;
  assets.levels.levelDesignList = std::move(levels);
  for (int colour = 0; colour < 10; ++colour)
    for (int variant = 0; variant < 3; ++variant)
      assets.looks.customerConfigs.push_back(
          {colour, variant, "Passenger" + std::to_string(colour)});
  assets.layouts = Layouts();
  // Layout rows are keyed by their data row id, 1 to 3, while a level names its layout from 0. The
  // geometry is therefore stored under rowId - 1: row 1 with 5 x 4 cells serves "layout 0". The
  // SolverLevel is only a carrier for the two sizes that Geometry() reads.
  for (const auto& [rowId, layout] : assets.layouts) {
    game::levels::SolverLevel size;
    size.row = layout.RowNum();
    size.col = layout.ColNum();
    assets.geometry.emplace(rowId - 1, Geometry(size));
  }
  // These counts match the twelve slot positions Geometry() lays out for each queue. A queue of
  // thirteen is the shortest that breaks the rule.
  assets.slots1 = 12;
  assets.slots2 = 12;
  return assets;
}

// One move: either blue seat beside the door steps aside and the red seat can be reached.
const char* kOneMove =
    "  ## .. s2 ..\n  ## .. s1 s2\n  ## .. .. ..\n  ## .. .. ..\n  ## .. .. ..\n";
// Two moves: the level the first catalogue opened with.
const char* kTwoMoves =
    "  ## .. .. ..\n  ## s2 s2 s2\n  ## s1 s1 ..\n  ## .. .. ..\n  ## .. .. ..\n";

game::LevelDesign Level(const char* rows, const char* queue, const char* mode = "normal",
                        int time = 60, int moveCount = -1) {
  // Each design is parsed alone, so its text has to say "level 1". The number in a problem message
  // comes from the position in the catalogue instead: the sixth design is reported as level 6.
  game::LevelDesign design =
      Design(std::string("level 1\nlayout 0\nmode ") + mode + "\ntime " + std::to_string(time) +
             "\nqueue1 " + queue + "\nboard\n" + rows);
  // The source text built above carries no move count, so it is set on the finished design.
  design.moveCount = moveCount;
  return design;
}

std::vector<game::LevelDesign> Catalogue(std::vector<game::LevelDesign> first) {
  // Padded to the game's 50 levels with copies of a sound one-move level.
  while (first.size() < 50) first.push_back(Level(kOneMove, "1", "normal", 60, 1));
  return first;
}

// Runs the whole check as the cases need it: one analysis per level, in list order, so that
// analyses[i] belongs to levelDesignList[i], then the catalogue rules over both.
std::vector<std::string> Problems(const LevelAssets& assets) {
  std::vector<game::levels::LevelAnalysis> analyses;
  game::levels::AnalysisOptions options;
  options.boosters = false;
  for (std::size_t i = 0; i < assets.levels.levelDesignList.size(); ++i)
    analyses.push_back(AnalyseLevel(assets, i, options));
  return CatalogueProblems(assets, analyses);
}

// Matches a part of a message, so a case can leave out figures it does not want to fix, as "level
// 6: needs" does.
bool Has(const std::vector<std::string>& problems, const std::string& fragment) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](const std::string& p) { return p.find(fragment) != std::string::npos; });
}

// This is the baseline for the broken cases: the padding adds no problem of its own, so whatever
// they report comes from the levels put in front.
TEST(LevelRules, ASoundCatalogueHasNoProblems) {
  EXPECT_EQ(Problems(Assets(Catalogue({}))), std::vector<std::string>{});
}

TEST(LevelRules, EveryBrokenRuleIsNamedWithItsLevel) {
  struct Case {
    const char* rule;
    std::vector<game::LevelDesign> levels;
    std::string problem;
  };
  // On layout 0 a seat number is x + 4 * y, so 15 is column 3 of row 3, in the extra column. The
  // source reader insists on '##' there, so the seat is added after parsing.
  game::LevelDesign inExtraColumn = Level(kOneMove, "1", "normal", 60, 1);
  inExtraColumn.seatData.push_back({15, false, false, 3});
  game::LevelDesign longQueue = Level(kOneMove, "1 1 1 1 1 1 1 1 1 1 1 1 1", "normal", 60, 1);
  game::LevelDesign noLook = Level(kOneMove, "1", "normal", 60, 1);
  noLook.customerSiralistesi.front().id = 7;
  // Position matters in these cases. Five sound levels push the tight two-move level to place 6,
  // the first timed one, while the same board with a single second stands at place 1 and must
  // pass. The hard level follows a normal level that needs two moves, so its one move is too few.
  const Case cases[] = {
      {"the time limit of a timed level",
       {Level(kOneMove, "1", "normal", 60, 1), Level(kOneMove, "1", "normal", 60, 1),
        Level(kOneMove, "1", "normal", 60, 1), Level(kOneMove, "1", "normal", 60, 1),
        Level(kOneMove, "1", "normal", 60, 1), Level(kTwoMoves, "1 1", "normal", 6, 2)},
       "level 6: needs"},
      {"levels 1 to 5 are never timed", {Level(kTwoMoves, "1 1", "normal", 1, 2)}, "__nothing__"},
      {"a hard level asks for more than the normal level before it",
       {Level(kTwoMoves, "1 1", "normal", 60, 2), Level(kOneMove, "1", "hard", 60, 1)},
       "level 2: a hard level needs 1 moves, no more than normal level 1 before it (2)"},
      {"moveCount is the fewest moves",
       {Level(kOneMove, "1", "normal", 60, 3)},
       "level 1: moveCount is 3, but the fewest moves are 1"},
      {"nobody sits before the first move",
       {Level(kOneMove, "2 1", "normal", 60, -1)},
       "level 1: passengers take seats before the first move"},
      {"the seats hold the passengers",
       {Level(kOneMove, "4", "normal", 60, 0)},
       "level 1: cannot be solved: colour 4 has 1 passengers but 0 seat cells"},
      {"every level can be won",
       {Level("  ## .. .. ..\n  ## S2 S2 S2\n  ## .. s1 ..\n  ## .. .. ..\n  ## .. .. ..\n", "1",
              "normal", 60, 0)},
       "level 1: cannot be solved without boosters"},
      {"no seat in the extra column",
       {inExtraColumn},
       "level 1: seat 15 stands in the locked extra column"},
      {"queues fit their slots", {longQueue}, "level 1: queue 1 has 13 passengers for 12 slots"},
      {"every passenger has a look", {noLook}, "no passenger look for colour 1, variant 7"},
  };
  for (const Case& c : cases) {
    const auto problems = Problems(Assets(Catalogue(c.levels)));
    // The marker asks for an empty problem list, which is stricter than the other cases: they only
    // require their own message to be among those reported.
    if (c.problem == "__nothing__") {
      EXPECT_EQ(problems, std::vector<std::string>{}) << c.rule;
    } else {
      EXPECT_TRUE(Has(problems, c.problem))
          << c.rule << ": " << (problems.empty() ? "no problem" : problems.front());
    }
  }
  // Skips Catalogue(), whose padding would bring the list up to 50 levels and hide the missing
  // ones.
  auto shortCatalogue = Assets({Level(kOneMove, "1", "normal", 60, 1)});
  EXPECT_TRUE(
      Has(Problems(shortCatalogue), "catalogue: 1 levels, but the game plays levels 1 … 50"));
}

TEST(LevelRules, ThePlayerNeedsTheMovesAtTheStatedPaceAndTheWalks) {
  LevelAssets assets = Assets(Catalogue({}));
  game::levels::AnalysisOptions options;
  const auto analysis = AnalyseLevel(assets, 0, options);
  ASSERT_TRUE(analysis.plain.solved);
  ASSERT_EQ(analysis.plain.Moves(), 1);
  // From the first slot (4, 0, 3) to the door cell's area (-0.701, 0, 0), then two cells:
  // one column (1.2146) and one row (1.25), whichever blue seat stepped aside.
  const double walk = (std::sqrt(4.701 * 4.701 + 9.0) + 1.2146 + 1.25) / 6.0;
  // The path is about 5.58 + 1.21 + 1.25 = 8.04 long, which at 6 units a second takes about 1.34
  // seconds.
  EXPECT_NEAR(analysis.replay.walkSeconds, walk, 1e-3);
  // The first move starts the clock, the last passenger sitting down stops it.
  EXPECT_NEAR(analysis.neededSeconds, walk, 1e-3);
  EXPECT_NEAR(analysis.replay.NeededSeconds(4.0), walk, 1e-3);

  // Only the move count is changed, which isolates the pace. Three moves have two gaps between
  // them, so at 4 seconds each the need is 8 seconds plus the same walk. One move has no gap,
  // which is why the pace made no difference above.
  game::levels::Replay two = analysis.replay;
  two.moves = 3;
  EXPECT_NEAR(two.NeededSeconds(4.0), 8.0 + walk, 1e-3);
}

}  // namespace
}  // namespace levels_test
