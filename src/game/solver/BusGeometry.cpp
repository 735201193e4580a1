/*
 * Derives a layout's drag limits from its seat areas, tests slots against them, and can lay out
 * areas from cell spacing alone.
 */
#include "game/solver/BusGeometry.h"

#include <cmath>

#include "game/board/QueuePass.h"

namespace game::solver {
namespace {

constexpr float kInsideTolerance = 1e-4f;

}  // namespace

DragBounds BusGeometry::Bounds(bool extraOpen) const {
  const int last = row * col - 1;
  return BoardDragBounds(Area(0), Area(last - 1), Area(last), extraOpen);
}

bool BusGeometry::SlotInsideBounds(int seatNumber, bool isDouble, bool extraOpen) const {
  const platform::Vec3& centre = Area(seatNumber);
  // The clamp leaves a centre inside the bounds where it is, so a shift beyond the tolerance means
  // outside.
  const platform::Vec3 target = ClampDragTarget(Bounds(extraOpen), isDouble, centre);
  return std::fabs(target.x - centre.x) <= kInsideTolerance &&
         std::fabs(target.z - centre.z) <= kInsideTolerance;
}

BusGeometry SpacingGeometry(int row, int col) {
  BusGeometry geometry;
  geometry.row = row;
  geometry.col = col;
  geometry.source = "cell spacing";
  for (int y = 0; y < row; ++y) {
    // Row by row, so the index matches CellPoint: with col 4, cell (1, 2) is area 9.
    for (int x = 0; x < col; ++x) geometry.areas.push_back(kSeatPanelPosition + CellOffset({x, y}));
  }
  return geometry;
}

}  // namespace game::solver
