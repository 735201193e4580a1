/*
 * Holds RGBA pixels in one tightly packed byte array, four bytes per pixel, and converts them from
 * and to image files through stb. Pixel access is bounds-checked, while saving first confirms that
 * the array matches the dimensions, since all three fields are public. Failures in saving and
 * decoding are logged and returned, not thrown.
 */
#include "platform/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <limits>

#include "platform/core/Log.h"

namespace platform {

Image::Image(int w, int h, std::uint32_t fillRgba) : width(w > 0 ? w : 0), height(h > 0 ? h : 0) {
  rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    // The colour is packed with red in the highest byte: 0x11223344 gives the bytes 0x11, 0x22,
    // 0x33, 0x44 whatever the machine's byte order.
    rgba[i] = static_cast<std::uint8_t>(fillRgba >> 24);
    rgba[i + 1] = static_cast<std::uint8_t>(fillRgba >> 16);
    rgba[i + 2] = static_cast<std::uint8_t>(fillRgba >> 8);
    rgba[i + 3] = static_cast<std::uint8_t>(fillRgba);
  }
}

glm::u8vec4 Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
  // Widened before multiplying so that large images do not overflow int. With width 10, pixel (3,
  // 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                        4u;
  return glm::u8vec4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}

void Image::Set(int x, int y, glm::u8vec4 color) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                        4u;
  rgba[i] = color.x;
  rgba[i + 1] = color.y;
  rgba[i + 2] = color.z;
  rgba[i + 3] = color.w;
}

bool SavePng(const Image& image, const std::string& path) {
  if (image.Empty() ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4u) {
    Log::Error("Image: nothing to save to '{0}'.", path);
    return false;
  }
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                     image.width * 4) == 0) {
    Log::Error("Image: can not write '{0}'.", path);
    return false;
  }
  return true;
}

std::optional<Image> DecodeImage(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  // stb takes the length as an int, so a larger buffer has to be refused before the cast.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    Log::Error("Image: '{0}' is empty or too large.", name);
    return std::nullopt;
  }
  int width = 0, height = 0, channels = 0;
  // Asking for 4 channels makes stb expand every image to RGBA; the channels variable receives the
  // count in the source and does not describe the returned pixels.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                          &height, &channels, 4);
  if (!pixels) {
    Log::Error("Image: '{0}' is not a readable image ({1}).", name,
               stbi_failure_reason() ? stbi_failure_reason() : "unknown");
    return std::nullopt;
  }
  Image image;
  image.width = width;
  image.height = height;
  // The pixels belong to stb, so they are copied into the vector before being freed.
  image.rgba.assign(
      pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
  stbi_image_free(pixels);
  return image;
}

}  // namespace platform
