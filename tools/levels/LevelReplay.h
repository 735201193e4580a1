#pragma once

#include <string>
#include <vector>

#include "game/progress/Constant.h"
#include "levels/SolverLevelFromDesign.h"

namespace game::levels {

/// Walking speed of a passenger, world units per second.
inline constexpr double kWalkSpeed = Constant::Game::CustomerWalkSpeed;
/// The time a player is allowed per seat move when a level's time limit is judged.
inline constexpr double kDefaultMoveSeconds = 5.0;

/// One action of a solution as the game plays it.
struct ReplayStep {
  PlayerAction action;
  std::vector<int> path;           // a drag's slots from the seat's slot to the drop, cell by cell
  int sent = 0;                    // passengers sent by the pass that followed
  double holderWalk = 0.0;         // seconds until the callback holder sat (play is paused)
  std::vector<std::string> board;  // the board after the pass, as a picture
};

/// A solution played through from the level's start.
struct Replay {
  bool valid = false;  // every action was possible and the last one seated everybody
  std::string error;
  std::vector<ReplayStep> steps;
  int moves = 0;
  double walkSeconds = 0.0;  // play paused while passengers walk, summed over the passes
  bool slotsKnown = false;   // the walk from the queue slots to the door is included

  /// The time a player needs on the countdown: it starts with the first drop, then every
  /// further move takes moveSeconds and the passes pause play while passengers walk; the
  /// last passenger sitting down stops it (the departure runs on a stopped clock).
  double NeededSeconds(double moveSeconds) const;
};

/// Plays actions through on the game's board code and times each pass.
Replay ReplaySolution(const SolverLevel& level, const BusGeometry& geometry,
                      const std::vector<PlayerAction>& actions);

/// The board as the player sees it, one string per row from the front: column 0 (the door
/// side) on the right, the extra column on the left. Cells as in the level source (".."
/// floor, "##" locked column, "sC" single, "SC" static single, "dC dC" double, "DC DC"
/// static double, C the colour); a claimed cell reads "xC".
std::vector<std::string> BoardPicture(const SolverLevel& level, const SolverState& state);

}  // namespace game::levels
