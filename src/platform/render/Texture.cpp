#include "platform/render/Texture.h"

#include <cstddef>

#include "platform/render/GlApi.h"
#include "platform/render/Image.h"

namespace platform {

Texture::~Texture() {
  if (m_Gl && m_Id) {
    const GLuint id = m_Id;
    m_Gl->DeleteTextures(1, &id);
  }
}

std::shared_ptr<Texture> Texture::Create(const GlApi& gl, const Image& image, bool smooth) {
  if (image.Empty()) return nullptr;
  std::shared_ptr<Texture> texture(new Texture());
  texture->m_Gl = &gl;
  texture->m_Width = image.width;
  texture->m_Height = image.height;
  texture->m_Opaque = true;
  for (std::size_t i = 3; i < image.rgba.size() && texture->m_Opaque; i += 4)
    texture->m_Opaque = image.rgba[i] == 255;
  GLuint id = 0;
  gl.GenTextures(1, &id);
  texture->m_Id = id;
  gl.BindTexture(GL_TEXTURE_2D, id);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // Clamp: WebGL 1 cannot repeat textures whose sides are not powers of two.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                image.rgba.data());
  return texture;
}

}  // namespace platform
