#include "platform/render/canvas/TextLayout.h"

#include <algorithm>

#include "platform/render/FontAtlas.h"

namespace platform::canvas {
namespace {

// Removing '\r' as well lets text with "\r\n" line ends lay out like text with "\n".
std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

/// Greedy wrapping of one paragraph (no '\n' inside) at maxWidth in atlas pixels.
void WrapParagraph(const FontAtlas& atlas, std::string_view paragraph, float maxWidth,
                   std::vector<std::string_view>& lines) {
  if (maxWidth <= 0.0f) {
    lines.push_back(TrimEnd(paragraph));
    return;
  }
  std::size_t lineStart = 0;
  while (true) {
    float width = 0.0f;
    std::size_t lastBreak = std::string_view::npos;  // index of a space where the line may end
    std::size_t index = lineStart;
    bool overflow = false;
    const FontAtlas::Glyph* previous = nullptr;
    while (index < paragraph.size()) {
      const std::size_t at = index;
      const char32_t codepoint = NextCodepoint(paragraph, index);
      if (codepoint == U' ') lastBreak = at;
      if (const FontAtlas::Glyph* glyph = atlas.Find(codepoint)) {
        width += atlas.Advance(previous, *glyph);
        previous = glyph;
      }
      if (width > maxWidth && codepoint != U' ' && lastBreak != std::string_view::npos &&
          lastBreak > lineStart) {
        overflow = true;
        break;
      }
    }
    if (!overflow) {
      lines.push_back(TrimEnd(paragraph.substr(lineStart)));
      return;
    }
    lines.push_back(TrimEnd(paragraph.substr(lineStart, lastBreak - lineStart)));
    lineStart = lastBreak;
    while (lineStart < paragraph.size() && paragraph[lineStart] == ' ') ++lineStart;
    if (lineStart >= paragraph.size()) return;
  }
}

}  // namespace

std::vector<std::string_view> BreakLines(const FontAtlas& atlas, std::string_view utf8,
                                         float fontSize, float maxWidth) {
  std::vector<std::string_view> lines;
  // Atlas pixels to layout units: size 24 from a 48 pixel atlas gives 0.5, so a width of 100
  // becomes a limit of about 200 atlas pixels.
  const float scale =
      atlas.PixelHeight() > 0.0f && fontSize > 0.0f ? fontSize / atlas.PixelHeight() : 0.0f;
  if (scale <= 0.0f) return lines;
  // A little slack so that text measured to fit exactly does not wrap from rounding.
  const float limit = maxWidth > 0.0f ? maxWidth / scale + 0.01f : 0.0f;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = utf8.find('\n', start);
    WrapParagraph(
        atlas,
        utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
        limit, lines);
    // Checked after wrapping so that text ending in '\n' still yields a last, empty line.
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

TextBlock LayoutText(const FontAtlas& atlas, std::string_view utf8, float fontSize,
                     TextAnchor alignment, const CanvasRect& rect) {
  TextBlock block;
  if (utf8.empty() || atlas.PixelHeight() <= 0.0f || !(fontSize > 0.0f)) return block;
  const float scale = fontSize / atlas.PixelHeight();
  const std::vector<std::string_view> lines = BreakLines(atlas, utf8, fontSize, rect.width);
  block.lineCount = static_cast<int>(lines.size());
  const float ascent = atlas.Ascent() * scale, descent = atlas.Descent() * scale;
  const float lineHeight = atlas.LineHeight() * scale;
  const float height =
      ascent - descent + lineHeight * static_cast<float>(std::max<int>(block.lineCount - 1, 0));

  // The block's top: at the rectangle's top, centred, or resting on its bottom.
  const float fromTop = VerticalFractionFromTop(alignment);
  const float rectTop = rect.y + rect.height;
  const float blockTop = rectTop - (rect.height - height) * fromTop;
  const float across = HorizontalFraction(alignment);

  float widest = 0.0f;
  float baseline = blockTop - ascent;
  for (std::string_view line : lines) {
    const float width = atlas.MeasureWidth(line, fontSize);
    widest = std::max(widest, width);
    float penX = rect.x + (rect.width - width) * across;
    const FontAtlas::Glyph* previous = nullptr;
    for (std::size_t i = 0; i < line.size();) {
      const FontAtlas::Glyph* glyph = atlas.Find(NextCodepoint(line, i));
      if (!glyph) continue;
      // The pair's kerning moves this glyph; its own advance then moves the pen on.
      if (previous) penX += atlas.Kerning(*previous, *glyph) * scale;
      previous = glyph;
      const float glyphWidth = (glyph->offsetMax.x - glyph->offsetMin.x) * scale;
      const float glyphHeight = (glyph->offsetMax.y - glyph->offsetMin.y) * scale;
      if (glyphWidth > 0.0f && glyphHeight > 0.0f) {
        // Glyph offsets count down from the baseline; the rectangle counts up.
        block.glyphs.push_back({{penX + glyph->offsetMin.x * scale,
                                 baseline - glyph->offsetMax.y * scale, glyphWidth, glyphHeight},
                                {glyph->uvMin.x, glyph->uvMin.y, glyph->uvMax.x, glyph->uvMax.y}});
      }
      penX += glyph->advance * scale;
    }
    baseline -= lineHeight;
  }
  block.size = Vec2(widest, height);
  return block;
}

}  // namespace platform::canvas
