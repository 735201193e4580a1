#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Image.h"

struct stbtt_fontinfo;

namespace platform {

/// The glyphs of one TrueType font rasterised once into an atlas image (coverage, one byte
/// a pixel, drawn as white at that alpha), with the metrics to lay text out. CPU only; the Renderer
/// uploads it. Covers printable ASCII, Latin-1 and a few typographic marks (dashes, quotes,
/// ellipsis, bullet, euro); other characters draw as '?'.
class FontAtlas {
 public:
  struct Glyph {
    Vec2 uvMin{0.0f}, uvMax{0.0f};          ///< atlas corners, (0, 0) = top-left of the image
    Vec2 offsetMin{0.0f}, offsetMax{0.0f};  ///< quad corners in pixels from the pen, y down
    float advance = 0.0f;                   ///< pen advance in pixels
    int index = 0;                          ///< the font's glyph index (its kerning key)
  };

  /// Bakes a font at pixelHeight (the height of the tallest glyphs in pixels). nullptr
  /// (logged with name) when the bytes are not a font.
  static std::unique_ptr<FontAtlas> Bake(std::vector<std::uint8_t> ttf, float pixelHeight,
                                         const std::string& name);
  /// Reads and bakes a font file; nullptr (logged) when it is missing or broken.
  static std::unique_ptr<FontAtlas> BakeFile(const std::string& path, float pixelHeight);

  /// The glyph of a character ('?' for characters the atlas lacks; nullptr if even that
  /// is missing).
  const Glyph* Find(char32_t codepoint) const;
  /// The font's kerning between two glyphs drawn side by side, in pixels at the baked size
  /// (negative pulls right closer to left; 0 for pairs the font does not kern). Taken from
  /// the font's GPOS pair positioning, or its old 'kern' table, when the atlas is baked.
  float Kerning(const Glyph& left, const Glyph& right) const;
  /// The pen advance of glyph after previous (nullptr at the start of a line): the
  /// kerning of the pair, then the glyph's own advance. Layout, measuring and drawing all
  /// step the pen with it, so that measured text matches drawn text.
  float Advance(const Glyph* previous, const Glyph& glyph) const {
    return (previous ? Kerning(*previous, glyph) : 0.0f) + glyph.advance;
  }
  /// Kerned pairs the atlas holds (for tests).
  std::size_t KerningPairCount() const { return m_Kerning.size(); }
  float PixelHeight() const { return m_PixelHeight; }
  /// Distances in pixels at the baked size: ascent above the baseline, descent below it
  /// (negative), and the extra gap between lines.
  float Ascent() const { return m_Ascent; }
  float Descent() const { return m_Descent; }
  float LineHeight() const { return m_Ascent - m_Descent + m_LineGap; }
  const AlphaImage& AtlasImage() const { return m_Atlas; }
  /// Lets the atlas image go once it is on the GPU; the glyph metrics stay.
  void ReleaseImage() { m_Atlas = AlphaImage(); }

  /// Width in pixels of the widest line of the text drawn at pixelHeight.
  float MeasureWidth(std::string_view utf8, float pixelHeight) const;

 private:
  FontAtlas() = default;
  void ReadKerning(const stbtt_fontinfo& info, float scale);
  float m_PixelHeight = 0.0f;
  float m_Ascent = 0.0f;
  float m_Descent = 0.0f;
  float m_LineGap = 0.0f;
  AlphaImage m_Atlas;
  std::unordered_map<char32_t, Glyph> m_Glyphs;
  /// Kerning in pixels by glyph pair (left index << 32 | right index), non-zero pairs only.
  std::unordered_map<std::uint64_t, float> m_Kerning;
};

/// Decodes one UTF-8 character at text[index] and moves index past it; malformed bytes
/// give U+FFFD and advance by one.
char32_t NextCodepoint(std::string_view text, std::size_t& index);

}  // namespace platform
