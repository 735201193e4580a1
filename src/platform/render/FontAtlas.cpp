/*
 * Bakes a TrueType font into one coverage image with stb_truetype and answers layout questions
 * from the stored metrics. BakeFile reads the bytes and hands them to Bake, which packs the glyphs
 * into the smallest square that takes them, fills the glyph map and then has ReadKerning store the
 * pairs. After that the font bytes are no longer needed: Find, Kerning and MeasureWidth work from
 * the maps alone. Metrics are kept in pixels at the baked height, so users scale them by wanted
 * height over baked height.
 */
#include "platform/render/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/core/FileRead.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// Not among the baked characters, so Find turns it into '?'.
constexpr char32_t kReplacement = 0xFFFD;
constexpr int kFirstAscii = 32, kAsciiCount = 95;     // ' ' .. '~'
constexpr int kFirstLatin1 = 160, kLatin1Count = 96;  // no-break space .. 'ÿ'
constexpr int kExtras[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC};

// Used both for the size estimate and for the packer; the two must agree, or the estimate could
// skip a side that fits.
constexpr int kOversample = 2, kPadding = 1;
// Far above any font the game ships (the largest is under 1 MiB).
constexpr std::uintmax_t kLargestFontBytes = std::uintmax_t{32} << 20;

/// The area the packer's boxes for these codepoints take, summed as stb_truetype sizes
/// them (a missing glyph once), and the widest and tallest box. No smaller atlas can hold
/// them, so the packing (which renders every glyph that fits) is not tried there.
struct PackedArea {
  long long area = 0;
  int widest = 0, tallest = 0;
};

PackedArea LeastPackedArea(const stbtt_fontinfo& info, float pixelHeight,
                           const std::vector<int>& codepoints) {
  const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  PackedArea least;
  bool missingCounted = false;
  for (const int codepoint : codepoints) {
    const int glyph = stbtt_FindGlyphIndex(&info, codepoint);
    // Characters the font lacks all map to glyph 0. Counting it each time would overstate the
    // least area.
    if (glyph == 0 && missingCounted) continue;
    missingCounted = missingCounted || glyph == 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&info, glyph, scale * kOversample, scale * kOversample, 0, 0,
                                    &x0, &y0, &x1, &y1);
    // The box is measured at the oversampled scale, then widened by the packer's margins: 20 px
    // across becomes 20 + 1 + 2 - 1 = 22.
    const int width = x1 - x0 + kPadding + kOversample - 1;
    const int height = y1 - y0 + kPadding + kOversample - 1;
    least.area += static_cast<long long>(width) * height;
    least.widest = std::max(least.widest, width);
    least.tallest = std::max(least.tallest, height);
  }
  return least;
}

// The order matters: (3, 5) and (5, 3) are different keys. Casting to 32 bits first keeps a
// negative index from spreading its sign into the other half.
std::uint64_t PairKey(int left, int right) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(left)) << 32) |
         static_cast<std::uint32_t>(right);
}

}  // namespace

// The index must be inside the text. Each path moves it by at least one byte, so loops over a text
// come to an end. E2 82 AC gives 0x2, then 0x82, then 0x20AC, the euro sign.
char32_t NextCodepoint(std::string_view text, std::size_t& index) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(index);
  int length = 0;
  char32_t codepoint = 0;
  if (lead < 0x80) {
    ++index;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    codepoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    codepoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    codepoint = lead & 0x07;
  } else {
    ++index;
    return kReplacement;
  }
  if (index + static_cast<std::size_t>(length) > text.size()) {
    // Only the lead byte is consumed when the sequence is cut short; the bytes after it are
    // decoded afresh.
    ++index;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(index + static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) {
      // The unexpected byte may start a character of its own: C3 41 gives U+FFFD and then 'A'.
      ++index;
      return kReplacement;
    }
    codepoint = (codepoint << 6) | (next & 0x3F);
  }
  // A complete sequence is consumed whole even if its value is refused below: C0 80 decodes to 0,
  // under the minimum 0x80, and gives a single U+FFFD for two bytes.
  index += static_cast<std::size_t>(length);
  // Overlong forms, surrogates and values past Unicode are not characters.
  const char32_t minimum = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (codepoint < minimum || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF))
    return kReplacement;
  return codepoint;
}

