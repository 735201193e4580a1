#pragma once

#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {

class AssetLoader;
class Font;
class FontAtlas;
class Renderer;

/// The font files the canvas draws with: a heavier face for titles and numbers, a
/// regular one for body text.
struct CanvasFontFiles {
  std::string bold = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
  std::string regular = "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf";
  /// Used when one of the above cannot be read.
  std::string fallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

enum class FontWeight { Regular, Bold };

/// Fonts baked on first use, each at the sizes its texts need: small text takes a small
/// atlas (sharper when shrunk, cheaper to bake), large text a large one. A text may also
/// name a TrueType asset of its own, read through the asset loader. Fonts that fail are
/// logged once and replaced by the default face. The default faces start baking (at the
/// smallest height) on worker threads at construction, so that the first frame with text
/// mostly finds them done; everything else lives on the GL thread, released before the
/// renderer.
class CanvasFonts {
 public:
  /// The atlas heights fonts are baked at; a text takes the smallest that is at least
  /// about as tall as it is drawn, else the largest.
  static constexpr float kBakeHeights[] = {32.0f, 64.0f};

  /// assets may be null (then named font assets fall back to the defaults).
  CanvasFonts(Renderer& renderer, AssetLoader* assets, CanvasFontFiles files = {});
  ~CanvasFonts();
  CanvasFonts(const CanvasFonts&) = delete;
  CanvasFonts& operator=(const CanvasFonts&) = delete;

  /// A default face for text drawn pixelHeight pixels tall; nullptr when no font at all
  /// can be read.
  const Font* Get(FontWeight weight, float pixelHeight);
  /// The font asset assetName (a TrueType file under the asset root) at a fitting size;
  /// the default face of that weight when the asset cannot be read.
  const Font* GetAsset(const std::string& assetName, FontWeight weight, float pixelHeight);

  /// The bake height chosen for text drawn pixelHeight pixels tall.
  static float BakeHeightFor(float pixelHeight);
  /// Fonts baked so far (for tests and the frame statistics).
  std::size_t BakedCount() const { return m_Fonts.size(); }

 private:
  const Font* Load(const std::string& key, float bakeHeight, const std::vector<std::string>& paths,
                   bool fromAssets);
  /// The font file baked at that height: from its worker when one was started, else now.
  std::unique_ptr<FontAtlas> BakeFile(const std::string& path, float bakeHeight);

  Renderer& m_Renderer;
  AssetLoader* m_Assets;
  CanvasFontFiles m_Files;
  std::map<std::pair<std::string, float>, std::shared_ptr<Font>> m_Fonts;
  std::set<std::string> m_Failed;
  std::map<std::pair<std::string, float>, std::future<std::unique_ptr<FontAtlas>>> m_Baking;
};

}  // namespace platform
