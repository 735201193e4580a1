// The canvas pass on a real GL context: colours, sorting, group alpha, sprites the right
// way up, fills, mask clipping and text in the interface fonts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "WindowTestSupport.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/UiImage.h"
#include "platform/canvas/UiText.h"
#include "platform/core/Log.h"
#include "platform/framework/resource/AssetLoader.h"
#include "platform/render/Renderer.h"
#include "platform/render/canvas/CanvasRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/World.h"
#include "support/RepoPaths.h"

using namespace platform;
using namespace window_test;

namespace {

// One size serves the window, the canvases and the screen, so a canvas unit is one pixel and
// kCentre is (150, 200).
constexpr int kCanvasWidth = 300, kCanvasHeight = 400;
const Vec2 kCentre(kCanvasWidth / 2.0f, kCanvasHeight / 2.0f);

/// A window with the renderer and the canvas pass over a black scene; canvases measure
/// in screen pixels (scale 1) with the origin at the screen's centre.
class CanvasPass : public ::testing::Test {
 protected:
  // The order follows the dependencies: the renderer loads its GL functions through the backend's
  // window, and the canvas pass is built on the renderer and the asset loader. A failed ASSERT
  // here skips the test body, but TearDown still runs, where resetting an empty pointer does
  // nothing.
  void SetUp() override {
    SdlWindowOptions options;
    options.title = "canvas pass test";
    options.width = kCanvasWidth;
    options.height = kCanvasHeight;
    options.vsync = false;
    // Keeps the drawable at the window's own 300 x 400 on a high-density display, so the sampled
    // positions still hit the intended pixels.
    options.highDpi = false;
    m_Backend = SdlBackend::Create(options);
    ASSERT_NE(m_Backend, nullptr);
    m_Renderer = Renderer::Create(&SdlBackend::GetGlProcAddress,
                                  {m_Backend->IsGlEs(), m_Backend->StencilBits()});
    ASSERT_NE(m_Renderer, nullptr);
    // The loader is rooted in the temporary folder, so the "Assets/..." names that WritePng
    // returns resolve to the files it saved there.
    m_Assets = std::make_unique<AssetLoader>(m_Dir.Path());
    m_Assets->RegisterDefaultImporters(m_Registry);
    m_Canvas = std::make_unique<CanvasRenderer>(*m_Renderer, *m_Assets);

    GameObject& camera = m_World.CreateRoot("Camera");
    camera.GetTransform().SetPosition({0, 20, 0});
    camera.GetTransform().SetEulerAngles({90, 0, 0});
    // Nothing in these worlds has a mesh, so this opaque black is what the tests read wherever no
    // graphic is drawn.
    camera.AddComponent<Camera>().SetBackgroundColor({0, 0, 0, 1});
  }
  // Takes things down in the reverse of SetUp's order, so that whatever GL objects the canvas pass
  // and the renderer release go while the backend's context still exists.
  void TearDown() override {
    m_Canvas.reset();
    m_Renderer.reset();
    m_Backend.reset();
  }

  GameObject& RootCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject& object = m_World.CreateRoot(name);
    auto& canvas = object.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    canvas.SetScreenSize(Vec2(kCanvasWidth, kCanvasHeight));
    return object;
  }
  /// A child of a given size whose centre sits at offset from the parent's centre.
  static GameObject& Box(GameObject& parent, const std::string& name, Vec2 offset, Vec2 size) {
    // With both anchors on the parent's centre the size delta is the box's full size, whatever the
    // parent measures. An offset of {50, 0} with a size of {100, 100} covers x 0 to 100 and y -50
    // to 50 from that centre.
    GameObject& child = parent.CreateChild(name);
    auto& rect = EnsureRectTransform(child);
    rect.SetAnchorMin(Vec2(0.5f));
    rect.SetAnchorMax(Vec2(0.5f));
    rect.SetAnchoredPosition(offset);
    rect.SetSizeDelta(size);
    return child;
  }
  static UiImage& Paint(GameObject& object, const char* color) {
    auto& image = object.AddComponent<UiImage>();
    // The parsed colour is dereferenced unchecked, so color must be a valid hex string.
    image.SetColor(*ParseHexColor(color));
    return image;
  }
  /// Writes a PNG under the asset root; its asset name.
  std::string WritePng(const std::string& name, const Image& image) {
    std::filesystem::create_directories(m_Dir.Path() / "Assets");
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. After a failed save the test goes on and the name points to no file.
    EXPECT_TRUE(SavePng(image, (m_Dir.Path() / "Assets" / name).string()));
    return "Assets/" + name;
  }

