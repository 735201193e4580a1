#include "platform/render/canvas/CanvasGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/canvas/Sprite.h"
#include "platform/canvas/UiImage.h"
#include "platform/canvas/UiMath.h"

namespace platform::canvas {
namespace {

constexpr float kPi = 3.14159265358979f;

/// A point of the rectangle given as fractions (s across, t up) with its texture coordinate.
CanvasVertex At(const CanvasRect& rect, const UvRect& uv, float s, float t) {
  return {{rect.x + s * rect.width, rect.y + t * rect.height},
          {uv.u0 + s * (uv.u1 - uv.u0), uv.v1 + t * (uv.v0 - uv.v1)}};
}

/// Where a ray from the centre of the unit square at angle (radians, 0 = right,
/// counter-clockwise) leaves the square.
Vec2 SquareEdgePoint(float angle) {
  const Vec2 direction(std::cos(angle), std::sin(angle));
  const float reach = 0.5f / std::max(std::fabs(direction.x), std::fabs(direction.y));
  return Vec2(0.5f) + direction * reach;
}

/// The pie slices of a radial fill, as triangles from the centre; each spans at most to
/// the next corner of the square, so that its outer edge lies on one side.
void AppendRadial(const UiImage& image, const CanvasRect& rect, const UvRect& uv,
                  std::vector<CanvasPolygon>& out) {
  const float amount = image.FillAmount();
  if (amount <= 0.0f) return;
  if (amount >= 1.0f) {
    out.push_back(RectPolygon(rect, uv));
    return;
  }
  // Origins: 0 bottom, 1 right, 2 top, 3 left.
  static constexpr float kStartDegrees[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  const float start = kStartDegrees[std::clamp(image.FillOrigin(), 0, 3)] * kPi / 180.0f;
  const float direction = image.FillClockwise() ? -1.0f : 1.0f;
  const float sweep = amount * 2.0f * kPi;

  std::vector<float> steps{0.0f};
  // Corners lie at 45° + k · 90°; add the ones the sweep passes, measured from the start.
  for (int k = 0; k < 8; ++k) {
    const float corner = (45.0f + 90.0f * static_cast<float>(k)) * kPi / 180.0f;
    float along = std::fmod((corner - start) * direction, 2.0f * kPi);
    if (along < 0.0f) along += 2.0f * kPi;
    if (along > 1e-5f && along < sweep - 1e-5f) steps.push_back(along);
  }
  steps.push_back(sweep);
  std::sort(steps.begin(), steps.end());
  steps.erase(std::unique(steps.begin(), steps.end()), steps.end());

  const CanvasVertex centre = At(rect, uv, 0.5f, 0.5f);
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    const Vec2 a = SquareEdgePoint(start + direction * steps[i]);
    const Vec2 b = SquareEdgePoint(start + direction * steps[i + 1]);
    CanvasPolygon slice;
    slice.Add(centre);
    slice.Add(At(rect, uv, a.x, a.y));
    slice.Add(At(rect, uv, b.x, b.y));
    out.push_back(slice);
  }
}

/// The polygon as a fan from its first corner, two triangles per quad; an odd one left over
/// repeats the first corner. Calls draw with each quad's four corners.
template <typename Draw>
void ForEachFanQuad(const CanvasPolygon& polygon, Draw draw) {
  if (polygon.Empty()) return;
  const auto at = [&](int index) { return polygon.corners[static_cast<std::size_t>(index)]; };
  for (int i = 1; i + 1 < polygon.count; i += 2) {
    const std::array<CanvasVertex, 4> corners{at(0), at(i), at(i + 1),
                                              i + 2 < polygon.count ? at(i + 2) : at(0)};
    draw(corners);
  }
}

}  // namespace

CanvasPolygon RectPolygon(const CanvasRect& rect, const UvRect& uv) {
  CanvasPolygon polygon;
  polygon.Add(At(rect, uv, 0.0f, 0.0f));
  polygon.Add(At(rect, uv, 0.0f, 1.0f));
  polygon.Add(At(rect, uv, 1.0f, 1.0f));
  polygon.Add(At(rect, uv, 1.0f, 0.0f));
  return polygon;
}

UvRect SpriteUv(const Sprite& sprite, Vec2 textureSize) {
  const CanvasRect& region = sprite.rect;
  if (!(textureSize.x > 0.0f && textureSize.y > 0.0f) ||
      !(region.width > 0.0f && region.height > 0.0f))
    return {};
  // The region counts rows from the bottom; texture coordinates from the top.
  return {region.x / textureSize.x, 1.0f - (region.y + region.height) / textureSize.y,
          (region.x + region.width) / textureSize.x, 1.0f - region.y / textureSize.y};
}

void AppendImagePolygons(const UiImage& image, const CanvasRect& rect, const UvRect& uv,
                         std::vector<CanvasPolygon>& out) {
  if (!(rect.width > 0.0f && rect.height > 0.0f)) return;
  if (image.Type() == ImageType::Filled && image.GetFillMethod() == FillMethod::Radial360) {
    AppendRadial(image, rect, uv, out);
    return;
  }
  const CanvasRect part = image.FilledArea();
  if (!(part.width > 0.0f && part.height > 0.0f)) return;
  CanvasPolygon polygon;
  polygon.Add(At(rect, uv, part.x, part.y));
  polygon.Add(At(rect, uv, part.x, part.y + part.height));
  polygon.Add(At(rect, uv, part.x + part.width, part.y + part.height));
  polygon.Add(At(rect, uv, part.x + part.width, part.y));
  out.push_back(polygon);
}

CanvasPolygon Transformed(const CanvasPolygon& polygon, const Mat4& matrix) {
  CanvasPolygon result = polygon;
  for (int i = 0; i < result.count; ++i) {
    CanvasVertex& corner = result.corners[static_cast<std::size_t>(i)];
    corner.position = ui_math::Apply(matrix, corner.position);
  }
  return result;
}

bool ClipPolygon(CanvasPolygon& polygon, const CanvasRect& clip) {
  // Sutherland–Hodgman against the four sides; each side keeps the points where
  // inside(p) >= 0.
  const auto clipSide = [&polygon](auto inside) {
    if (polygon.count == 0) return;
    CanvasPolygon kept;
    for (int i = 0; i < polygon.count; ++i) {
      const CanvasVertex& current = polygon.corners[static_cast<std::size_t>(i)];
      const CanvasVertex& next = polygon.corners[static_cast<std::size_t>((i + 1) % polygon.count)];
      const float a = inside(current.position), b = inside(next.position);
      if (a >= 0.0f) kept.Add(current);
      if ((a >= 0.0f) != (b >= 0.0f)) {
        const float t = a / (a - b);
        kept.Add({current.position + (next.position - current.position) * t,
                  current.uv + (next.uv - current.uv) * t});
      }
    }
    polygon = kept;
  };
  const float left = clip.x, right = clip.x + clip.width, bottom = clip.y,
              top = clip.y + clip.height;
  clipSide([left](Vec2 p) { return p.x - left; });
  clipSide([right](Vec2 p) { return right - p.x; });
  clipSide([bottom](Vec2 p) { return p.y - bottom; });
  clipSide([top](Vec2 p) { return top - p.y; });
  return !polygon.Empty();
}

CanvasRect Bounds(const CanvasPolygon& polygon) {
  if (polygon.count == 0) return {};
  Vec2 lo = polygon.corners[0].position, hi = lo;
  for (int i = 1; i < polygon.count; ++i) {
    lo = glm::min(lo, polygon.corners[static_cast<std::size_t>(i)].position);
    hi = glm::max(hi, polygon.corners[static_cast<std::size_t>(i)].position);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void DrawPolygon(Batch2D& batch, const CanvasPolygon& polygon, const Texture* texture,
                 const Vec4& color) {
  ForEachFanQuad(polygon, [&](const auto& corners) {
    batch.DrawQuadCorners(
        {corners[0].position, corners[1].position, corners[2].position, corners[3].position},
        {corners[0].uv, corners[1].uv, corners[2].uv, corners[3].uv}, texture, color);
  });
}

void DrawPolygon(Batch2D& batch, const CanvasPolygon& polygon, const Texture* texture,
                 const std::function<Vec4(Vec2)>& colorAt) {
  ForEachFanQuad(polygon, [&](const auto& corners) {
    batch.DrawShadedQuadCorners(
        {corners[0].position, corners[1].position, corners[2].position, corners[3].position},
        {corners[0].uv, corners[1].uv, corners[2].uv, corners[3].uv}, texture,
        {colorAt(corners[0].position), colorAt(corners[1].position), colorAt(corners[2].position),
         colorAt(corners[3].position)});
  });
}

float SoftMaskAlpha(Vec2 point, const CanvasRect& mask, Vec2 fade) {
  const auto ramp = [](float at, float low, float high, float width) {
    if (!(width > 0.0f)) return 1.0f;
    return std::clamp(std::min(at - low, high - at) / width, 0.0f, 1.0f);
  };
  return ramp(point.x, mask.x, mask.x + mask.width, fade.x) *
         ramp(point.y, mask.y, mask.y + mask.height, fade.y);
}

void DrawSoftMaskedPolygon(Batch2D& batch, const CanvasPolygon& polygon, const Texture* texture,
                           const Vec4& color, const CanvasRect& mask, Vec2 fade) {
  if (polygon.Empty()) return;
  const CanvasRect bounds = Bounds(polygon);
  // The lines where a fade begins or ends, along one axis, within the polygon's extent.
  const auto cuts = [](float from, float to, float low, float high, float width) {
    std::vector<float> at = {from};
    if (width > 0.0f)
      for (float line : {low + width, high - width})
        if (line > at.back() && line < to) at.push_back(line);
    at.push_back(to);
    return at;
  };
  const std::vector<float> xs = cuts(bounds.x, bounds.x + bounds.width, mask.x, mask.x + mask.width,
                                     std::min(fade.x, mask.width * 0.5f));
  const std::vector<float> ys = cuts(bounds.y, bounds.y + bounds.height, mask.y,
                                     mask.y + mask.height, std::min(fade.y, mask.height * 0.5f));
  const auto colorAt = [&](Vec2 point) {
    return Vec4(Vec3(color), color.w * SoftMaskAlpha(point, mask, fade));
  };
  for (std::size_t i = 0; i + 1 < xs.size(); ++i)
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
      CanvasPolygon piece = polygon;
      const CanvasRect band{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      if (xs.size() > 2 || ys.size() > 2) {
        if (!ClipPolygon(piece, band)) continue;
      }
      DrawPolygon(batch, piece, texture, colorAt);
    }
}

}  // namespace platform::canvas
