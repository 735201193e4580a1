#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

namespace platform {

class AssetLoader;
class Renderer;
class Texture;

/// The GPU textures of the canvas's sprites, by asset name: the image bytes come from the
/// asset loader, are decoded on first use (PNG and the other formats stb_image reads) and
/// kept until ReleaseAll. A name that cannot be loaded or decoded is logged once and gives
/// nullptr from then on. Lives on the GL thread, released before the renderer.
class SpriteTextures {
 public:
  SpriteTextures(Renderer& renderer, AssetLoader& assets);
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  /// The texture of an image asset, or nullptr (logged the first time) when it has none.
  const Texture* Get(const std::string& assetName);
  /// Frees every texture, for a change of scene: the next screen's sprites load again as
  /// it draws them, and the last screen's no longer take memory. Failed names stay failed.
  void ReleaseAll() { m_Textures.clear(); }
  std::size_t LoadedCount() const { return m_Textures.size(); }
  std::size_t FailedCount() const { return m_Failed.size(); }

 private:
  Renderer& m_Renderer;
  AssetLoader& m_Assets;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_Textures;
  std::set<std::string, std::less<>> m_Failed;
};

}  // namespace platform