  // The world is rendered first because the canvases are drawn over its picture. The pixels are
  // read back only after both passes.
  Image Draw() {
    m_Screen.SetSize(kCanvasWidth, kCanvasHeight);
    m_Renderer->RenderWorld(m_World, m_Screen);
    m_Canvas->Draw(m_World, Vec2(kCanvasWidth, kCanvasHeight));
    return m_Renderer->ReadPixels();
  }
  static glm::ivec3 At(const Image& image, Vec2 offsetFromCentre) {
    // Offsets count upwards from the centre: {-60, 60} reads the pixel at (90, 260), measured from
    // the bottom-left corner.
    return PixelAt(image, kCentre + offsetFromCentre);
  }

  test_support::TempDir m_Dir;
  ComponentRegistry m_Registry;
  Screen m_Screen;
  World m_World;
  std::unique_ptr<SdlBackend> m_Backend;
  std::unique_ptr<Renderer> m_Renderer;
  std::unique_ptr<AssetLoader> m_Assets;
  // Declared after the renderer and the loader it was given by reference, so it is also destroyed
  // before them.
  std::unique_ptr<CanvasRenderer> m_Canvas;
};

glm::ivec3 Rgb8(glm::u8vec4 color) { return {color.x, color.y, color.z}; }

// Counts the bright pixels with x0 <= x < x1 and y0 <= y < y1, measured from the bottom-left
// corner and not from the centre as At does. Dim pixels at the edge of a glyph fall under the
// threshold and are left out.
int InkIn(const Image& image, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (Brightness(PixelAt(image, Vec2(x, y))) > 300) ++count;
  return count;
}

}  // namespace

TEST_F(CanvasPass, ImagesDrawBackToFrontBySortingOrderAndHierarchyWithGroupAlpha) {
  // The higher canvas is created first, so creation order alone would put it underneath; only its
  // sorting order brings it to the front.
  GameObject& top = RootCanvas("Top", 5);
  GameObject& bottom = RootCanvas("Bottom", 0);
  Paint(Box(bottom, "Red", {0, 0}, {200, 200}), "#E8502E");
  Paint(Box(top, "Blue", {50, 0}, {100, 100}), "#2C6FC0");
  // A later sibling covers an earlier one; a faded group lets half of what is below through.
  GameObject& faded = Box(bottom, "Faded", {-60, 60}, {60, 60});
  // The white image below keeps its own full alpha, so the half can only come from the group on
  // its parent. Over red (232, 80, 46) that gives about (243, 167, 150).
  faded.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  Paint(Box(faded, "White", {0, 0}, {60, 60}), "#FFFFFF");

  const Image image = Draw();
  EXPECT_TRUE(ColorNear(At(image, {-60, -60}), Rgb("#E8502E"), 2)) << "the red box";
  EXPECT_TRUE(ColorNear(At(image, {50, 0}), Rgb("#2C6FC0"), 2))
      << "the higher canvas covers the lower one";
  EXPECT_TRUE(ColorNear(At(image, {-60, 60}), (Rgb("#E8502E") + Rgb("#FFFFFF")) / 2, 3))
      << "half-transparent white";
  EXPECT_TRUE(ColorNear(At(image, {130, 0}), {0, 0, 0}, 1)) << "the background around";
  // Red, Blue and White; the Faded object has a group but no image and adds nothing.
  EXPECT_EQ(m_Canvas->LastStats().images, 3);
}

