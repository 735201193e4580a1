/*
 * Turns the camera's view direction into an apparent floor shift per unit of height, then uses it
 * to widen a held seat's resting box.
 */
#include "game/board/HeldSeatBox.h"

#include <algorithm>
#include <cmath>

namespace game {

using platform::Vec2;
using platform::Vec3;

Vec2 FloorShiftPerHeight(const Vec3& viewForward, float maxShift) {
  // A ray that drops one unit moves forward.xz / -forward.y on the floor.
  const Vec2 along(viewForward.x, viewForward.z);
  const float drop = -viewForward.y;
  const float length = glm::length(along);
  // Looking straight down gives no direction to divide by.
  if (length < 1e-6f) return Vec2(0.0f);
  // Covers level or upward views too, where dividing by drop would fail.
  if (drop <= 0.0f || length > drop * maxShift) return along / length * maxShift;
  return along / drop;
}

SeatBox HeldSeatBox(const SeatBox& rest, const Vec2& floorShift, float topAboveFloor,
                    float clearance) {
  const Vec2 lean = floorShift * std::max(topAboveFloor, 0.0f);
  const float margin = std::max(clearance, 0.0f);
  const Vec2 half(rest.size.x * 0.5f, rest.size.z * 0.5f);
  const Vec2 centre(rest.center.x, rest.center.z);
  // Lean stretches only the side it points to: centre 0, half 0.5, margin 0.1, lean 0.5 gives -0.6
  // to 1.1.
  const Vec2 low = centre - half - Vec2(margin) + glm::min(lean, Vec2(0.0f));
  const Vec2 high = centre + half + Vec2(margin) + glm::max(lean, Vec2(0.0f));
  SeatBox held;
  held.center = Vec3((low.x + high.x) * 0.5f, rest.center.y, (low.y + high.y) * 0.5f);
  held.size = Vec3(high.x - low.x, rest.size.y, high.y - low.y);
  return held;
}

}  // namespace game
