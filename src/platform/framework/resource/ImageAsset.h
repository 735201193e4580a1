#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/resource/AssetLoader.h"

namespace platform {

/// The pixel size of an image file.
struct ImageInfo {
  int width = 0;
  int height = 0;
  bool operator==(const ImageInfo&) const = default;
};

/// A PNG file as loaded: its size, read from the header, and its encoded bytes, which
/// the renderer decodes when it first draws the image.
class ImageAsset final : public AssetObject {
 public:
  ImageAsset(ImageInfo info, std::vector<std::uint8_t> bytes)
      : m_Info(info), m_Bytes(std::move(bytes)) {}
  const ImageInfo& Info() const { return m_Info; }
  const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }

 private:
  ImageInfo m_Info;
  std::vector<std::uint8_t> m_Bytes;
};

/// The size from a PNG's header chunk; nullopt for bytes that are no PNG, or a size of 0
/// or beyond 16384 pixels a side.
std::optional<ImageInfo> ReadPngInfo(const std::vector<std::uint8_t>& bytes);

/// The loader's importer of ".png" files.
std::shared_ptr<const AssetObject> ImportPng(const std::string& assetName,
                                             std::vector<std::uint8_t> bytes, std::string& error);

}  // namespace platform
