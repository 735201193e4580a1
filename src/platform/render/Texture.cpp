/*
 * Creates GPU textures from colour or coverage images and deletes them with their last owner. Both
 * Create overloads reject an empty image, let Make set up and bind a texture object, and then
 * upload the pixels into it.
 */
#include "platform/render/Texture.h"

#include <cstddef>

#include "platform/render/GlApi.h"
#include "platform/render/Image.h"

namespace platform {

// Calls through the stored GL table, so that table and the context must still exist here.
Texture::~Texture() {
  if (m_Gl && m_Id) {
    const GLuint id = m_Id;
    m_Gl->DeleteTextures(1, &id);
  }
}

// Returns with the new texture still bound; the uploads and parameter calls in Create rely on
// that.
std::shared_ptr<Texture> Texture::Make(const GlApi& gl, int width, int height, bool smooth) {
  std::shared_ptr<Texture> texture(new Texture());
  texture->m_Gl = &gl;
  texture->m_Width = width;
  texture->m_Height = height;
  GLuint id = 0;
  gl.GenTextures(1, &id);
  texture->m_Id = id;
  gl.BindTexture(GL_TEXTURE_2D, id);
  // GL expects rows padded to 4 bytes by default; a coverage image 5 wide would be read as 8 bytes
  // a row.
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  // The default minifying filter needs mipmaps, and none are made here.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // Clamp: WebGL 1 cannot repeat textures whose sides are not powers of two.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

std::shared_ptr<Texture> Texture::Create(const GlApi& gl, const Image& image, bool smooth) {
  if (image.Empty()) return nullptr;
  auto texture = Make(gl, image.width, image.height, smooth);
  texture->m_Opaque = true;
  // Looks at each alpha byte and stops at the first one below 255.
  for (std::size_t i = 3; i < image.rgba.size() && texture->m_Opaque; i += 4)
    texture->m_Opaque = image.rgba[i] == 255;
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                image.rgba.data());
  return texture;
}

std::shared_ptr<Texture> Texture::Create(const GlApi& gl, const AlphaImage& image, bool smooth) {
  if (image.Empty()) return nullptr;
  auto texture = Make(gl, image.width, image.height, smooth);
  texture->m_AlphaOnly = true;
  if (gl.flavor == GlFlavor::Es2) {
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, image.width, image.height, 0, GL_ALPHA,
                  GL_UNSIGNED_BYTE, image.alpha.data());
  } else {
    // A core context has no alpha format: one red channel, read back as alpha.
    constexpr GLenum kR8 = 0x8229, kRed = 0x1903;
    constexpr GLenum kSwizzleR = 0x8E42, kSwizzleG = 0x8E43, kSwizzleB = 0x8E44, kSwizzleA = 0x8E45;
    gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(kR8), image.width, image.height, 0, kRed,
                  GL_UNSIGNED_BYTE, image.alpha.data());
    // Colour reads as zero and alpha comes from red, so a sample is (0, 0, 0, alpha) as with
    // GL_ALPHA, and one canvas shader serves both contexts.
    for (const GLenum zero : {kSwizzleR, kSwizzleG, kSwizzleB})
      gl.TexParameteri(GL_TEXTURE_2D, zero, GL_ZERO);
    gl.TexParameteri(GL_TEXTURE_2D, kSwizzleA, static_cast<GLint>(kRed));
  }
  return texture;
}

}  // namespace platform
