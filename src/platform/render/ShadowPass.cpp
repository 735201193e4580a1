/*
 * Turns each caster's bounds into one floor quad whose vertices carry the numbers the fragment
 * shader needs to fade its edge. Add does the geometry on the CPU and queues four vertices; Draw
 * uploads the queue and blends it over the scene in one call. Draw leaves the queue as it is, so
 * Clear has to run before a new set of shadows is collected.
 */
#include "platform/render/ShadowPass.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/BatchData.h"
#include "platform/render/Renderer.h"

namespace platform {
namespace {

constexpr std::size_t kMaxShadows = 4096;  // 4 vertices each within 16-bit indices
constexpr GLuint kShadowPosition = 0, kShadowLocal = 1, kShadowShape = 2;
// How far the shadow slides away from the light, per unit of caster height.
constexpr float kLightShift = 0.3f;

}  // namespace

// The index pattern is the same for any set of quads, so it is uploaded once. The vertex buffer
// gets its full size now, and Draw only overwrites the front of it.
ShadowPass::ShadowPass(const GlApi& gl, const ShaderProgram& program)
    : m_Gl(gl), m_Program(program) {
  const std::vector<std::uint16_t> indices = batch_data::QuadIndices(kMaxShadows);
  GLuint buffers[2] = {0, 0};
  m_Gl.GenBuffers(2, buffers);
  m_VertexBuffer = buffers[0];
  m_IndexBuffer = buffers[1];
  m_Gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
  m_Gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
                  GL_STATIC_DRAW);
  m_Gl.BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
  m_Gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxShadows * 4 * sizeof(Vertex)),
                  nullptr, GL_DYNAMIC_DRAW);
}

ShadowPass::~ShadowPass() {
  const GLuint buffers[2] = {m_VertexBuffer, m_IndexBuffer};
  m_Gl.DeleteBuffers(2, buffers);
}

void ShadowPass::Add(const MeshData& mesh, const MeshDesc& desc, const Mat4& model,
                     const SceneLighting& lighting) {
  if (desc.shape == MeshShape::Plane || desc.shape == MeshShape::Quad || mesh.Empty()) return;
  // Casters past the 4096th get no shadow; this cap also keeps Draw's upload inside the buffer.
  if (m_Vertices.size() + 4 > kMaxShadows * 4) return;
  const Vec3 centre = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
  const float halfX = (mesh.boundsMax.x - mesh.boundsMin.x) * 0.5f;
  const float halfZ = (mesh.boundsMax.z - mesh.boundsMin.z) * 0.5f;
  const float smaller = std::min(halfX, halfZ);
  if (smaller <= 0.0f) return;
  float radius = smaller;  // round shapes: an ellipse
  if (desc.shape == MeshShape::RoundedBox) radius = std::min(desc.radius, smaller);
  if (desc.shape == MeshShape::Compound) radius = smaller * 0.5f;
  const float blur = 0.2f * smaller + 0.02f;
  // The cap at the smaller half size comes last so that the inner half size below can't go
  // negative. A box with half size 0.5 and radius 0.05 has blur 0.12, which raises its radius to
  // 0.12; at half size 0.02 the blur is 0.024 and the radius stops at 0.02.
  radius = std::min(std::max(radius, blur), smaller);
  const float reachX = halfX + blur, reachZ = halfZ + blur;  // coverage ends one blur out

  // Slide the shadow away from the light by a share of the caster's height.
  const float height =
      glm::length(Vec3(model * Vec4(0, mesh.boundsMax.y - mesh.boundsMin.y, 0, 0)));
  const Vec3 light = lighting.directionToLight;
  Vec3 shift(0.0f);
  // Dividing by light.y would throw the shadow far off under a nearly level light, so such a light
  // gives no shift. The default light moves the shadow of a caster 1 high by (0.135, 0, -0.105) in
  // world space.
  if (light.y > 0.05f) shift = Vec3(-light.x, 0.0f, -light.z) / light.y * (height * kLightShift);

  // For half size 0.5 with radius and blur 0.12 this gives inner half size 0.38, slope -4.17 and
  // offset 1. Coverage is then 1 at the inner edge, 0.5 at the outline and 0 at 0.62, which is
  // where the quad ends.
  const Vec4 shape(halfX - radius, halfZ - radius, -0.5f / blur, 0.5f + radius * 0.5f / blur);
  const Vec2 corners[4] = {
      {-reachX, reachZ}, {reachX, reachZ}, {reachX, -reachZ}, {-reachX, -reachZ}};
  for (const Vec2& corner : corners) {
    const Vec3 local(centre.x + corner.x, mesh.boundsMin.y, centre.z + corner.y);
    m_Vertices.push_back({Vec3(model * Vec4(local, 1.0f)) + shift, corner, shape});
  }
}

