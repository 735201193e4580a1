#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/data/DRSeatPanel.h"
#include "levels/LevelAssets.h"
#include "levels/LevelSource.h"
#include "levels/SolverLevelFromDesign.h"
#include "support/RepoPaths.h"

namespace levels_test {

/// The shipped levels and their assets, read once for all the tests of the program.
inline const game::levels::LevelAssets& Shipped() {
  static const game::levels::LevelAssets assets =
      game::levels::LoadLevelAssets(test_support::RepoRoot());
  return assets;
}

/// The three shipped bus sizes (rows x columns, the last column the extra one), entrance
/// at cell (0, 0).
inline std::map<int, game::DRSeatPanel> Layouts() {
  std::map<int, game::DRSeatPanel> layouts;
  for (const char* line : {"\t1\t\t5\t4\t0\t0\t0.6073\t4.4438\t0\t5.6584\t8",
                           "\t2\t\t6\t5\t0\t0\t0.6073\t5.6584\t0\t6.873\t9",
                           "\t3\t\t7\t6\t0\t0\t0.6073\t6.873\t0\t8.0876\t10"}) {
    game::DRSeatPanel row;
    row.ParseDataRow(line);
    layouts.emplace(row.Id(), row);
  }
  return layouts;
}

/// The design of one level written in the source form (its "level 1" line included).
inline game::LevelDesign Design(const std::string& source) {
  const game::levels::LevelSource read = game::levels::ReadLevelSource(source, Layouts());
  EXPECT_TRUE(read.Ok()) << (read.problems.empty() ? "" : read.problems.front());
  EXPECT_EQ(read.designs.size(), 1u);
  return read.designs.empty() ? game::LevelDesign{} : read.designs.front();
}

/// A board for the solver from a picture in the source form, row 0 first, with queue 1.
inline game::levels::SolverLevel Board(int layout, const std::string& queue1,
                                       const std::string& rows, const std::string& queue2 = "") {
  std::string source = "level 1\nlayout " + std::to_string(layout) +
                       "\nmode normal\ntime 60\nqueue1 " + queue1 + "\n";
  if (!queue2.empty()) source += "queue2 " + queue2 + "\n";
  source += "board\n" + rows;
  const game::LevelDesign design = Design(source);
  std::string why;
  const auto level = game::levels::MakeSolverLevel(design, Layouts().at(layout + 1), why);
  EXPECT_TRUE(level.has_value()) << why;
  return level ? *level : game::levels::SolverLevel{};
}

/// Seat areas on the shipped cell spacing, with two slot lines like the shipped queues'.
inline game::levels::BusGeometry Geometry(const game::levels::SolverLevel& level) {
  game::levels::BusGeometry geometry = game::levels::SpacingGeometry(level.row, level.col);
  for (int i = 0; i < 12; ++i) {
    geometry.slots1.push_back({4.0f, 0.0f, 3.0f - 0.85f * static_cast<float>(i)});
    geometry.slots2.push_back({5.0f, 0.0f, 2.4f - 0.85f * static_cast<float>(i)});
  }
  geometry.slotsKnown = true;
  return geometry;
}

}  // namespace levels_test
