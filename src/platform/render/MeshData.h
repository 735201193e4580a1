#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

/// One vertex of a lit mesh.
struct MeshVertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
};

/// Vertex data of a procedural mesh: triangles with outward-facing counter-clockwise
/// winding (right-handed cross product of the edges points out), 16-bit indices so that
/// WebGL 1 can draw them.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;
  Vec3 boundsMin{0.0f};
  Vec3 boundsMax{0.0f};

  bool Empty() const { return indices.empty(); }
  /// Recomputes boundsMin / boundsMax from the vertices (zero when there are none).
  void ComputeBounds();
};

}  // namespace platform
