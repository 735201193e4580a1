/*
 * Recognises a PNG by its leading bytes and takes the picture's size from its header, without
 * decoding any pixels. ImportPng wraps that check for the asset loader and keeps the encoded bytes
 * beside the size.
 */
#include "platform/framework/resource/ImageAsset.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kLargestSide = 16384;

// The caller must make sure that at + 3 is inside the vector. Each byte is widened to 32 unsigned
// bits before its shift; the bytes 0, 0, 1, 44 give 256 + 44 = 300.
std::uint32_t BigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
         (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

}  // namespace

std::optional<ImageInfo> ReadPngInfo(const std::vector<std::uint8_t>& bytes) {
  // Signature (8 bytes), then the IHDR chunk: length (4), type (4), width (4), height (4).
  if (bytes.size() < 24) return std::nullopt;
  if (!std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) return std::nullopt;
  if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R')
    return std::nullopt;
  const std::uint32_t width = BigEndian32(bytes, 16);
  const std::uint32_t height = BigEndian32(bytes, 20);
  // The upper limit also keeps both values well within int for the casts below.
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide)
    return std::nullopt;
  return ImageInfo{static_cast<int>(width), static_cast<int>(height)};
}

std::shared_ptr<const AssetObject> ImportPng(const std::string&, std::vector<std::uint8_t> bytes,
                                             std::string& error) {
  const std::optional<ImageInfo> info = ReadPngInfo(bytes);
  if (!info) {
    error = "it is not a PNG image (or one of no size or beyond 16384 pixels a side)";
    return nullptr;
  }
  return std::make_shared<const ImageAsset>(*info, std::move(bytes));
}

}  // namespace platform