TEST_F(CanvasPass, SpritesShowTheirTextureTheRightWayUpAndOnlyTheirRegion) {
  // Four colours, one per quadrant of 2 x 2 pixels.
  const glm::u8vec4 red{232, 80, 46, 255}, green{31, 167, 124, 255}, blue{44, 111, 192, 255},
      yellow{246, 214, 58, 255};
  Image quadrants(4, 4);
  // Row 0 is the top of the picture, so red and green form the upper half. A texture loaded upside
  // down would swap them with blue and yellow.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      quadrants.Set(x, y, y < 2 ? (x < 2 ? red : green) : (x < 2 ? blue : yellow));
  const std::string asset = WritePng("quadrants.png", quadrants);

  GameObject& root = RootCanvas("Root");
  // White paint leaves the texture's colours as they are. The box covers x -80 to 80 and y -20 to
  // 140, so each quadrant is 80 pixels wide and the samples at x ±40, y 20 and 100 hit the
  // quadrants' middles, away from blended borders.
  Paint(Box(root, "Whole", {0, 60}, {160, 160}), "#FFFFFF")
      .SetSprite(Sprite::WholeTexture(asset, {4, 4}));
  Sprite region = Sprite::WholeTexture(asset, {4, 4});
  region.rect = CanvasRect{2, 2, 2, 2};  // counted from the bottom-left: the top-right quadrant
  Paint(Box(root, "Region", {0, -120}, {60, 60}), "#FFFFFF").SetSprite(region);

  const Image image = Draw();
  EXPECT_TRUE(ColorNear(At(image, {-40, 100}), Rgb8(red), 3)) << "top-left";
  EXPECT_TRUE(ColorNear(At(image, {40, 100}), Rgb8(green), 3)) << "top-right";
  EXPECT_TRUE(ColorNear(At(image, {-40, 20}), Rgb8(blue), 3)) << "bottom-left";
  EXPECT_TRUE(ColorNear(At(image, {40, 20}), Rgb8(yellow), 3)) << "bottom-right";
  for (Vec2 offset : {Vec2(-10, -130), Vec2(10, -110), Vec2(0, -120)})
    EXPECT_TRUE(ColorNear(At(image, offset), Rgb8(green), 3)) << "the region alone fills the image";
  // Both sprites name the same asset, and the region is cut from the shared texture instead of
  // being loaded again.
  EXPECT_EQ(m_Canvas->Sprites().LoadedCount(), 1u) << "one texture for both images";
}

TEST_F(CanvasPass, RadialFillsAndMasksLeaveTheRestUntouched) {
  GameObject& root = RootCanvas("Root");
  UiImage& dial = Paint(Box(root, "Dial", {0, 100}, {120, 120}), "#FFFFFF");
  dial.SetType(ImageType::Filled);
  dial.SetFillMethod(FillMethod::Radial360);
  // With origin 0 the fill starts at the bottom and runs clockwise, so a quarter covers the dial's
  // lower left. The samples lie 30 pixels to each side of its centre at (0, 100).
  dial.SetFillOrigin(0);
  dial.SetFillAmount(0.25f);

  // The mask spans x -50 to 50, while its child reaches from -140 to 140. The samples at x 70 and
  // -120 therefore lie on the child and are black only because of the clipping.
  GameObject& window = Box(root, "Window", {0, -90}, {100, 100});
  window.AddComponent<RectMask2D>();
  Paint(Box(window, "Wide", {0, 0}, {280, 60}), "#F6D63A");

  const Image image = Draw();
  EXPECT_TRUE(ColorNear(At(image, {-30, 70}), {255, 255, 255}, 2))
      << "the filled quarter (bottom to left)";
  EXPECT_TRUE(ColorNear(At(image, {30, 70}), {0, 0, 0}, 2)) << "not yet filled";
  EXPECT_TRUE(ColorNear(At(image, {30, 130}), {0, 0, 0}, 2));
  EXPECT_TRUE(ColorNear(At(image, {40, -90}), Rgb("#F6D63A"), 2)) << "inside the mask";
  EXPECT_TRUE(ColorNear(At(image, {70, -90}), {0, 0, 0}, 2)) << "cut off by the mask";
  EXPECT_TRUE(ColorNear(At(image, {-120, -90}), {0, 0, 0}, 2));
}

