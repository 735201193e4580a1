#pragma once

#include <cstddef>
#include <vector>

#include "game/solver/HintSearch.h"
#include "levels/LevelAssets.h"

namespace game::levels {

/// The boards the hint is timed on: every level's start and each state along its printed
/// solution, then three walks of up to three random legal drags from its start (the same
/// random sequence on every run), for the first `levelLimit` levels.
std::vector<solver::HintBoard> HintTimedBoards(const LevelAssets& assets, std::size_t levelLimit);

}  // namespace game::levels
