#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "levels/LevelAssets.h"
#include "levels/SolverLevelFromDesign.h"

namespace game::levels {

/// What a generated level is made of. Seats stand on random free cells of the board (never
/// in the extra column); every passenger has a seat cell of its colour (colour 0 also takes
/// static seats); the queues are a random order of those passengers.
struct GeneratorRecipe {
  int layout = 0;   // seat panel number
  int singles = 6;  // movable single seats
  int doubles = 0;  // movable double seats
  int staticSingles = 0;
  int staticDoubles = 0;
  int colours = 2;         // seat colours 1 … colours
  int decoys = 0;          // further seat colours that no passenger has (plain obstacles)
  int zeroSeats = 0;       // seats of colour 0 (taken from the movable singles)
  int passengers1 = 4;     // queue 1
  int passengers2 = 0;     // queue 2
  int zeroPassengers = 0;  // passengers of colour 0 among them
  int minMoves = 2;
  int maxMoves = 4;
  std::size_t maxStates = 200'000;
  int frontFree = 0;  // rows from the front kept free of seats
  /// A board drawn in the source form that fixes where seats may stand: ".." floor, "##"
  /// the extra column, "??" a single seat with chance `fill`, "s?" / "S?" a (static) single
  /// of a random colour, "d? d?" / "D? D?" a double, or any source cell as it is. When set,
  /// the seat counts above are not used.
  std::vector<std::string> pattern;
  double fill = 0.5;
  std::uint64_t seed = 1;
  int tries = 2000;
  int keep = 5;
  /// After drawing, climb: this many random changes (a seat moved or recoloured, two
  /// passengers swapped or one recoloured), each kept when the level stays sound and needs
  /// at least as many moves as before.
  int climbSteps = 0;
  /// Keep only levels that this booster ("jump" or "extra") makes shorter.
  std::string booster;
};

struct GeneratedLevel {
  LevelDesign design;
  SolveResult result;
};

/// Draws levels by the recipe and keeps those whose fewest moves lie in range, fewest states
/// first. Levels that seat anyone before the first move are dropped.
std::vector<GeneratedLevel> GenerateLevels(const LevelAssets& assets,
                                           const GeneratorRecipe& recipe);

}  // namespace game::levels
