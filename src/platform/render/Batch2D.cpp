/*
 * Queues coloured and textured quads on the CPU and draws each run of them with one GL call. Begin
 * resets the queue, the draw methods turn rectangles, free corners and text into four vertices a
 * quad, and a change of texture or blending, or a full queue, makes Flush upload and draw what is
 * pending. Quads are not reordered, so a later one lands on top. The pending texture is held by
 * plain pointer, so it must live until its quads are flushed, at the latest in End.
 */
#include "platform/render/Batch2D.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/BatchData.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/GlApi.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {

// 4096 quads use vertices 0 to 16383. QuadIndices casts to 16 bits, so more than 16384 quads would
// wrap round to the first vertices.
constexpr std::size_t kMaxQuads = 4096;  // 16-bit indices: 4 vertices a quad
constexpr GLuint kQuadPosition = 0, kQuadTexCoord = 1, kQuadColor = 2;

}  // namespace

Font::Font(std::unique_ptr<FontAtlas> atlas, std::shared_ptr<Texture> texture)
    : m_Atlas(std::move(atlas)), m_Texture(std::move(texture)) {}
// Defined here because the header only declares FontAtlas, and unique_ptr needs the full type to
// delete it.
Font::~Font() = default;

Batch2D::Batch2D(const GlApi& gl, const ShaderProgram& program, std::shared_ptr<Texture> white)
    : m_Gl(gl), m_Program(program), m_White(std::move(white)) {
  // Corners come as top-left, top-right, bottom-right, bottom-left.
  const std::vector<std::uint16_t> indices = batch_data::QuadIndices(kMaxQuads);
  GLuint buffers[2] = {0, 0};
  m_Gl.GenBuffers(2, buffers);
  m_VertexBuffer = buffers[0];
  m_IndexBuffer = buffers[1];
  m_Gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
  m_Gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
                  GL_STATIC_DRAW);
  m_Gl.BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
  // Storage only: Flush fills the front of it with BufferSubData, and the quad limit keeps each
  // upload within this size.
  m_Gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 4 * sizeof(Vertex)), nullptr,
                  GL_DYNAMIC_DRAW);
  m_Vertices.reserve(kMaxQuads * 4);
}

Batch2D::~Batch2D() {
  const GLuint buffers[2] = {m_VertexBuffer, m_IndexBuffer};
  m_Gl.DeleteBuffers(2, buffers);
}

void Batch2D::Begin(Vec2 viewport) {
  if (m_Active) {
    Log::Warning("Batch2D: Begin called twice without End; the first batch is drawn now.");
    // Ends the first batch before the fields below are reset, so that its quads still use their
    // own viewport.
    End();
  }
  m_Active = true;
  // At least one pixel a side, because Flush divides by both.
  m_Viewport = Vec2(std::max(viewport.x, 1.0f), std::max(viewport.y, 1.0f));
  m_DrawCalls = 0;
  m_Vertices.clear();
  // No texture matches null, so the first quad takes the flush path; with nothing queued that
  // draws nothing and just records the quad's state.
  m_Texture = nullptr;
  m_Opaque = false;
}

void Batch2D::DrawQuad(const ScreenRect& rect, const Texture* texture, const UvRect& uv,
                       const Vec4& color) {
  // y grows upwards, so rect.y is the bottom edge: y 20 with height 40 gives bottom 20 and top 60.
  const float left = rect.x, right = rect.x + rect.width, bottom = rect.y,
              top = rect.y + rect.height;
  DrawQuadCorners({Vec2(left, top), Vec2(right, top), Vec2(right, bottom), Vec2(left, bottom)},
                  {Vec2(uv.u0, uv.v0), Vec2(uv.u1, uv.v0), Vec2(uv.u1, uv.v1), Vec2(uv.u0, uv.v1)},
                  texture, color);
}

void Batch2D::DrawQuadCorners(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                              const Texture* texture, const Vec4& color) {
  DrawShadedQuadCorners(corners, uvs, texture, {color, color, color, color});
}

void Batch2D::DrawShadedQuadCorners(const std::array<Vec2, 4>& corners,
                                    const std::array<Vec2, 4>& uvs, const Texture* texture,
                                    const std::array<Vec4, 4>& colors) {
  if (!m_Active) {
    Log::Warning("Batch2D: a quad drawn outside Begin / End is ignored.");
    return;
  }
  // Swapped in before the comparison below, so plain quads in a row share one batch.
  if (!texture) texture = m_White.get();
  using batch_data::ColorByte;
  // Full alpha over an opaque texture blends to the source colour exactly: such quads
  // skip the blend (a software GL pays for it per pixel).
  bool opaque = texture->Opaque();
  // Tests the rounded byte that the vertex will hold: alpha 0.999 becomes 255 and counts as full,
  // 0.99 becomes 252 and blends.
  for (const Vec4& color : colors) opaque = opaque && ColorByte(color.w) == 255;
  if (texture != m_Texture || opaque != m_Opaque || m_Vertices.size() + 4 > kMaxQuads * 4) {
    // Has to come before the two assignments, since the pending quads are drawn with the old
    // texture and blend mode.
    Flush();
    m_Texture = texture;
    m_Opaque = opaque;
  }
  for (std::size_t i = 0; i < 4; ++i) {
    const Vec4& color = colors[i];
    m_Vertices.push_back({corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, ColorByte(color.x),
                          ColorByte(color.y), ColorByte(color.z), ColorByte(color.w)});
  }
}

