/*
 * Turns sprite names into GPU textures on demand. Get answers from two records first, the textures
 * already made and the names that failed, and only an unknown name goes through load, decode and
 * upload. Each such pass files the name in exactly one record, so repeated calls are map lookups.
 */
#include "platform/render/canvas/SpriteTextures.h"

#include "platform/core/Log.h"
#include "platform/framework/resource/AssetLoader.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace platform {

SpriteTextures::SpriteTextures(Renderer& renderer, AssetLoader& assets)
    : m_Renderer(renderer), m_Assets(assets) {}

SpriteTextures::~SpriteTextures() = default;

const Texture* SpriteTextures::Get(const std::string& assetName) {
  if (auto it = m_Textures.find(assetName); it != m_Textures.end()) return it->second.get();
  if (m_Failed.count(assetName)) return nullptr;

  LoadResourceStatus status{};
  std::string error;
  const auto asset = m_Assets.LoadNow(assetName, &status, &error);
  // Null bytes mean no asset came back or it holds no image; the message below tells these apart
  // when the loader gave no error text.
  const std::vector<std::uint8_t>* bytes = AssetBytes(asset.get());
  std::shared_ptr<Texture> texture;
  if (!bytes) {
    Log::Error(
        "Canvas: sprite '{0}' can not be loaded ({1}); its images are drawn in their plain colour.",
        assetName, error.empty() ? (asset ? "not an image asset" : ToString(status)) : error);
  } else if (auto image = DecodeImage(*bytes, assetName)) {
    texture = m_Renderer.CreateTexture(*image, true);
    if (!texture)
      Log::Error("Canvas: sprite '{0}' has no pixels; its images are drawn in their plain colour.",
                 assetName);
  }
  if (!texture) {
    m_Failed.insert(assetName);
    return nullptr;
  }
  // Taken before the move empties the local pointer; the map then keeps the texture alive.
  const Texture* result = texture.get();
  m_Textures.emplace(assetName, std::move(texture));
  return result;
}

}  // namespace platform
