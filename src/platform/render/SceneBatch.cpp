/*
 * Gathers meshes into one CPU-side list of world-space vertices and 16-bit indices, then uploads
 * and draws that list with a single call. Begin stores the camera and sets the light, Add
 * transforms each mesh and appends it, and Flush draws and empties the queue. Add may itself call
 * Flush when the next mesh would overfill the batch, so the GL state for drawing must already be
 * set while meshes are being added. A last Flush is needed for whatever is still queued.
 */
#include "platform/render/SceneBatch.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_inverse.hpp>

#include "platform/render/BatchData.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/Renderer.h"

namespace platform {
namespace {

constexpr GLuint kScenePosition = 0, kSceneNormal = 1, kSceneColor = 2, kSceneEmissive = 3;

}  // namespace

// The program must already be built, since its uniform location is looked up here once and reused
// by every Flush. Both references are kept, so the GL table and the program must outlive the
// batch.
SceneBatch::SceneBatch(const GlApi& gl, const ShaderProgram& program)
    : m_Gl(gl), m_Program(program) {
  GLuint buffers[2] = {0, 0};
  m_Gl.GenBuffers(2, buffers);
  m_VertexBuffer = buffers[0];
  m_IndexBuffer = buffers[1];
  m_ViewProjectionUniform = m_Program.Uniform("u_ViewProjection");
  m_Vertices.reserve(kFlushVertices);
  m_Indices.reserve(kFlushVertices * 2);
}

SceneBatch::~SceneBatch() {
  const GLuint buffers[2] = {m_VertexBuffer, m_IndexBuffer};
  m_Gl.DeleteBuffers(2, buffers);
}

// Drops anything queued but not flushed. The light values stay in the program as uniforms, while
// the matrix is only stored here and sent by Flush.
void SceneBatch::Begin(const Mat4& viewProjection, const SceneLighting& lighting) {
  m_ViewProjection = viewProjection;
  m_Vertices.clear();
  m_Indices.clear();
  m_Program.Use();
  // The shader uses the dot product with this vector as a cosine, so it must have unit length; a
  // zero direction can't be normalised.
  const Vec3 direction = glm::normalize(lighting.directionToLight);
  m_Gl.Uniform3f(m_Program.Uniform("u_LightDirection"), direction.x, direction.y, direction.z);
  m_Gl.Uniform3f(m_Program.Uniform("u_LightColor"), lighting.keyColor.x, lighting.keyColor.y,
                 lighting.keyColor.z);
  m_Gl.Uniform3f(m_Program.Uniform("u_SkyColor"), lighting.skyColor.x, lighting.skyColor.y,
                 lighting.skyColor.z);
  m_Gl.Uniform3f(m_Program.Uniform("u_GroundColor"), lighting.groundColor.x, lighting.groundColor.y,
                 lighting.groundColor.z);
}

void SceneBatch::Add(const MeshData& mesh, const Mat4& model, const Vec4& color,
                     const Vec3& emissive, bool lit) {
  if (mesh.Empty()) return;
  // Up to kFlushVertices a batch stays within the 16-bit indices whatever mesh joins it.
  static_assert(kFlushVertices <= MeshFactory::kMaxVertices);
  // With 8000 vertices queued, a mesh of 192 still fits (8192), while one of 300 draws the queue
  // first. An empty queue skips the test, so an oversized mesh starts its own batch at index 0.
  if (!m_Vertices.empty() && m_Vertices.size() + mesh.vertices.size() > kFlushVertices) Flush();
  const glm::mat3 linear(model);
  // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 turns the
  // normal (1, 1, 0) into (0.5, 1, 0). It needs a model matrix that can be inverted.
  const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
  using batch_data::ColorByte;
  const std::uint8_t rgba[4] = {ColorByte(color.x), ColorByte(color.y), ColorByte(color.z),
                                ColorByte(color.w)};
  // The fourth byte reaches the shader as 1.0 or 0.0 and picks between the computed light and
  // plain white.
  const std::uint8_t glow[4] = {ColorByte(emissive.x), ColorByte(emissive.y), ColorByte(emissive.z),
                                static_cast<std::uint8_t>(lit ? 255 : 0)};
  // Must be read after the possible Flush above, because mesh indices are shifted by the position
  // of its first vertex in the current batch.
  const auto base = static_cast<std::uint16_t>(m_Vertices.size());
  for (const MeshVertex& source : mesh.vertices) {
    Vertex vertex;
    vertex.position = Vec3(model * Vec4(source.position, 1.0f));
    vertex.normal = normalMatrix * source.normal;  // the fragment shader normalises
    std::copy(rgba, rgba + 4, vertex.color);
    std::copy(glow, glow + 4, vertex.emissive);
    m_Vertices.push_back(vertex);
  }
  // A mirroring placement turns the triangles round; swap two corners to keep them facing out.
  const bool mirrored = glm::determinant(linear) < 0.0f;
  // Stops before an incomplete last triangle: of 7 indices, the first 6 are used.
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const auto a = static_cast<std::uint16_t>(base + mesh.indices[i]);
    const auto b = static_cast<std::uint16_t>(base + mesh.indices[i + 1]);
    const auto c = static_cast<std::uint16_t>(base + mesh.indices[i + 2]);
    if (mirrored) {
      m_Indices.insert(m_Indices.end(), {a, c, b});
    } else {
      m_Indices.insert(m_Indices.end(), {a, b, c});
    }
  }
}

int SceneBatch::Flush() {
  // Vertices without indices draw nothing, but they are still dropped so that they don't take up
  // room in the next batch.
  if (m_Indices.empty()) {
    m_Vertices.clear();
    return 0;
  }
  // Another pass may have switched programs since Begin, and uniforms go to the program in use.
  m_Program.Use();
  m_Gl.UniformMatrix4fv(m_ViewProjectionUniform, 1, GL_FALSE, &m_ViewProjection[0][0]);
  m_Gl.BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
  m_Gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Vertices.size() * sizeof(Vertex)),
                  m_Vertices.data(), GL_STREAM_DRAW);
  m_Gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
  m_Gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(m_Indices.size() * sizeof(std::uint16_t)),
                  m_Indices.data(), GL_STREAM_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  for (GLuint attribute : {kScenePosition, kSceneNormal, kSceneColor, kSceneEmissive})
    m_Gl.EnableVertexAttribArray(attribute);
  m_Gl.VertexAttribPointer(kScenePosition, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(Vertex, position)));
  m_Gl.VertexAttribPointer(kSceneNormal, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  m_Gl.VertexAttribPointer(kSceneColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<const void*>(offsetof(Vertex, color)));
  m_Gl.VertexAttribPointer(kSceneEmissive, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<const void*>(offsetof(Vertex, emissive)));
  m_Gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_Indices.size()), GL_UNSIGNED_SHORT,
                    nullptr);
  // Location 0 stays enabled; ShadowPass puts its position there too.
  for (GLuint attribute : {kSceneNormal, kSceneColor, kSceneEmissive})
    m_Gl.DisableVertexAttribArray(attribute);
  m_Vertices.clear();
  m_Indices.clear();
  return 1;
}

}  // namespace platform
