#pragma once

#include <memory>

namespace platform {

struct GlApi;
struct Image;

/// An RGBA texture on the GPU. Made by the Renderer; it must be released before the GL
/// context goes (drop it before the Renderer).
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

  /// Uploads the image (top row first); nullptr when the image is empty. Internal: use
  /// Renderer::CreateTexture.
  static std::shared_ptr<Texture> Create(const GlApi& gl, const Image& image, bool smooth);

 private:
  Texture() = default;
  const GlApi* m_Gl = nullptr;
  unsigned m_Id = 0;
  int m_Width = 0;
  int m_Height = 0;
  bool m_Opaque = false;
};

}  // namespace platform