// A soft mask fades what it clips towards its edges on the axes it is soft on: nothing at
// the edge, half half-way through the fade, all of it beyond; the hard sides still cut.
TEST_F(CanvasPass, ASoftMaskFadesWhatItClipsTowardsItsEdges) {
  GameObject& root = RootCanvas("Root");
  GameObject& window = Box(root, "Window", {0, 0}, {200, 200});
  // Softness is given per axis: none across, 40 pixels up and down. The mask's top edge is at y
  // 100, so the fade runs from 60 to 100: y 59 is still whole, y 80 is half, and y 98 keeps 2/40,
  // about 13 of 255, within the tolerance of 16.
  window.AddComponent<RectMask2D>().SetSoftness({0, 40});
  Paint(Box(window, "Tall", {0, 0}, {120, 400}), "#FFFFFF");

  const Image image = Draw();
  EXPECT_TRUE(ColorNear(At(image, {0, 0}), {255, 255, 255}, 2)) << "the middle shows whole";
  EXPECT_TRUE(ColorNear(At(image, {0, 59}), {255, 255, 255}, 3)) << "beyond the fade";
  EXPECT_TRUE(ColorNear(At(image, {0, 80}), {128, 128, 128}, 8)) << "half-way into the fade";
  EXPECT_TRUE(ColorNear(At(image, {0, -80}), {128, 128, 128}, 8)) << "and at the bottom";
  EXPECT_TRUE(ColorNear(At(image, {0, 98}), {0, 0, 0}, 16)) << "nearly gone at the edge";
  EXPECT_TRUE(ColorNear(At(image, {0, 120}), {0, 0, 0}, 1)) << "cut off beyond the mask";
  // One pixel inside the child's own side at x 60, which is far from the mask's side at 100.
  EXPECT_TRUE(ColorNear(At(image, {59, 0}), {255, 255, 255}, 2)) << "no fade across";
}

TEST_F(CanvasPass, TextDrawsInsideItsRectangleAndTitlesInTheHeavierFace) {
  GameObject& root = RootCanvas("Root");
  // Both texts share wording, size and box, so any difference in ink comes from the bold flag
  // alone.
  const auto addText = [&](const char* name, Vec2 offset, bool bold) -> UiText& {
    auto& text = Box(root, name, offset, {260, 80}).AddComponent<UiText>();
    text.SetText("Seat Shuffle");
    text.SetFontSize(40);
    text.SetBold(bold);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetColor({1, 1, 1, 1});
    return text;
  };
  addText("Title", {0, 100}, true);
  addText("Body", {0, -100}, false);

  const Image image = Draw();
  // Boxes: 260 x 80 around (150, 300) and (150, 100).
  const int title = InkIn(image, 20, 260, 280, 340);
  const int body = InkIn(image, 20, 60, 280, 140);
  EXPECT_GT(body, 400) << "the body text is drawn";
  // Asks for over a tenth more ink: a body of 1000 bright pixels needs a title of more than 1100.
  // A bold flag that fell back to the regular face would give equal counts.
  EXPECT_GT(title, body + body / 10) << "the title is in the bold face";
  // The band between the boxes, over the full width, so text that spills out of its rectangle
  // vertically is noticed.
  EXPECT_EQ(InkIn(image, 0, 160, kCanvasWidth, 240), 0) << "nothing between the two texts";
  EXPECT_EQ(m_Canvas->LastStats().texts, 2);
  EXPECT_EQ(m_Canvas->Fonts().BakedCount(), 2u) << "a bold and a regular atlas at one size";
}

TEST_F(CanvasPass, AMissingSpriteIsReportedOnceAndDrawnInItsPlainColour) {
  // The sink has to exist before the first Draw, where the missing file is reported.
  CapturingLogSink log;
  GameObject& root = RootCanvas("Root");
  Paint(Box(root, "Lost", {0, 0}, {100, 100}), "#4FB3EA")
      .SetSprite(Sprite::WholeTexture("Assets/none.png", {8, 8}));
  Image image = Draw();
  // The second frame meets the same missing sprite; a pass that tried the file anew every frame
  // would log it twice.
  image = Draw();
  EXPECT_TRUE(ColorNear(At(image, {0, 0}), Rgb("#4FB3EA"), 2));
  int reports = 0;
  for (const std::string& line : log.Messages(LogLevel::Error))
    reports += line.find("Assets/none.png") != std::string::npos;
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(m_Canvas->Sprites().FailedCount(), 1u);
}
