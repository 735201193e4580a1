/*
 * Implements rectangle intersection and the conversions between anchors, their names and their
 * fractions. The anchor functions rely on the enum running row by row, three to a row.
 */
#include "platform/canvas/UiTypes.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

// Indexed by the TextAnchor value, so the order must match the enum.
constexpr std::array<std::string_view, 9> kAnchorNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                       "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                       "LowerLeft",  "LowerCenter",  "LowerRight"};

}  // namespace

CanvasRect Intersect(const CanvasRect& a, const CanvasRect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width);
  const float y1 = std::min(a.y + a.height, b.y + b.height);
  // A negative extent means a gap and becomes 0: spans 0..2 and 5..8 give x 5, width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float HorizontalFraction(TextAnchor anchor) {
  // The remainder is the column: MiddleRight is 5, 5 % 3 = 2, giving 1.0.
  return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}

float VerticalFractionFromTop(TextAnchor anchor) {
  const int row = static_cast<int>(anchor) / 3;  // upper, middle, lower
  return static_cast<float>(row) * 0.5f;
}

std::string_view ToString(TextAnchor anchor) {
  return kAnchorNames[static_cast<std::size_t>(anchor)];
}

std::optional<TextAnchor> TextAnchorFromName(std::string_view name) {
  for (std::size_t i = 0; i < kAnchorNames.size(); ++i)
    if (kAnchorNames[i] == name) return static_cast<TextAnchor>(i);
  return std::nullopt;
}

}  // namespace platform