std::unique_ptr<FontAtlas> FontAtlas::Bake(std::vector<std::uint8_t> ttf, float pixelHeight,
                                           const std::string& name) {
  // The clamped height is also the one stored, so a request for 300 px reports 256 and text still
  // scales correctly from it.
  pixelHeight = std::clamp(pixelHeight, 4.0f, 256.0f);
  stbtt_fontinfo info;
  const int offset = ttf.size() >= 12 ? stbtt_GetFontOffsetForIndex(ttf.data(), 0) : -1;
  // info keeps pointing into ttf, so the bytes must stay in place until ReadKerning has run.
  if (offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset)) {
    Log::Error("FontAtlas: '{0}' is not a TrueType font.", name);
    return nullptr;
  }
  // The constructor is private, which make_unique could not reach.
  std::unique_ptr<FontAtlas> atlas(new FontAtlas());
  atlas->m_PixelHeight = pixelHeight;
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  // Pixels per font unit: with ascent 1900 and descent -500, 32 px gives 32 / 2400, so the ascent
  // is 25.33 px and the descent -6.67 px.
  const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  atlas->m_Ascent = static_cast<float>(ascent) * scale;
  atlas->m_Descent = static_cast<float>(descent) * scale;
  atlas->m_LineGap = static_cast<float>(lineGap) * scale;

  // A copy, because the pack range takes a pointer to non-const codepoints.
  std::vector<int> extras(std::begin(kExtras), std::end(kExtras));
  std::vector<stbtt_packedchar> ascii(kAsciiCount), latin1(kLatin1Count), extra(extras.size());
  // The ranges point into the vectors above, which must not be resized from here on. A null
  // codepoint list means consecutive characters from the first one.
  stbtt_pack_range ranges[3] = {};
  ranges[0] = {pixelHeight, kFirstAscii, nullptr, kAsciiCount, ascii.data(), 0, 0};
  ranges[1] = {pixelHeight, kFirstLatin1, nullptr, kLatin1Count, latin1.data(), 0, 0};
  ranges[2] = {pixelHeight, 0, extras.data(), static_cast<int>(extras.size()), extra.data(), 0, 0};

  // Grow the atlas until every glyph fits, from the first side that has room for them.
  std::vector<int> codepoints;
  for (int i = 0; i < kAsciiCount; ++i) codepoints.push_back(kFirstAscii + i);
  for (int i = 0; i < kLatin1Count; ++i) codepoints.push_back(kFirstLatin1 + i);
  codepoints.insert(codepoints.end(), extras.begin(), extras.end());
  const PackedArea least = LeastPackedArea(info, pixelHeight, codepoints);
  // The packer writes its coverage (one byte a pixel) straight into the image.
  std::vector<std::uint8_t>& coverage = atlas->m_Atlas.alpha;
  int side = 256;
  bool packed = false;
  for (; side <= 4096 && !packed; side *= 2) {
    // The packer's room is the side less its padding.
    const int room = side - kPadding;
    // A least area of 70000 skips side 256 (255 * 255 = 65025) and tries 512. The last side, 4096,
    // is tried whatever the estimate says, so the packer has the final word.
    if (side < 4096 && (least.area > static_cast<long long>(room) * room || least.widest > room ||
                        least.tallest > room))
      continue;
    coverage.resize(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    stbtt_pack_context context;
    if (!stbtt_PackBegin(&context, coverage.data(), side, side, 0, kPadding, nullptr)) break;
    stbtt_PackSetOversampling(&context, kOversample, kOversample);
    packed = stbtt_PackFontRanges(&context, ttf.data(), 0, ranges, 3) != 0;
    stbtt_PackEnd(&context);
    // Leaves before the loop doubles side again; the image size and the texture coordinates below
    // depend on the side that was packed.
    if (packed) break;
  }
  if (!packed) {
    Log::Error("FontAtlas: the glyphs of '{0}' do not fit an atlas at {1} px.", name, pixelHeight);
    return nullptr;
  }
  atlas->m_Atlas.width = side;
  atlas->m_Atlas.height = side;

  // Packed boxes are in atlas pixels; x 128 in a 512 px atlas becomes u = 0.25.
  const float inverseSide = 1.0f / static_cast<float>(side);
  const auto add = [&](char32_t codepoint, const stbtt_packedchar& packedChar) {
    Glyph glyph;
    // 0 when the font lacks the character; ReadKerning leaves such glyphs out.
    glyph.index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    glyph.uvMin = Vec2(packedChar.x0, packedChar.y0) * inverseSide;
    glyph.uvMax = Vec2(packedChar.x1, packedChar.y1) * inverseSide;
    glyph.offsetMin = Vec2(packedChar.xoff, packedChar.yoff);
    glyph.offsetMax = Vec2(packedChar.xoff2, packedChar.yoff2);
    glyph.advance = packedChar.xadvance;
    atlas->m_Glyphs.emplace(codepoint, glyph);
  };
  for (int i = 0; i < kAsciiCount; ++i)
    add(static_cast<char32_t>(kFirstAscii + i), ascii[static_cast<std::size_t>(i)]);
  for (int i = 0; i < kLatin1Count; ++i)
    add(static_cast<char32_t>(kFirstLatin1 + i), latin1[static_cast<std::size_t>(i)]);
  for (std::size_t i = 0; i < extras.size(); ++i) add(static_cast<char32_t>(extras[i]), extra[i]);
  // Runs last because it takes its glyph indices from the map filled just above.
  atlas->ReadKerning(info, scale);
  return atlas;
}

