#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace platform {

/// The two axes of a UI rectangle.
enum class RectAxis { Horizontal = 0, Vertical = 1 };

/// An axis-aligned rectangle in canvas units (or pixels, where a function says so).
/// y grows upwards, as on the screen.
struct CanvasRect {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Edges included.
  bool Contains(Vec2 point) const {
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
  }
  bool operator==(const CanvasRect&) const = default;
};

/// The common part of two rectangles (width and height 0 when they do not meet).
CanvasRect Intersect(const CanvasRect& a, const CanvasRect& b);

/// Where content sits inside a rectangle: text alignment, a layout's child alignment.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// 0 left, 0.5 centre, 1 right.
float HorizontalFraction(TextAnchor anchor);
/// 0 top, 0.5 middle, 1 bottom (the distance from the top edge, as a fraction).
float VerticalFractionFromTop(TextAnchor anchor);
std::string_view ToString(TextAnchor anchor);
/// "UpperLeft" … "LowerRight"; nullopt when unknown.
std::optional<TextAnchor> TextAnchorFromName(std::string_view name);

}  // namespace platform
