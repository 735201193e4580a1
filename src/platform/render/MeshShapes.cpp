#include "platform/render/MeshShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace platform::mesh_shapes {
namespace {

std::uint16_t Index(const MeshData& out) { return static_cast<std::uint16_t>(out.vertices.size()); }

/// Triangles over a (columns + 1) x (rows + 1) vertex grid starting at base, laid out
/// row by row. Each cell is split so that the triangle (c, c + 1 column, c + 1 row) keeps
/// the winding of columns x rows.
void AppendGridTriangles(MeshData& out, std::size_t base, int columns, int rows, bool flip) {
  const auto at = [&](int column, int row) {
    return static_cast<std::uint16_t>(base +
                                      static_cast<std::size_t>(row * (columns + 1) + column));
  };
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const std::uint16_t a = at(column, row), b = at(column + 1, row);
      const std::uint16_t c = at(column + 1, row + 1), d = at(column, row + 1);
      if (!flip) {
        out.indices.insert(out.indices.end(), {a, b, c, a, c, d});
      } else {
        out.indices.insert(out.indices.end(), {a, d, c, a, c, b});
      }
    }
  }
}

/// Coordinates along one axis of a rounded box: denser where the edge curves.
std::vector<float> RoundedAxis(float half, float radius, int segments) {
  if (segments == 0) return {-half, half};
  const float inner = half - radius;
  std::vector<float> values;
  for (int j = 0; j <= segments; ++j)
    values.push_back(-inner - radius * std::cos(0.5f * kPi * static_cast<float>(j) /
                                                static_cast<float>(segments)));
  for (int j = 0; j <= segments; ++j)
    values.push_back(inner + radius * std::sin(0.5f * kPi * static_cast<float>(j) /
                                               static_cast<float>(segments)));
  return values;
}

/// A surface swept around the Y axis. Each profile point is a ring: its height y, its
/// radius as a fraction rho of the ellipse radii (rx, rz), and the profile's normal in
/// (rho, y) space. The ellipse scaling turns that normal by the inverse scale.
struct ProfilePoint {
  float y;
  float rho;
  float normalRho;
  float normalY;
};

void AppendRevolved(MeshData& out, const std::vector<ProfilePoint>& profile, float rx, float rz,
                    int segments) {
  const std::size_t base = out.vertices.size();
  const float safeRx = std::max(rx, 1e-6f), safeRz = std::max(rz, 1e-6f);
  for (const ProfilePoint& point : profile) {
    for (int i = 0; i <= segments; ++i) {
      const float theta =
          2.0f * kPi * static_cast<float>(i % segments) / static_cast<float>(segments);
      const float c = std::cos(theta), s = std::sin(theta);
      MeshVertex vertex;
      vertex.position = Vec3(rx * point.rho * c, point.y, rz * point.rho * s);
      const Vec3 normal(point.normalRho * c / safeRx, point.normalY, point.normalRho * s / safeRz);
      const float length = glm::length(normal);
      vertex.normal =
          length > 1e-9f ? normal / length : Vec3(0, point.normalY >= 0 ? 1.0f : -1.0f, 0);
      out.vertices.push_back(vertex);
    }
  }
  // Columns go round with growing angle (+X towards +Z), rows go up: flip for outward.
  AppendGridTriangles(out, base, segments, static_cast<int>(profile.size()) - 1, true);
}

void AppendDisc(MeshData& out, float y, float rx, float rz, int segments, bool up) {
  const std::uint16_t centre = Index(out);
  const Vec3 normal(0, up ? 1.0f : -1.0f, 0);
  out.vertices.push_back({Vec3(0, y, 0), normal});
  for (int i = 0; i < segments; ++i) {
    const float theta = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    out.vertices.push_back({Vec3(rx * std::cos(theta), y, rz * std::sin(theta)), normal});
  }
  for (int i = 0; i < segments; ++i) {
    const auto current = static_cast<std::uint16_t>(centre + 1 + i);
    const auto next = static_cast<std::uint16_t>(centre + 1 + (i + 1) % segments);
    if (up) {
      out.indices.insert(out.indices.end(), {centre, next, current});
    } else {
      out.indices.insert(out.indices.end(), {centre, current, next});
    }
  }
}

/// Rings of an ellipsoid from latitude `from` to `to` (radians), centred at centreY with
/// height radius ry (the radial radii are applied by AppendRevolved).
void AppendLatitudes(std::vector<ProfilePoint>& profile, float centreY, float ry, float from,
                     float to, int steps) {
  for (int k = 0; k <= steps; ++k) {
    const float phi = from + (to - from) * static_cast<float>(k) / static_cast<float>(steps);
    const float c = std::cos(phi), s = std::sin(phi);
    profile.push_back({centreY + ry * s, c, c, s / std::max(ry, 1e-6f)});
  }
}

}  // namespace