std::unique_ptr<FontAtlas> FontAtlas::BakeFile(const std::string& path, float pixelHeight) {
  FileRead file = ReadRegularFile(path, kLargestFontBytes);
  if (file.status != FileRead::Status::Read) {
    const std::string why = file.status == FileRead::Status::Missing    ? "it is missing"
                            : file.status == FileRead::Status::NotAFile ? FileKindName(file.type)
                            : file.status == FileRead::Status::TooLarge ? "it is too large"
                                                                        : file.error;
    Log::Error("FontAtlas: can not open font '{0}': {1}.", path, why);
    return nullptr;
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.bytes.data());
  return Bake(std::vector<std::uint8_t>(bytes, bytes + file.bytes.size()), pixelHeight, path);
}

// Every pair of the glyphs baked, asked once: the layout then needs no font data. The
// font's missing glyph (index 0) draws nothing and is left out.
void FontAtlas::ReadKerning(const stbtt_fontinfo& info, float scale) {
  std::vector<int> indices;
  for (const auto& [codepoint, glyph] : m_Glyphs)
    if (glyph.index != 0) indices.push_back(glyph.index);
  // Several characters can share one glyph, and unique only drops equal neighbours, hence the
  // sort. With at most 200 indices this asks for up to 40000 pairs.
  std::sort(indices.begin(), indices.end());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  for (const int left : indices)
    for (const int right : indices)
      if (const int units = stbtt_GetGlyphKernAdvance(&info, left, right); units != 0)
        m_Kerning.emplace(PairKey(left, right), static_cast<float>(units) * scale);
}

float FontAtlas::Kerning(const Glyph& left, const Glyph& right) const {
  if (m_Kerning.empty()) return 0.0f;
  const auto it = m_Kerning.find(PairKey(left.index, right.index));
  return it == m_Kerning.end() ? 0.0f : it->second;
}

// Baked characters that the font lacks are in the map too, so they return the font's missing
// glyph; '?' stands in only for characters outside the baked set.
const FontAtlas::Glyph* FontAtlas::Find(char32_t codepoint) const {
  if (auto it = m_Glyphs.find(codepoint); it != m_Glyphs.end()) return &it->second;
  if (auto it = m_Glyphs.find(U'?'); it != m_Glyphs.end()) return &it->second;
  return nullptr;
}

// Steps through the text as Batch2D::DrawText does, with the same line breaks and skipped glyphs.
// With advances of 10, 12 and 8, no kerning and scale 0.5, "AB\nC" has lines of 11 and 4 and
// measures 11.
float FontAtlas::MeasureWidth(std::string_view utf8, float pixelHeight) const {
  const float scale = m_PixelHeight > 0.0f ? pixelHeight / m_PixelHeight : 0.0f;
  float widest = 0.0f, line = 0.0f;
  const Glyph* previous = nullptr;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t codepoint = NextCodepoint(utf8, i);
    if (codepoint == U'\n') {
      widest = std::max(widest, line);
      line = 0.0f;
      previous = nullptr;
      continue;
    }
    if (const Glyph* glyph = Find(codepoint)) {
      line += Advance(previous, *glyph) * scale;
      previous = glyph;
    }
  }
  // The last line has no '\n' to record it, so it is compared here.
  return std::max(widest, line);
}

}  // namespace platform
