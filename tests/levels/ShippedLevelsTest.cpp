// The shipped level catalogue: it parses and fits its buses, it is built from the level
// source, and every level can be won without boosters within its time. One test per level,
// so that ctest proves them side by side.
#include <gtest/gtest.h>

#include <mutex>

#include "game/progress/Constant.h"
#include "levels/LevelAnalysis.h"
#include "levels/LevelFixtures.h"
#include "levels/LevelSource.h"
#include "support/RepoPaths.h"

namespace levels_test {
namespace {

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(ShippedCatalogue, ParsesAndFitsItsBusesLooksAndQueueSlots) {
  const auto& assets = Shipped();
  EXPECT_EQ(Join(assets.notes), "") << "the templates should give the geometry";
  EXPECT_EQ(Join(game::levels::StructureProblems(assets)), "");
  EXPECT_EQ(assets.levels.levelDesignList.size(),
            static_cast<std::size_t>(game::Constant::Game::MaxLevelNum));
}

TEST(ShippedCatalogue, IsTheLevelSourceWithTheSolverMoveCounts) {
  const auto& assets = Shipped();
  const auto text =
      game::levels::ReadTextFile(test_support::RepoRoot() / "tools/levels/LevelDesigns.txt");
  ASSERT_TRUE(text.has_value());
  const auto source = game::levels::ReadLevelSource(*text, assets.layouts, "LevelDesigns.txt");
  ASSERT_EQ(Join(source.problems), "");
  ASSERT_EQ(source.designs.size(), assets.levels.levelDesignList.size());
  for (std::size_t i = 0; i < source.designs.size(); ++i) {
    game::LevelDesign design = source.designs[i];
    design.moveCount = assets.levels.levelDesignList[i].moveCount;
    EXPECT_EQ(design, assets.levels.levelDesignList[i])
        << "level " << i + 1 << ": run seatshuffle-levels --compile";
  }
}

TEST(ShippedCatalogue, EveryHardLevelNeedsMoreMovesThanTheNormalLevelBeforeIt) {
  // The recorded move counts; each level's own test proves its count is the fewest.
  std::vector<int> moves;
  for (const auto& design : Shipped().levels.levelDesignList) moves.push_back(design.moveCount);
  EXPECT_EQ(Join(game::levels::CurveProblems(Shipped().levels, moves)), "");
}

class ShippedLevel : public testing::TestWithParam<int> {};

TEST_P(ShippedLevel, IsWonWithoutBoostersWithinItsTimeAndKeepsItsRules) {
  const auto& assets = Shipped();
  const auto index = static_cast<std::size_t>(GetParam() - 1);
  ASSERT_LT(index, assets.levels.levelDesignList.size());
  const auto analysis = game::levels::AnalyseLevel(assets, index, {});
  EXPECT_EQ(Join(analysis.problems), "");
  EXPECT_TRUE(analysis.plain.solved);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel,
                         testing::Range(1, game::Constant::Game::MaxLevelNum + 1),
                         [](const testing::TestParamInfo<int>& param) {
                           return "Level" + std::to_string(param.param);
                         });

}  // namespace
}  // namespace levels_test