int ShadowPass::Draw(const Mat4& viewProjection, const Vec4& color, bool useStencil) {
  if (m_Vertices.empty()) return 0;
  m_Program.Use();
  m_Gl.UniformMatrix4fv(m_Program.Uniform("u_ViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
  m_Gl.Uniform4f(m_Program.Uniform("u_Color"), color.x, color.y, color.z, color.w);
  m_Gl.Enable(GL_DEPTH_TEST);
  m_Gl.DepthFunc(GL_LEQUAL);
  // Shadows are tested against the scene's depth but write none, so overlapping quads don't hide
  // each other.
  m_Gl.DepthMask(GL_FALSE);
  // A mirroring model matrix reverses the quad's winding, and culling could then remove it.
  m_Gl.Disable(GL_CULL_FACE);
  m_Gl.Enable(GL_BLEND);
  // Blends the colour but keeps the framebuffer's own alpha.
  m_Gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  // The quad lies in the caster's floor plane: pull it ahead of the floor it rests on.
  m_Gl.Enable(GL_POLYGON_OFFSET_FILL);
  m_Gl.PolygonOffset(-1.0f, -4.0f);
  // Only pixels marked 1 take a shadow, and the zero mask keeps those marks unchanged.
  if (useStencil) {
    m_Gl.Enable(GL_STENCIL_TEST);
    m_Gl.StencilMask(0x00);
    m_Gl.StencilFunc(GL_EQUAL, 1, 0xFF);
  }
  m_Gl.BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
  m_Gl.BufferSubData(GL_ARRAY_BUFFER, 0,
                     static_cast<GLsizeiptr>(m_Vertices.size() * sizeof(Vertex)),
                     m_Vertices.data());
  m_Gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  m_Gl.EnableVertexAttribArray(kShadowPosition);
  m_Gl.EnableVertexAttribArray(kShadowLocal);
  m_Gl.EnableVertexAttribArray(kShadowShape);
  m_Gl.VertexAttribPointer(kShadowPosition, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(Vertex, position)));
  m_Gl.VertexAttribPointer(kShadowLocal, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(Vertex, local)));
  m_Gl.VertexAttribPointer(kShadowShape, 4, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(Vertex, shape)));
  // Six indices for every four vertices: 3 shadows are 12 vertices and 18 indices.
  m_Gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_Vertices.size() / 4 * 6),
                    GL_UNSIGNED_SHORT, nullptr);
  m_Gl.DisableVertexAttribArray(kShadowLocal);
  m_Gl.DisableVertexAttribArray(kShadowShape);
  m_Gl.Disable(GL_POLYGON_OFFSET_FILL);
  m_Gl.Disable(GL_BLEND);
  // With depth writes left off, later opaque drawing and depth clears would have no effect on the
  // depth buffer. Culling stays off and the depth function stays GL_LEQUAL.
  m_Gl.DepthMask(GL_TRUE);
  if (useStencil) m_Gl.Disable(GL_STENCIL_TEST);
  return 1;
}

}  // namespace platform
