#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Input.h"

namespace platform {

struct GlApi;
class ShaderProgram;
class Texture;
class FontAtlas;

/// A part of a texture: (u0, v0) is the corner shown at the top-left of the quad,
/// (u1, v1) the one at the bottom-right; (0, 0) is the image's top-left.
struct UvRect {
  float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

/// A font ready to draw: its glyph atlas and the atlas texture. Made by
/// Renderer::LoadFont; released before the Renderer.
class Font {
 public:
  Font(std::unique_ptr<FontAtlas> atlas, std::shared_ptr<Texture> texture);
  ~Font();
  const FontAtlas& Atlas() const { return *m_Atlas; }
  const Texture& AtlasTexture() const { return *m_Texture; }

 private:
  std::unique_ptr<FontAtlas> m_Atlas;
  std::shared_ptr<Texture> m_Texture;
};

/// Screen-space drawing for the canvas: coloured, textured quads and text, alpha-blended
/// in call order over the scene. Coordinates are pixels from the bottom-left. Call
/// Begin, the draws, then End, all within one frame's Render phase.
class Batch2D {
 public:
  Batch2D(const GlApi& gl, const ShaderProgram& program, std::shared_ptr<Texture> white);
  ~Batch2D();
  Batch2D(const Batch2D&) = delete;
  Batch2D& operator=(const Batch2D&) = delete;

  /// Starts a batch over a viewport of the given size in pixels.
  void Begin(Vec2 viewport);
  /// A quad; a null texture draws the plain colour. The colour multiplies the texture.
  void DrawQuad(const ScreenRect& rect, const Texture* texture, const UvRect& uv,
                const Vec4& color);
  /// A quad of any shape by its corners in pixels (top-left, top-right, bottom-right,
  /// bottom-left as seen on screen) with a texture coordinate each: the triangles
  /// (0, 1, 2) and (0, 2, 3). A triangle repeats its first corner as the fourth.
  void DrawQuadCorners(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                       const Texture* texture, const Vec4& color);
  /// The same with a colour at each corner, blended across the quad.
  void DrawShadedQuadCorners(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                             const Texture* texture, const std::array<Vec4, 4>& colors);
  /// Text with its first baseline starting at baselineLeft; '\n' starts a new line below.
  void DrawText(const Font& font, std::string_view utf8, Vec2 baselineLeft, float pixelHeight,
                const Vec4& color);
  /// Draws what is queued and restores the state the scene pass expects.
  void End();

  bool InBatch() const { return m_Active; }
  /// GL draw calls of the last finished batch.
  int LastDrawCalls() const { return m_LastDrawCalls; }

 private:
  struct Vertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
  };
  void Flush();

  const GlApi& m_Gl;
  const ShaderProgram& m_Program;
  std::shared_ptr<Texture> m_White;
  unsigned m_VertexBuffer = 0;
  unsigned m_IndexBuffer = 0;
  std::vector<Vertex> m_Vertices;
  const Texture* m_Texture = nullptr;
  /// Whether the pending quads cover what is behind them fully (drawn without blending).
  bool m_Opaque = false;
  Vec2 m_Viewport{1.0f};
  bool m_Active = false;
  int m_DrawCalls = 0;
  int m_LastDrawCalls = 0;
};

}  // namespace platform
