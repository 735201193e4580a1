#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/GlApi.h"
#include "platform/render/MeshData.h"
#include "platform/render/Shader.h"

namespace platform {

struct SceneLighting;

/// Collects lit meshes, already placed in world space with their colours, into one
/// vertex buffer and draws them in batches of up to kFlushVertices vertices. A software
/// GL (llvmpipe, the browser's fallback) pays mostly per draw call, so hundreds of small
/// objects cost about as much as one big one; but it also copies each batch and keeps its
/// transformed vertices, so a whole level drawn in one call would hold megabytes for that.
/// Batches drawn in turn with the same state give the same pixels as one. Internal to the
/// renderer.
class SceneBatch {
 public:
  /// A batch is drawn once the next mesh would take it past this many vertices (a bigger
  /// mesh is drawn alone, up to MeshFactory::kMaxVertices).
  static constexpr std::size_t kFlushVertices = 8192;

  SceneBatch(const GlApi& gl, const ShaderProgram& program);
  ~SceneBatch();
  SceneBatch(const SceneBatch&) = delete;
  SceneBatch& operator=(const SceneBatch&) = delete;

  /// Sets the camera and light for the following flushes.
  void Begin(const Mat4& viewProjection, const SceneLighting& lighting);
  /// Queues a mesh placed by model. Unlit meshes show their plain colour (marks).
  void Add(const MeshData& mesh, const Mat4& model, const Vec4& color, const Vec3& emissive,
           bool lit);
  /// Draws what is queued with the current GL state; returns the draw calls made.
  int Flush();

 private:
  struct Vertex {
    Vec3 position;
    Vec3 normal;
    std::uint8_t color[4];
    std::uint8_t emissive[4];  // the fourth byte: 255 lit, 0 unlit
  };
  const GlApi& m_Gl;
  const ShaderProgram& m_Program;
  GLuint m_VertexBuffer = 0;
  GLuint m_IndexBuffer = 0;
  std::vector<Vertex> m_Vertices;
  std::vector<std::uint16_t> m_Indices;
  Mat4 m_ViewProjection{1.0f};
  GLint m_ViewProjectionUniform = -1;
  int m_DrawCalls = 0;
};

}  // namespace platform
