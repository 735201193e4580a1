/*
 * Turns mesh descriptions and mark names into vertex data and caches the results by key. Build
 * starts a recursive Append that generates each shape in local space, then moves it into its
 * parent's buffer, so nested placements combine from the inside out. Bounds are computed last,
 * over the finished vertices. Failed builds and unknown marks are cached as empty meshes too, so
 * they are not rebuilt until Clear.
 */
#include "platform/render/MeshFactory.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/render/MeshShapes.h"

namespace platform {
namespace {

constexpr int kDefaultBoxSegments = 1;
constexpr int kDefaultRoundSegments = 12;

// Zero or negative counts select the fallback. The result is then held between the shape's minimum
// and 128: for a cylinder 0 gives 12, 2 gives 3 and 500 gives 128.
int Segments(const MeshDesc& mesh, int fallback, int minimum) {
  const int wanted = mesh.segments > 0 ? mesh.segments : fallback;
  return std::clamp(wanted, minimum, 128);
}

/// Appends the mesh; false when it grew past the vertex limit.
bool Append(MeshData& out, const MeshDesc& mesh, const Mat4& placement, int depth) {
  MeshData part;
  const Vec3 size = glm::max(mesh.size, Vec3(0.0f));
  switch (mesh.shape) {
    case MeshShape::RoundedBox:
      // The lower cap of 16 matters because a rounded box has six full grids: 16 segments give 34
      // coordinates per axis, so 6 * 34 * 34 = 6936 vertices.
      mesh_shapes::AppendRoundedBox(part, size, mesh.radius,
                                    std::min(Segments(mesh, kDefaultBoxSegments, 1), 16));
      break;
    case MeshShape::Cylinder:
      mesh_shapes::AppendCylinder(part, size, Segments(mesh, kDefaultRoundSegments, 3));
      break;
    case MeshShape::Capsule:
      mesh_shapes::AppendCapsule(part, size, Segments(mesh, kDefaultRoundSegments, 4));
      break;
    case MeshShape::Sphere:
      mesh_shapes::AppendSphere(part, size, Segments(mesh, kDefaultRoundSegments, 4));
      break;
    case MeshShape::Plane:
      mesh_shapes::AppendPlane(part, size);
      break;
    case MeshShape::Quad:
      mesh_shapes::AppendQuad(part, size);
      break;
    case MeshShape::Compound:
      // Bounds the recursion. A compound nested deeper than this adds nothing, yet returns true so
      // that the rest of the mesh is still built.
      if (depth > 8) return true;
      for (const MeshPart& child : mesh.parts) {
        // The child is rotated about its own origin first, then moved to its position.
        const Mat4 local = glm::translate(Mat4(1.0f), child.position) *
                           glm::mat4_cast(QuatFromEuler(child.rotation));
        if (!Append(part, child.mesh, local, depth + 1)) return false;
      }
      break;
  }
  // Checked before anything is appended: 40000 existing plus 30000 new vertices fail here. Passing
  // it also keeps base + index at 65534 or less, so the narrowing casts below lose nothing.
  if (out.vertices.size() + part.vertices.size() > MeshFactory::kMaxVertices) return false;
  const auto base = static_cast<std::uint16_t>(out.vertices.size());
  // Placements hold only rotation and translation, so their upper 3x3 part can turn normals
  // directly, without an inverse transpose.
  const glm::mat3 turn(placement);
  for (MeshVertex vertex : part.vertices) {
    vertex.position = Vec3(placement * Vec4(vertex.position, 1.0f));
    vertex.normal = glm::normalize(turn * vertex.normal);
    out.vertices.push_back(vertex);
  }
  for (std::uint16_t index : part.indices)
    out.indices.push_back(static_cast<std::uint16_t>(base + index));
  return true;
}

}  // namespace

void MeshData::ComputeBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = Vec3(0.0f);
    return;
  }
  // Starting from a real vertex keeps the origin out of the box: x values from 2 to 3 must not
  // give 0 to 3.
  boundsMin = boundsMax = vertices.front().position;
  for (const MeshVertex& vertex : vertices) {
    boundsMin = glm::min(boundsMin, vertex.position);
    boundsMax = glm::max(boundsMax, vertex.position);
  }
}

MeshData MeshFactory::Build(const MeshDesc& mesh) {
  MeshData data;
  // Vertex counts are checked before the 16-bit indices could wrap.
  if (!Append(data, mesh, Mat4(1.0f), 0)) {
    std::string key = mesh.Key();
    if (key.size() > 80) key = key.substr(0, 77) + "...";
    Log::Error("MeshFactory: mesh '{0}' needs more than {1} vertices; it is not drawn.", key,
               kMaxVertices);
    return MeshData{};
  }
  data.ComputeBounds();
  return data;
}

MeshData MeshFactory::BuildMark(std::string_view name) {
  MeshData data;
  if (!mesh_shapes::AppendMark(data, name)) return MeshData{};
  data.ComputeBounds();
  return data;
}

std::shared_ptr<const MeshData> MeshFactory::Get(const MeshDesc& mesh) {
  return Get(mesh.Key(), mesh);
}

// The key must belong to this description, because on a hit the description is not looked at.
std::shared_ptr<const MeshData> MeshFactory::Get(const std::string& key, const MeshDesc& mesh) {
  if (auto it = m_Meshes.find(key); it != m_Meshes.end()) return it->second;
  auto data = std::make_shared<const MeshData>(Build(mesh));
  m_Meshes.emplace(key, data);
  return data;
}

std::shared_ptr<const MeshData> MeshFactory::Mark(std::string_view name) {
  // The map's transparent comparison lets the view be looked up without building a string; one is
  // made only on insertion.
  if (auto it = m_Marks.find(name); it != m_Marks.end()) return it->second;
  auto data = std::make_shared<const MeshData>(BuildMark(name));
  m_Marks.emplace(std::string(name), data);
  return data;
}

// Drops only the cache's own references; meshes that callers still hold stay alive.
void MeshFactory::Clear() {
  m_Meshes.clear();
  m_Marks.clear();
}

}  // namespace platform
