#pragma once

#include <memory>

namespace platform {

struct GlApi;
struct Image;
struct AlphaImage;

/// An RGBA texture on the GPU, or a one-channel one that samples as white at its alpha. Made by the
/// Renderer; it must be released before the GL context goes (drop it before the Renderer).
class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  unsigned Id() const { return m_Id; }
  /// True when every texel's alpha is full: drawn at full colour alpha it covers what is
  /// behind, so it needs no blending.
  bool Opaque() const { return m_Opaque; }
  /// True for a one-channel texture: it samples as (0, 0, 0, alpha), and the canvas
  /// shader turns that to white at that alpha.
  bool AlphaOnly() const { return m_AlphaOnly; }

  /// Uploads the image (top row first); nullptr when the image is empty. Internal: use
  /// Renderer::CreateTexture.
  static std::shared_ptr<Texture> Create(const GlApi& gl, const Image& image, bool smooth);
  /// The same for a coverage image, one byte a texel on the GPU too.
  static std::shared_ptr<Texture> Create(const GlApi& gl, const AlphaImage& image, bool smooth);

 private:
  Texture() = default;
  static std::shared_ptr<Texture> Make(const GlApi& gl, int width, int height, bool smooth);
  const GlApi* m_Gl = nullptr;
  unsigned m_Id = 0;
  int m_Width = 0;
  int m_Height = 0;
  bool m_Opaque = false;
  bool m_AlphaOnly = false;
};

}  // namespace platform
