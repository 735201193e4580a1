#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/progress/Constant.h"
#include "levels/LevelAssets.h"
#include "levels/LevelReplay.h"
#include "levels/SolverLevelFromDesign.h"

namespace game::levels {

/// Levels from which the countdown runs, and where each booster unlocks (its first use
/// there is free).
inline constexpr int kFirstTimedLevel = Constant::Game::FirstTimedLevel;
inline constexpr int kFreezeLevel = Constant::Game::FreezeRule.unlockLevel;
inline constexpr int kJumpLevel = Constant::Game::JumpRule.unlockLevel;
inline constexpr int kExtraLevel = Constant::Game::ExtraRule.unlockLevel;
/// Seconds the Freeze booster holds the countdown.
inline constexpr double kFreezeSeconds = Constant::Game::FreezeSeconds;

struct AnalysisOptions {
  double moveSeconds = kDefaultMoveSeconds;
  SolveOptions solve;
  bool boosters = true;  // also solve the booster levels with their booster
  /// Solve every level with this booster too (a design aid): "jump", "extra" or "".
  std::string tryBooster;
};

/// Everything the tool knows of one level.
struct LevelAnalysis {
  int levelNumber = 0;
  std::optional<SolverLevel> level;    // none when the design does not fit the solver
  SolveResult plain;                   // without boosters
  std::optional<SolveResult> boosted;  // at the Jump and Extra levels, with that booster
  std::string boosterName;             // "Jump" or "Extra" when boosted is set
  Replay replay;                       // the plain solution played through
  double neededSeconds = 0.0;
  std::vector<std::string> problems;  // this level's broken rules

  bool Timed() const { return levelNumber >= kFirstTimedLevel; }
};

/// Solves one level (index into the catalogue) and checks the rules that concern it alone.
LevelAnalysis AnalyseLevel(const LevelAssets& assets, std::size_t index,
                           const AnalysisOptions& options);

/// The rules over the whole catalogue: its structure (layouts, seats, looks, queue slots)
/// and the curve (each hard level needs more moves than the normal level before it).
/// `analyses` holds one entry per level, in order.
std::vector<std::string> CatalogueProblems(const LevelAssets& assets,
                                           const std::vector<LevelAnalysis>& analyses);

/// The curve: every hard or super-hard level needs more moves than the nearest normal
/// level before it. fewestMoves[i] is level i + 1's (-1 when unknown).
std::vector<std::string> CurveProblems(const LevelData& levels,
                                       const std::vector<int>& fewestMoves);

/// The structural rules only (no solving): problems per the catalogue validator, the
/// catalogue's length, queue slots, seats in the extra column.
std::vector<std::string> StructureProblems(const LevelAssets& assets);

}  // namespace game::levels
