#pragma once

#include <vector>

#include "platform/render/GlApi.h"
#include "platform/render/MeshData.h"
#include "platform/render/Shader.h"
#include "platform/scene/MeshRenderer.h"

namespace platform {

struct SceneLighting;

/// Soft contact shadows: one blurred rounded-rectangle quad on the floor plane under each
/// caster, nudged away from the key light, all drawn in one batch over the opaque scene.
/// Internal to the renderer.
class ShadowPass {
 public:
  ShadowPass(const GlApi& gl, const ShaderProgram& program);
  ~ShadowPass();
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;

  void Clear() { m_Vertices.clear(); }
  /// Queues the shadow of a mesh placed by model. Flat shapes cast none.
  void Add(const MeshData& mesh, const MeshDesc& desc, const Mat4& model,
           const SceneLighting& lighting);
  /// Draws the queued shadows where the stencil says "receives" (when stencil is on);
  /// returns the number of draw calls.
  int Draw(const Mat4& viewProjection, const Vec4& color, bool useStencil);
  int Count() const { return static_cast<int>(m_Vertices.size() / 4); }

 private:
  struct Vertex {
    Vec3 position;
    Vec2 local;
    Vec4 shape;  // see the shadow shader
  };
  const GlApi& m_Gl;
  const ShaderProgram& m_Program;
  GLuint m_VertexBuffer = 0;
  GLuint m_IndexBuffer = 0;
  std::vector<Vertex> m_Vertices;
};

}  // namespace platform
