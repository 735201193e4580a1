#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/canvas/UiTypes.h"
#include "platform/core/Math.h"
#include "platform/render/Batch2D.h"

namespace platform {

class UiImage;
struct Sprite;

namespace canvas {

/// A corner of a canvas shape: where it is and where it samples its texture.
struct CanvasVertex {
  Vec2 position{0.0f};
  Vec2 uv{0.0f};
};

/// A convex polygon of up to kMaxCorners corners; a quad clipped by a rectangle still fits.
struct CanvasPolygon {
  static constexpr int kMaxCorners = 12;
  std::array<CanvasVertex, kMaxCorners> corners{};
  int count = 0;

  void Add(const CanvasVertex& vertex) {
    if (count < kMaxCorners) corners[static_cast<std::size_t>(count++)] = vertex;
  }
  bool Empty() const { return count < 3; }
};

/// A rectangle with texture coordinates (u0, v0) at its top-left and (u1, v1) at its
/// bottom-right, as a polygon (bottom-left, top-left, top-right, bottom-right).
CanvasPolygon RectPolygon(const CanvasRect& rect, const UvRect& uv);

/// The texture coordinates of a sprite's region. textureSize is the texture's real size
/// in pixels; a sprite without a region (or a texture of unknown size) covers the whole.
UvRect SpriteUv(const Sprite& sprite, Vec2 textureSize);

/// The shapes an image covers in its own rectangle: the whole rectangle, the filled part
/// of a horizontal or vertical fill, or the pie slices of a radial fill. uv maps the full
/// rectangle onto the sprite; each shape samples the part under it. Appended to out.
void AppendImagePolygons(const UiImage& image, const CanvasRect& rect, const UvRect& uv,
                         std::vector<CanvasPolygon>& out);

/// The polygon with every corner moved through the x/y part of a matrix.
CanvasPolygon Transformed(const CanvasPolygon& polygon, const Mat4& matrix);

/// Cuts the polygon to an axis-aligned rectangle, interpolating texture coordinates.
/// False when nothing is left.
bool ClipPolygon(CanvasPolygon& polygon, const CanvasRect& clip);

/// The smallest axis-aligned rectangle around the polygon.
CanvasRect Bounds(const CanvasPolygon& polygon);

/// Draws a polygon (at least three corners) as a fan of quads into the batch.
void DrawPolygon(Batch2D& batch, const CanvasPolygon& polygon, const Texture* texture,
                 const Vec4& color);
/// The same with the colour at each corner given by its screen position.
void DrawPolygon(Batch2D& batch, const CanvasPolygon& polygon, const Texture* texture,
                 const std::function<Vec4(Vec2)>& colorAt);

/// How much of a graphic shows at a screen point under a soft mask: 1 inside, down to 0
/// at the mask's edges over `fade` pixels from each (an axis with fade 0 does not fade).
float SoftMaskAlpha(Vec2 point, const CanvasRect& mask, Vec2 fade);

/// Draws a polygon under a soft mask: cut where the fades begin, so that the alpha is
/// linear within each piece and its corners carry it exactly.
void DrawSoftMaskedPolygon(Batch2D& batch, const CanvasPolygon& polygon, const Texture* texture,
                           const Vec4& color, const CanvasRect& mask, Vec2 fade);

}  // namespace canvas
}  // namespace platform
