/*
 * Uploads CPU meshes to static GL vertex and index buffers once per key and hands out the stored
 * record afterwards. A miss asks the factory for the data and passes it to Upload, which also
 * stores empty meshes, so an unknown mark is not retried. The GL context must be current for
 * uploads and for destruction.
 */
#include "platform/render/GpuMeshCache.h"

namespace platform {

GpuMeshCache::~GpuMeshCache() {
  for (auto& [key, mesh] : m_Meshes) {
    const GLuint buffers[2] = {mesh.vertexBuffer, mesh.indexBuffer};
    if (mesh.vertexBuffer) m_Gl.DeleteBuffers(2, buffers);
  }
}

const GpuMesh& GpuMeshCache::Get(const std::string& key, const MeshDesc& mesh) {
  if (auto it = m_Meshes.find(key); it != m_Meshes.end()) return it->second;
  return Upload(key, *m_Factory.Get(key, mesh));
}

const GpuMesh& GpuMeshCache::Mark(const std::string& name) {
  // Marks share one map with meshes; the prefix keeps a mark apart from a mesh whose key equals
  // its name.
  const std::string key = "mark:" + name;
  if (auto it = m_Meshes.find(key); it != m_Meshes.end()) return it->second;
  return Upload(key, *m_Factory.Mark(name));
}

const GpuMesh& GpuMeshCache::Upload(const std::string& key, const MeshData& data) {
  GpuMesh mesh;
  mesh.boundsMin = data.boundsMin;
  mesh.boundsMax = data.boundsMax;
  if (!data.Empty()) {
    GLuint buffers[2] = {0, 0};
    m_Gl.GenBuffers(2, buffers);
    mesh.vertexBuffer = buffers[0];
    mesh.indexBuffer = buffers[1];
    m_Gl.BindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    m_Gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                    data.vertices.data(), GL_STATIC_DRAW);
    m_Gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    m_Gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                    data.indices.data(), GL_STATIC_DRAW);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
  }
  // Map nodes do not move, so returned references survive later uploads.
  return m_Meshes.emplace(key, mesh).first->second;
}

}  // namespace platform
