#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

/// 8-bit RGBA pixels, top row first (as image files store them).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  Image() = default;
  /// A width x height image filled with one colour (bytes).
  Image(int w, int h, std::uint32_t fillRgba = 0);

  bool Empty() const { return width <= 0 || height <= 0; }
  /// The pixel at column x, row y counted from the top; (0, 0, 0, 0) outside.
  glm::u8vec4 At(int x, int y) const;
  void Set(int x, int y, glm::u8vec4 color);
};

/// One byte a pixel, top row first: how much of each pixel a shape covers. Drawn as white
/// at that alpha (font atlases), a quarter of an RGBA image's memory on the GPU.
struct AlphaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> alpha;

  bool Empty() const { return width <= 0 || height <= 0; }
};

/// Writes a PNG file; false (logged) when it cannot.
bool SavePng(const Image& image, const std::string& path);
/// Decodes PNG (or any format stb_image reads) bytes to RGBA; nullopt (logged with the
/// name) on bad data.
std::optional<Image> DecodeImage(const std::vector<std::uint8_t>& bytes, const std::string& name);

}  // namespace platform
