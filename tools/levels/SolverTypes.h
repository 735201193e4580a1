#pragma once

// The level tool works on the game's own search: its names, in the tool's namespace.
#include "game/solver/BoardStepper.h"
#include "game/solver/BusGeometry.h"
#include "game/solver/LevelSolver.h"
#include "game/solver/SolverLevel.h"
#include "game/solver/StateTable.h"

namespace game::levels {
using namespace game::solver;  // NOLINT(google-build-using-namespace)
}  // namespace game::levels