void Batch2D::DrawText(const Font& font, std::string_view utf8, Vec2 baselineLeft,
                       float pixelHeight, const Vec4& color) {
  const FontAtlas& atlas = font.Atlas();
  if (atlas.PixelHeight() <= 0.0f) return;
  // A font baked at 32 px and drawn at 16 gives 0.5, which scales every metric below.
  const float scale = pixelHeight / atlas.PixelHeight();
  Vec2 pen = baselineLeft;
  const FontAtlas::Glyph* previous = nullptr;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t codepoint = NextCodepoint(utf8, i);
    if (codepoint == U'\n') {
      pen = Vec2(baselineLeft.x, pen.y - atlas.LineHeight() * scale);
      previous = nullptr;
      continue;
    }
    const FontAtlas::Glyph* glyph = atlas.Find(codepoint);
    if (!glyph) continue;
    // Kerning moves the pen before the quad is placed and the advance after it; together they
    // equal FontAtlas::Advance, which MeasureWidth uses, so both must change together.
    if (previous) pen.x += atlas.Kerning(*previous, *glyph) * scale;
    previous = glyph;
    const float width = (glyph->offsetMax.x - glyph->offsetMin.x) * scale;
    const float height = (glyph->offsetMax.y - glyph->offsetMin.y) * scale;
    // A glyph without a box queues no quad but still advances the pen. With the pen at y 100 and
    // offsets -20 to 4 at scale 1, the quad spans 96 to 120.
    if (width > 0.0f && height > 0.0f) {
      // Glyph offsets are y-down from the baseline; the screen is y-up.
      const ScreenRect rect{pen.x + glyph->offsetMin.x * scale, pen.y - glyph->offsetMax.y * scale,
                            width, height};
      DrawQuad(rect, &font.AtlasTexture(),
               {glyph->uvMin.x, glyph->uvMin.y, glyph->uvMax.x, glyph->uvMax.y}, color);
    }
    pen.x += glyph->advance * scale;
  }
}

void Batch2D::Flush() {
  if (m_Vertices.empty() || !m_Texture) {
    m_Vertices.clear();
    return;
  }
  m_Program.Use();
  const GLint viewport = m_Program.Uniform("u_Viewport");
  // Clip space is two units wide, so an 800 px viewport gives 2 / 800 = 0.0025 units a pixel.
  m_Gl.Uniform4f(viewport, 2.0f / m_Viewport.x, 2.0f / m_Viewport.y, 0.0f, 0.0f);
  m_Gl.Uniform1i(m_Program.Uniform("u_Texture"), 0);
  m_Gl.Uniform1f(m_Program.Uniform("u_AlphaOnly"), m_Texture->AlphaOnly() ? 1.0f : 0.0f);
  m_Gl.Disable(GL_DEPTH_TEST);
  // The corner order runs clockwise on a y-up screen, which GL by default takes for a back face.
  m_Gl.Disable(GL_CULL_FACE);
  m_Gl.Disable(GL_STENCIL_TEST);
  m_Gl.DepthMask(GL_FALSE);
  if (m_Opaque) {
    m_Gl.Disable(GL_BLEND);
  } else {
    m_Gl.Enable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: 0.5 over 1 gives 0.5 + 1 * 0.5 =
    // 1, where GL_SRC_ALPHA would leave 0.75.
    m_Gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  m_Gl.ActiveTexture(GL_TEXTURE0);
  m_Gl.BindTexture(GL_TEXTURE_2D, m_Texture->Id());
  m_Gl.BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
  m_Gl.BufferSubData(GL_ARRAY_BUFFER, 0,
                     static_cast<GLsizeiptr>(m_Vertices.size() * sizeof(Vertex)),
                     m_Vertices.data());
  m_Gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  m_Gl.EnableVertexAttribArray(kQuadPosition);
  m_Gl.EnableVertexAttribArray(kQuadTexCoord);
  m_Gl.EnableVertexAttribArray(kQuadColor);
  // Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment, so the bind
  // above must come first.
  m_Gl.VertexAttribPointer(kQuadPosition, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(Vertex, x)));
  m_Gl.VertexAttribPointer(kQuadTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(Vertex, u)));
  m_Gl.VertexAttribPointer(kQuadColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<const void*>(offsetof(Vertex, r)));
  // Six indices for every four vertices: 12 queued vertices draw 18 indices. The null pointer
  // means offset 0 in the bound index buffer.
  m_Gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_Vertices.size() / 4 * 6),
                    GL_UNSIGNED_SHORT, nullptr);
  m_Gl.DisableVertexAttribArray(kQuadTexCoord);
  m_Gl.DisableVertexAttribArray(kQuadColor);
  ++m_DrawCalls;
  m_Vertices.clear();
}

void Batch2D::End() {
  if (!m_Active) return;
  Flush();
  m_Active = false;
  m_LastDrawCalls = m_DrawCalls;
  // Depth writes must be back on before a depth clear, which obeys the mask. The depth test,
  // culling and stencil test stay disabled, so a pass that needs them enables them itself.
  m_Gl.Disable(GL_BLEND);
  m_Gl.DepthMask(GL_TRUE);
}

}  // namespace platform
