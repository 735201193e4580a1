#pragma once

#include <string_view>
#include <vector>

#include "platform/canvas/UiTypes.h"
#include "platform/render/Batch2D.h"

namespace platform {

class FontAtlas;

namespace canvas {

/// One glyph placed in the text's rectangle (same units as the rectangle, y up) with
/// its part of the atlas.
struct PlacedGlyph {
  CanvasRect rect;
  UvRect uv;
};

/// How a block of text sits in its rectangle.
struct TextBlock {
  std::vector<PlacedGlyph> glyphs;
  int lineCount = 0;
  /// The widest line and the height from the first line's top to the last line's bottom.
  Vec2 size{0.0f};
};

/// Lays text out in a rectangle: glyphs fontSize units tall (the atlas's pixel height
/// maps onto fontSize), lines broken at '\n' and, when a line is wider than the
/// rectangle, at the last space that fits (a word wider than the rectangle stands alone
/// and overflows). Lines are aligned left, centre or right; the block top, middle or
/// bottom. Text may overflow the rectangle; clipping is the caller's business.
TextBlock LayoutText(const FontAtlas& atlas, std::string_view utf8, float fontSize,
                     TextAnchor alignment, const CanvasRect& rect);

/// The lines the text breaks into at fontSize in a rectangle maxWidth wide (0 or less:
/// no wrapping), without their line breaks and trailing spaces.
std::vector<std::string_view> BreakLines(const FontAtlas& atlas, std::string_view utf8,
                                         float fontSize, float maxWidth);

}  // namespace canvas
}  // namespace platform
