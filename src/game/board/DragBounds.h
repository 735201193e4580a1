#pragma once

#include "platform/core/Math.h"

namespace game {

/// A double seat's centre stays this much inside the max X bound, so that its second half,
/// which lies toward greater X, stays on the board.
inline constexpr float kDoubleSeatMaxXInset = 1.2f;

/// The rectangle (world X and Z) inside which a dragged seat's target is held. While the
/// extra column is locked, max X and Z are those of seat area 0 and min X and Z those of
/// the area with the second-highest index; once it is open, min X and Z are those of the
/// area with the highest index.
struct DragBounds {
  float minX = 0.0f;
  float maxX = 0.0f;
  float minZ = 0.0f;
  float maxZ = 0.0f;
};

/// The bounds of a board whose seat areas stand at firstArea (index 0), the area with the
/// second-highest index and the area with the highest index.
inline DragBounds BoardDragBounds(const platform::Vec3& firstArea,
                                  const platform::Vec3& lockedCorner,
                                  const platform::Vec3& openCorner, bool extraOpen) {
  const platform::Vec3& corner = extraOpen ? openCorner : lockedCorner;
  return {corner.x, firstArea.x, corner.z, firstArea.z};
}

/// The drag target for the pointer's world point: X and Z held inside the bounds (max X
/// less kDoubleSeatMaxXInset for a double seat), Y taken as it is.
inline platform::Vec3 ClampDragTarget(const DragBounds& bounds, bool isDouble,
                                      const platform::Vec3& world) {
  const float maxX = bounds.maxX - (isDouble ? kDoubleSeatMaxXInset : 0.0f);
  platform::Vec3 target = world;
  if (world.x < bounds.minX)
    target.x = bounds.minX;
  else if (world.x > maxX)
    target.x = maxX;
  if (world.z < bounds.minZ)
    target.z = bounds.minZ;
  else if (world.z > bounds.maxZ)
    target.z = bounds.maxZ;
  return target;
}

}  // namespace game