void AppendRoundedBox(MeshData& out, Vec3 size, float radius, int segments) {
  const Vec3 half = size * 0.5f;
  const float smallest = std::min({half.x, half.y, half.z});
  radius = std::clamp(radius, 0.0f, smallest);
  if (radius < 1e-5f) segments = 0;
  const Vec3 inner = half - Vec3(radius);
  const std::array<std::vector<float>, 3> axes = {RoundedAxis(half.x, radius, segments),
                                                  RoundedAxis(half.y, radius, segments),
                                                  RoundedAxis(half.z, radius, segments)};
  // Each face: the axis it faces along, its sign, and two in-plane axes whose cross
  // product points out of the face.
  struct Face {
    int axis, u, v;
    float sign;
  };
  constexpr std::array<Face, 6> faces{
      {{0, 1, 2, 1}, {0, 2, 1, -1}, {1, 2, 0, 1}, {1, 0, 2, -1}, {2, 0, 1, 1}, {2, 1, 0, -1}}};
  for (const Face& face : faces) {
    const std::size_t base = out.vertices.size();
    const auto& us = axes[static_cast<std::size_t>(face.u)];
    const auto& vs = axes[static_cast<std::size_t>(face.v)];
    for (float v : vs) {
      for (float u : us) {
        Vec3 p(0.0f);
        p[face.axis] = face.sign * half[face.axis];
        p[face.u] = u;
        p[face.v] = v;
        const Vec3 clamped = glm::clamp(p, -inner, inner);
        const Vec3 offset = p - clamped;
        const float length = glm::length(offset);
        MeshVertex vertex;
        if (length > 1e-6f) {
          vertex.normal = offset / length;
          vertex.position = clamped + vertex.normal * radius;
        } else {
          vertex.normal = Vec3(0.0f);
          vertex.normal[face.axis] = face.sign;
          vertex.position = p;
        }
        out.vertices.push_back(vertex);
      }
    }
    AppendGridTriangles(out, base, static_cast<int>(us.size()) - 1, static_cast<int>(vs.size()) - 1,
                        false);
  }
}

void AppendCylinder(MeshData& out, Vec3 size, int segments) {
  const float rx = size.x * 0.5f, rz = size.z * 0.5f, hy = size.y * 0.5f;
  AppendRevolved(out, {{-hy, 1.0f, 1.0f, 0.0f}, {hy, 1.0f, 1.0f, 0.0f}}, rx, rz, segments);
  AppendDisc(out, hy, rx, rz, segments, true);
  AppendDisc(out, -hy, rx, rz, segments, false);
}

void AppendCapsule(MeshData& out, Vec3 size, int segments) {
  const float rx = size.x * 0.5f, rz = size.z * 0.5f;
  const float ry = std::min(std::min(rx, rz), size.y * 0.5f);
  const float straight = std::max(size.y * 0.5f - ry, 0.0f);
  const int steps = std::max(2, segments / 4);
  std::vector<ProfilePoint> profile;
  AppendLatitudes(profile, -straight, ry, -0.5f * kPi, 0.0f, steps);
  AppendLatitudes(profile, straight, ry, 0.0f, 0.5f * kPi, steps);
  AppendRevolved(out, profile, rx, rz, segments);
}

void AppendSphere(MeshData& out, Vec3 size, int segments) {
  const float rx = size.x * 0.5f, ry = size.y * 0.5f, rz = size.z * 0.5f;
  std::vector<ProfilePoint> profile;
  AppendLatitudes(profile, 0.0f, ry, -0.5f * kPi, 0.5f * kPi, std::max(2, segments / 2));
  AppendRevolved(out, profile, rx, rz, segments);
}

void AppendPlane(MeshData& out, Vec3 size) {
  const std::size_t base = out.vertices.size();
  const float hx = size.x * 0.5f, hz = size.z * 0.5f;
  // Rows along X, columns along Z: Z x X = +Y.
  for (float x : {-hx, hx})
    for (float z : {-hz, hz}) out.vertices.push_back({Vec3(x, 0, z), Vec3(0, 1, 0)});
  AppendGridTriangles(out, base, 1, 1, false);
}

void AppendQuad(MeshData& out, Vec3 size) {
  const std::size_t base = out.vertices.size();
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  // Rows along X, columns along Y: Y x X = -Z.
  for (float x : {-hx, hx})
    for (float y : {-hy, hy}) out.vertices.push_back({Vec3(x, y, 0), Vec3(0, 0, -1)});
  AppendGridTriangles(out, base, 1, 1, false);
}

}  // namespace platform::mesh_shapes
