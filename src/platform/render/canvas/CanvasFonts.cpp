#include "platform/render/canvas/CanvasFonts.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/framework/resource/AssetLoader.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace platform {

CanvasFonts::CanvasFonts(Renderer& renderer, AssetLoader* assets, CanvasFontFiles files)
    : m_Renderer(renderer), m_Assets(assets), m_Files(std::move(files)) {
#ifndef __EMSCRIPTEN__
  // Baking is pure CPU work on the font file: the default faces bake side by side while
  // the game starts, at the smallest height, which most texts of a phone-sized window
  // take, and the bold face at the larger one too, which the first screen's title and
  // buttons take (other large atlases, four times the memory, bake when a text first
  // needs them). A page has no threads for it.
  const std::pair<const std::string*, float> bakes[] = {{&m_Files.bold, kBakeHeights[0]},
                                                        {&m_Files.regular, kBakeHeights[0]},
                                                        {&m_Files.bold, kBakeHeights[1]}};
  for (const auto& [path, height] : bakes) {
    std::error_code error;
    if (path->empty() || !std::filesystem::is_regular_file(*path, error)) continue;
    const auto id = std::make_pair(*path, height);
    if (m_Baking.count(id)) continue;
    m_Baking.emplace(id, std::async(std::launch::async, [file = *path, height = id.second] {
                       return FontAtlas::BakeFile(file, height);
                     }));
  }
#endif
}

// A bake still running is waited for by its future.
CanvasFonts::~CanvasFonts() = default;

std::unique_ptr<FontAtlas> CanvasFonts::BakeFile(const std::string& path, float bakeHeight) {
  if (auto it = m_Baking.find(std::make_pair(path, bakeHeight)); it != m_Baking.end()) {
    std::unique_ptr<FontAtlas> atlas = it->second.get();
    m_Baking.erase(it);
    return atlas;
  }
  return FontAtlas::BakeFile(path, bakeHeight);
}

// The 15% slack allows slight enlargement: 32 * 1.15 = 36.8, so text 36 pixels tall takes the 32
// atlas and 40 takes the 64 one. Anything above 73.6 also gets 64.
float CanvasFonts::BakeHeightFor(float pixelHeight) {
  for (float height : kBakeHeights)
    if (pixelHeight <= height * 1.15f) return height;
  return kBakeHeights[std::size(kBakeHeights) - 1];
}

const Font* CanvasFonts::Get(FontWeight weight, float pixelHeight) {
  const std::string& preferred = weight == FontWeight::Bold ? m_Files.bold : m_Files.regular;
  const std::string& other = weight == FontWeight::Bold ? m_Files.regular : m_Files.bold;
  return Load(weight == FontWeight::Bold ? "default:bold" : "default:regular",
              BakeHeightFor(pixelHeight), {preferred, other, m_Files.fallback}, false);
}

const Font* CanvasFonts::GetAsset(const std::string& assetName, FontWeight weight,
                                  float pixelHeight) {
  // Checking m_Failed here sends a failed asset straight to the default face, even if another
  // height of it was baked earlier.
  if (m_Assets && !m_Failed.count("asset:" + assetName)) {
    if (const Font* font =
            Load("asset:" + assetName, BakeHeightFor(pixelHeight), {assetName}, true))
      return font;
  }
  return Get(weight, pixelHeight);
}

const Font* CanvasFonts::Load(const std::string& key, float bakeHeight,
                              const std::vector<std::string>& paths, bool fromAssets) {
  const auto id = std::make_pair(key, bakeHeight);
  if (auto it = m_Fonts.find(id); it != m_Fonts.end()) return it->second.get();
  if (m_Failed.count(key)) return nullptr;

  std::shared_ptr<Font> font;
  for (const std::string& path : paths) {
    if (path.empty()) continue;
    if (fromAssets) {
      LoadResourceStatus status{};
      std::string error;
      const auto asset = m_Assets->LoadNow(path, &status, &error);
      const auto* bytes = dynamic_cast<const BytesAsset*>(asset.get());
      if (!bytes) {
        Log::Error(
            "CanvasFonts: font asset '{0}' can not be read ({1}); texts that name it use the "
            "default font.",
            path, error.empty() ? ToString(status) : error);
        continue;
      }
      auto atlas = FontAtlas::Bake(bytes->Bytes(), bakeHeight, path);
      if (!atlas) continue;
      auto texture = m_Renderer.CreateTexture(atlas->AtlasImage(), true);
      if (texture) {
        atlas->ReleaseImage();
        font = std::make_shared<Font>(std::move(atlas), std::move(texture));
      }
    } else {
      if (auto atlas = BakeFile(path, bakeHeight)) {
        if (auto texture = m_Renderer.CreateTexture(atlas->AtlasImage(), true)) {
          atlas->ReleaseImage();
          font = std::make_shared<Font>(std::move(atlas), std::move(texture));
        }
      }
      if (!font) Log::Warning("CanvasFonts: trying the next font after '{0}'.", path);
    }
    if (font) break;
  }
  if (!font) {
    // A font asset's failure is logged above; its texts take the default face.
    if (!fromAssets)
      Log::Error("CanvasFonts: no font for '{0}' could be read; its texts are not drawn.", key);
    m_Failed.insert(key);
    return nullptr;
  }
  const Font* result = font.get();
  m_Fonts.emplace(id, std::move(font));
  return result;
}

}  // namespace platform
