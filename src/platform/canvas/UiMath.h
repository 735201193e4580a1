#pragma once

// 2D affine helpers for UI rectangles (platform_canvas and the canvas pass that draws it).
// The UI lives in the screen plane; only the x/y part of a 4 × 4 matrix matters.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/canvas/UiTypes.h"
#include "platform/core/Math.h"

namespace platform::ui_math {

/// Kept in 0..1; a value that is not a number counts as 0.
inline float Clamp01(float value) { return value >= 0.0f ? std::min(value, 1.0f) : 0.0f; }

inline Vec2 Apply(const Mat4& m, Vec2 p) {
  return {m[0][0] * p.x + m[1][0] * p.y + m[3][0], m[0][1] * p.x + m[1][1] * p.y + m[3][1]};
}

/// A direction (no translation) through m's x/y part.
inline Vec2 ApplyLinear(const Mat4& m, Vec2 v) {
  return {m[0][0] * v.x + m[1][0] * v.y, m[0][1] * v.x + m[1][1] * v.y};
}

/// A direction through the inverse of m's x/y part; nullopt when singular.
inline std::optional<Vec2> ApplyInverseLinear(const Mat4& m, Vec2 v) {
  const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  const float det = a * d - b * c;
  if (!(std::fabs(det) > 1e-12f)) return std::nullopt;
  return Vec2{(d * v.x - b * v.y) / det, (-c * v.x + a * v.y) / det};
}

/// The point p maps to under the inverse of m's x/y part; nullopt when that part is
/// singular (an object scaled to nothing).
inline std::optional<Vec2> ApplyInverse(const Mat4& m, Vec2 p) {
  return ApplyInverseLinear(m, {p.x - m[3][0], p.y - m[3][1]});
}

/// The rectangle's corners through m: bottom-left, top-left, top-right, bottom-right.
inline std::array<Vec2, 4> Corners(const Mat4& m, const CanvasRect& r) {
  return {Apply(m, {r.x, r.y}), Apply(m, {r.x, r.y + r.height}),
          Apply(m, {r.x + r.width, r.y + r.height}), Apply(m, {r.x + r.width, r.y})};
}

/// The smallest axis-aligned rectangle around the corners.
inline CanvasRect Bounds(const std::array<Vec2, 4>& corners) {
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace platform::ui_math
