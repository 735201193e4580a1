#include <cmath>
#include <string_view>
#include <vector>

#include "platform/render/MeshShapes.h"

namespace platform::mesh_shapes {
namespace {

/// Collects flat triangles in the mark's 2D plane (x right, y up on a top-down view),
/// then lays them into XZ facing +Y.
class Mark2D {
 public:
  void Triangle(Vec2 a, Vec2 b, Vec2 c) {
    // Upward-facing in 3D needs clockwise order in (x, z) = (x, y) terms.
    const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (cross > 0.0f) std::swap(b, c);
    m_Points.insert(m_Points.end(), {a, b, c});
  }
  void Rect(Vec2 min, Vec2 max) {
    Triangle(min, Vec2(max.x, min.y), max);
    Triangle(min, max, Vec2(min.x, max.y));
  }
  /// A fan from centre over a closed outline.
  void Fan(Vec2 centre, const std::vector<Vec2>& outline) {
    for (std::size_t i = 0; i < outline.size(); ++i)
      Triangle(centre, outline[i], outline[(i + 1) % outline.size()]);
  }
  /// The band between two outlines of equal length, open at the ends unless closed.
  void Band(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, bool closed) {
    const std::size_t count = outer.size();
    const std::size_t spans = closed ? count : count - 1;
    for (std::size_t i = 0; i < spans; ++i) {
      const std::size_t j = (i + 1) % count;
      Triangle(outer[i], outer[j], inner[j]);
      Triangle(outer[i], inner[j], inner[i]);
    }
  }
  void Emit(MeshData& out, Vec2 offset) const {
    for (const Vec2& p : m_Points) {
      out.indices.push_back(static_cast<std::uint16_t>(out.vertices.size()));
      out.vertices.push_back({Vec3(p.x + offset.x, 0.0f, p.y + offset.y), Vec3(0, 1, 0)});
    }
  }

 private:
  std::vector<Vec2> m_Points;
};

std::vector<Vec2> Polygon(int corners, float radius, float startDegrees, Vec2 centre = Vec2(0.0f)) {
  std::vector<Vec2> points;
  for (int i = 0; i < corners; ++i) {
    const float angle = glm::radians(startDegrees) +
                        2.0f * kPi * static_cast<float>(i) / static_cast<float>(corners);
    points.push_back(centre + radius * Vec2(std::cos(angle), std::sin(angle)));
  }
  return points;
}

std::vector<Vec2> Arc(Vec2 centre, float radius, float fromRadians, float toRadians, int steps) {
  std::vector<Vec2> points;
  for (int i = 0; i <= steps; ++i) {
    const float angle =
        fromRadians + (toRadians - fromRadians) * static_cast<float>(i) / static_cast<float>(steps);
    points.push_back(centre + radius * Vec2(std::cos(angle), std::sin(angle)));
  }
  return points;
}

void Star(Mark2D& mark) {
  std::vector<Vec2> outline;
  for (int i = 0; i < 10; ++i) {
    const float radius = i % 2 == 0 ? 0.5f : 0.21f;
    const float angle = 0.5f * kPi + kPi * static_cast<float>(i) / 5.0f;
    outline.push_back(radius * Vec2(std::cos(angle), std::sin(angle)) + Vec2(0, -0.04f));
  }
  mark.Fan(Vec2(0, -0.04f), outline);
}

void Heart(Mark2D& mark) {
  // The classic heart curve, scaled into the unit square; star-shaped about its centre.
  std::vector<Vec2> outline;
  constexpr int kSteps = 48;
  for (int i = 0; i < kSteps; ++i) {
    const float t = 2.0f * kPi * static_cast<float>(i) / kSteps;
    const float x = 16.0f * std::pow(std::sin(t), 3.0f);
    const float y =
        13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
    outline.push_back(Vec2(x, y + 2.5f) / 34.0f);
  }
  mark.Fan(Vec2(0.0f), outline);
}

void Crescent(Mark2D& mark) {
  // Outer circle radius R opening to the right; the inner arc passes through the tips
  // and leaves a band of the given width on the left.
  constexpr float kRadius = 0.5f, kWidth = 0.28f, kTip = 50.0f;
  const float tipAngle = glm::radians(kTip);
  const float left = -kRadius + kWidth;
  const float cosTip = std::cos(tipAngle);
  const float centreX = (kRadius * kRadius - left * left) / (2.0f * (kRadius * cosTip - left));
  const float innerRadius = centreX - left;
  const float innerFrom = std::atan2(kRadius * std::sin(tipAngle), kRadius * cosTip - centreX);
  constexpr int kSteps = 32;
  auto outer = Arc(Vec2(0.0f), kRadius, tipAngle, 2.0f * kPi - tipAngle, kSteps);
  auto inner = Arc(Vec2(centreX, 0.0f), innerRadius, innerFrom, 2.0f * kPi - innerFrom, kSteps);
  for (auto* points : {&outer, &inner})
    for (Vec2& p : *points) p.x += 0.09f;
  mark.Band(outer, inner, false);
}

void Lock(Mark2D& mark) {
  mark.Rect(Vec2(-0.32f, -0.47f), Vec2(0.32f, 0.05f));
  const Vec2 centre(0.0f, 0.16f);
  mark.Band(Arc(centre, 0.25f, 0.0f, kPi, 16), Arc(centre, 0.13f, 0.0f, kPi, 16), false);
  mark.Rect(Vec2(0.13f, 0.05f), Vec2(0.25f, 0.16f));
  mark.Rect(Vec2(-0.25f, 0.05f), Vec2(-0.13f, 0.16f));
}

}  // namespace

bool AppendMark(MeshData& out, std::string_view name) {
  Mark2D mark;
  Vec2 offset(0.0f);
  if (name == "circle") {
    mark.Fan(Vec2(0.0f), Polygon(40, 0.5f, 0.0f));
  } else if (name == "ring") {
    mark.Band(Polygon(40, 0.5f, 0.0f), Polygon(40, 0.3f, 0.0f), true);
  } else if (name == "triangle") {
    // Equilateral, pointing up, centred on its bounding box.
    mark.Fan(Vec2(0.0f), Polygon(3, 0.56f, 90.0f));
    offset = Vec2(0.0f, -0.14f);
  } else if (name == "square") {
    mark.Rect(Vec2(-0.4f), Vec2(0.4f));
  } else if (name == "diamond") {
    mark.Fan(Vec2(0.0f), {Vec2(0, -0.5f), Vec2(0.38f, 0), Vec2(0, 0.5f), Vec2(-0.38f, 0)});
  } else if (name == "hexagon") {
    mark.Fan(Vec2(0.0f), Polygon(6, 0.5f, 90.0f));
  } else if (name == "plus") {
    mark.Rect(Vec2(-0.16f, -0.5f), Vec2(0.16f, 0.5f));
    mark.Rect(Vec2(-0.5f, -0.16f), Vec2(-0.16f, 0.16f));
    mark.Rect(Vec2(0.16f, -0.16f), Vec2(0.5f, 0.16f));
  } else if (name == "star") {
    Star(mark);
  } else if (name == "heart") {
    Heart(mark);
  } else if (name == "crescent") {
    Crescent(mark);
  } else if (name == "lock") {
    Lock(mark);
  } else {
    return false;
  }
  mark.Emit(out, offset);
  return true;
}

}  // namespace platform::mesh_shapes
