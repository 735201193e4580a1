// Text laid out in a rectangle with the game's font: line breaks and alignment.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/render/FontAtlas.h"
#include "platform/render/canvas/CanvasRenderer.h"
#include "platform/render/canvas/TextLayout.h"

using namespace platform;
using namespace platform::canvas;

namespace {

// Checks how text is broken into lines, measured and placed as glyph rectangles, using a real font
// baked once for the whole suite. The fixture holds that shared atlas, and the layout tests pass
// it to BreakLines and LayoutText, then compare the results with MeasureWidth or with the box
// around the glyphs. Expected values are mostly relations such as ratios, sums and tolerances, so
// they don't depend on the font's exact metrics. The y axis points up: a rectangle's top is y +
// height.
constexpr const char* kFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf";

class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_Atlas = FontAtlas::BakeFile(kFont, 32.0f); }
  static void TearDownTestSuite() { s_Atlas.reset(); }
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so Atlas() never dereferences a null
    // pointer.
    if (!s_Atlas) GTEST_SKIP() << kFont << " is not installed (Debian package fonts-quicksand)";
  }
  static const FontAtlas& Atlas() { return *s_Atlas; }

  // Union of the glyph rectangles. The inverted start values let the first glyph set both corners;
  // a block without glyphs would give a huge negative size, so callers need at least one.
  static CanvasRect Ink(const TextBlock& block) {
    Vec2 lo(1e9f), hi(-1e9f);
    for (const PlacedGlyph& glyph : block.glyphs) {
      lo = glm::min(lo, glyph.rect.Min());
      hi = glm::max(hi, glyph.rect.Max());
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }

  static inline std::unique_ptr<FontAtlas> s_Atlas;
};

}  // namespace

TEST_F(TextLayoutTest, LongTextWrapsAtSpacesWithinTheRectangle) {
  const std::string text = "Every passenger needs a seat of their own colour";
  const float width = 300.0f, size = 40.0f;
  // The lines are string views into the text, which must outlive them.
  const auto lines = BreakLines(Atlas(), text, size, width);
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  for (std::string_view line : lines) {
    EXPECT_LE(Atlas().MeasureWidth(line, size), width + 0.5f) << line;
    EXPECT_NE(line.front(), ' ');
    EXPECT_NE(line.back(), ' ');
    // One space is put back per line, so a word cut in two would gain a space and a dropped one
    // would be missing.
    joined += std::string(line) + " ";
  }
  EXPECT_EQ(joined, text + " ") << "no word is lost or split";

  const TextBlock block =
      LayoutText(Atlas(), text, size, TextAnchor::UpperLeft, {0, 0, width, 400});
  EXPECT_EQ(block.lineCount, static_cast<int>(lines.size()));
  EXPECT_LE(Ink(block).x + Ink(block).width, width + 4.0f);
}

TEST_F(TextLayoutTest, ANewLineBreaksAndAWordWiderThanTheRectangleStandsAlone) {
  // Neither part contains a space, so even at width 0 the newline is the only break.
  EXPECT_EQ(BreakLines(Atlas(), "Level\n12", 40.0f, 0.0f),
            (std::vector<std::string_view>{"Level", "12"}));
  EXPECT_EQ(BreakLines(Atlas(), "a incomprehensibilities b", 40.0f, 60.0f),
            (std::vector<std::string_view>{"a", "incomprehensibilities", "b"}));
  // Empty text still yields one empty line, not an empty list.
  EXPECT_EQ(BreakLines(Atlas(), "", 40.0f, 100.0f), (std::vector<std::string_view>{""}));
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRectangle) {
  const CanvasRect rect{100, 200, 400, 300};
  struct Case {
    TextAnchor anchor;
    float across;   // 0 left, 0.5 centre, 1 right
    float fromTop;  // 0 top, 0.5 middle, 1 bottom
  };
  for (const Case& c :
       {Case{TextAnchor::UpperLeft, 0.0f, 0.0f}, Case{TextAnchor::MiddleCenter, 0.5f, 0.5f},
        Case{TextAnchor::LowerRight, 1.0f, 1.0f}, Case{TextAnchor::UpperCenter, 0.5f, 0.0f}}) {
    SCOPED_TRACE(std::string(ToString(c.anchor)));
    const TextBlock block = LayoutText(Atlas(), "Start", 48.0f, c.anchor, rect);
    ASSERT_EQ(block.glyphs.size(), 5u);
    const CanvasRect ink = Ink(block);
    // The free width is shared out by the anchor: a block 120 wide leaves 280, so a centred one
    // starts near x = 100 + 140 = 240.
    const float slackX = rect.width - block.size.x;
    EXPECT_NEAR(ink.x - rect.x, slackX * c.across, 6.0f);
    // The block (ascent to descent) sits at the top, middle or bottom; the ink lies within it.
    const float blockTop = rect.y + rect.height - (rect.height - block.size.y) * c.fromTop;
    EXPECT_LE(ink.y + ink.height, blockTop + 0.5f);
    EXPECT_GE(ink.y, blockTop - block.size.y - 0.5f);
  }
}

