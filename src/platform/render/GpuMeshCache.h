#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/render/GlApi.h"
#include "platform/render/MeshFactory.h"

namespace platform {

/// A mesh uploaded to GL buffers, with its local bounds.
struct GpuMesh {
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
  Vec3 boundsMin{0.0f};
  Vec3 boundsMax{0.0f};
  bool Empty() const { return indexCount == 0; }
};

/// GL buffers of the meshes drawn so far, by mesh key; built through a MeshFactory.
/// Internal to the renderer.
class GpuMeshCache {
 public:
  GpuMeshCache(const GlApi& gl, MeshFactory& factory) : m_Gl(gl), m_Factory(factory) {}
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  const GpuMesh& Get(const std::string& key, const MeshDesc& mesh);
  const GpuMesh& Mark(const std::string& name);
  std::size_t Size() const { return m_Meshes.size(); }

 private:
  const GpuMesh& Upload(const std::string& key, const MeshData& data);
  const GlApi& m_Gl;
  MeshFactory& m_Factory;
  std::map<std::string, GpuMesh, std::less<>> m_Meshes;
};

}  // namespace platform
