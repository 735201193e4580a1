#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/board/DragBounds.h"
#include "game/board/MapPoint.h"
#include "game/board/QueuePass.h"
#include "game/data/BusFraming.h"
#include "platform/core/Math.h"

namespace game::solver {

/// Where things stand in the world for one bus layout: the seat areas (index = seat
/// number) and the queue slots, front first. Taken from the shipped templates when they
/// can be read; otherwise the areas follow the cell spacing from cell (0, 0) and the slots
/// are unknown.
struct BusGeometry {
  int row = 0;
  int col = 0;
  std::vector<platform::Vec3> areas;
  std::vector<platform::Vec3> slots1;
  std::vector<platform::Vec3> slots2;
  bool slotsKnown = false;
  /// The floor rectangles the game's camera keeps in view, from the template's "ViewFrame"
  /// (the bus and the first queue) and "ViewFrameTwoQueues".
  std::optional<BusViewFrame> viewFrame;
  std::optional<BusViewFrame> viewFrameTwoQueues;
  std::string source;  // where the positions came from, for the report

  const platform::Vec3& Area(int seatNumber) const {
    return areas[static_cast<std::size_t>(seatNumber)];
  }
  platform::Vec3 CellPoint(GridCell cell) const { return Area(cell.x + cell.y * col); }
  /// The drag bounds the panel sets from its areas, locked or with the extra column open.
  DragBounds Bounds(bool extraOpen) const;
  /// True when a seat of this kind, dragged to seat area n, keeps its target there: the
  /// area's centre is inside the bounds (a double seat's max X inset included).
  bool SlotInsideBounds(int seatNumber, bool isDouble, bool extraOpen) const;
};

/// Areas on the shipped cell spacing (X 1.2146 toward -X per column, Z 1.25 toward -Z per
/// row) around the panel's place, and no slots.
BusGeometry SpacingGeometry(int row, int col);

}  // namespace game::solver