TEST_F(TextLayoutTest, GlyphsScaleWithTheFontSizeNotTheAtlasSize) {
  // Neither size is the 32 pixels the atlas was baked at, so both blocks are scaled; 80 / 20 gives
  // the expected 4.
  const TextBlock small = LayoutText(Atlas(), "88", 20.0f, TextAnchor::LowerLeft, {0, 0, 0, 0});
  const TextBlock large = LayoutText(Atlas(), "88", 80.0f, TextAnchor::LowerLeft, {0, 0, 0, 0});
  EXPECT_NEAR(Ink(large).height / Ink(small).height, 4.0f, 0.05f);
  EXPECT_NEAR(large.size.x / small.size.x, 4.0f, 0.05f);
}

TEST_F(TextLayoutTest, PairsTheFontKernsSitCloserAndLayoutAgreesWithTheMeasure) {
  ASSERT_GT(Atlas().KerningPairCount(), 0u) << "the font's pair positioning was not read";
  const float size = 64.0f, scale = size / Atlas().PixelHeight();
  // The width without kerning, as a baseline; advances are in atlas pixels until scaled.
  auto sum = [&](char32_t a, char32_t b) {
    return (Atlas().Find(a)->advance + Atlas().Find(b)->advance) * scale;
  };
  for (const char* pair : {"AV", "To", "Te"}) {
    SCOPED_TRACE(pair);
    const float kerned = Atlas().MeasureWidth(pair, size);
    EXPECT_LT(kerned, sum(static_cast<char32_t>(pair[0]), static_cast<char32_t>(pair[1])) - 1.0f);
    // The second glyph stands where the kerned pen put it.
    const TextBlock block = LayoutText(Atlas(), pair, size, TextAnchor::LowerLeft, {0, 0, 0, 0});
    ASSERT_EQ(block.glyphs.size(), 2u);
    const FontAtlas::Glyph& first = *Atlas().Find(static_cast<char32_t>(pair[0]));
    const FontAtlas::Glyph& second = *Atlas().Find(static_cast<char32_t>(pair[1]));
    const float pen = (first.advance + Atlas().Kerning(first, second)) * scale;
    // Subtracting the first glyph's x cancels the line's origin, leaving the pen's step plus the
    // difference of the two glyphs' own left offsets.
    EXPECT_NEAR(block.glyphs[1].rect.x - block.glyphs[0].rect.x,
                pen + (second.offsetMin.x - first.offsetMin.x) * scale, 1e-3f);
    EXPECT_NEAR(block.size.x, kerned, 1e-3f);
  }
  // A pair the font leaves alone keeps its two advances; a line break ends the pair.
  EXPECT_NEAR(Atlas().MeasureWidth("oo", size), sum(U'o', U'o'), 1e-3f);
  // The measure is that of the widest line, here the T alone.
  EXPECT_NEAR(Atlas().MeasureWidth("T\no", size), Atlas().Find(U'T')->advance * scale, 1e-3f);
  // Wrapping measures kerned too: text exactly as wide as its kerned measure stays on one line.
  const std::string text = "To AVA Tea";
  const float width = Atlas().MeasureWidth(text, size);
  EXPECT_EQ(BreakLines(Atlas(), text, size, width).size(), 1u);
  EXPECT_EQ(BreakLines(Atlas(), text, size, width - 2.0f).size(), 2u);
}

TEST(CanvasText, NumbersAndTimersReadAsNumeric) {
  for (const char* text : {"120", "1.5k", "02:30", "+20", "3/5", "99%"})
    EXPECT_TRUE(LooksNumeric(text)) << text;
  // Digits are required: a suffix or signs alone don't count, nor does a number after a word.
  for (const char* text : {"Level 5", "Start", "", "k", "--"})
    EXPECT_FALSE(LooksNumeric(text)) << text;
}
