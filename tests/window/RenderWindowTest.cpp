/*
 * Draws small scenes into a real window and checks pixels read back from it, once per kind of GL
 * context. The fixture makes the backend, then the renderer on its context, then polls once so
 * that m_Screen knows the window's size. World tests add a camera and meshes, call Draw and look
 * up colours by world point through Seen. Canvas and text tests clear through RenderWorld without
 * a camera, draw between Begin and End, and read pixels by screen position.
 */
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/engine/Input.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Camera.h"
#include "platform/scene/World.h"
#include "support/RepoPaths.h"

using namespace platform;
using namespace window_test;

namespace {

// An installed system font, not an asset of the repository; the text test fails where it is
// missing.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

/// A 200 x 300 window with a renderer, on a GL ES 2 or a GL 3.3 core context.
class RenderWindow : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    SdlWindowOptions options;
    options.title = "render window test";
    options.width = 200;
    options.height = 300;
    options.vsync = false;
    options.preferGlEs = GetParam();
    m_Backend = SdlBackend::Create(options);
    ASSERT_NE(m_Backend, nullptr);
    // Without this check a fallback to the other kind of context would let one half of the suite
    // repeat the other.
    ASSERT_EQ(m_Backend->IsGlEs(), GetParam()) << "the asked-for context kind was not made";
    // The renderer loads its GL functions through the backend, so the backend's context must exist
    // by now.
    m_Renderer = Renderer::Create(&SdlBackend::GetGlProcAddress,
                                  {m_Backend->IsGlEs(), m_Backend->StencilBits()});
    ASSERT_NE(m_Renderer, nullptr);
    m_Backend->PollEvents(m_Input, m_Screen);
  }
  void TearDown() override {
    // The renderer goes first, while the context that its GL objects belong to is still there.
    m_Renderer.reset();
    m_Backend.reset();
  }

  /// An orthographic camera straight above the origin showing 10 units of height.
  Camera& TopCamera() {
    // At 200 x 300 pixels the 10 units of height give 30 pixels a unit, so the view is about 6.67
    // units wide, or 3.33 each side of the origin. World x runs to the right of the picture and z
    // up it.
    GameObject& object = m_World.CreateRoot("Camera");
    object.GetTransform().SetPosition({0, 20, 0});
    object.GetTransform().SetEulerAngles({90, 0, 0});
    Camera& camera = object.AddComponent<Camera>();
    camera.SetOrthographicSize(5.0f);
    camera.SetBackgroundColor({0, 0, 0, 1});
    return camera;
  }
  // Returns the new renderer so that a test can go on to change its shadows, visibility or
  // material. The color has to be a valid hex string, as the parsed result is used without a
  // check.
  MeshRenderer& Add(const char* name, MeshShape shape, Vec3 position, Vec3 size,
                    const char* color) {
    GameObject& object = m_World.CreateRoot(name);
    object.GetTransform().SetPosition(position);
    MeshDesc mesh;
    mesh.shape = shape;
    mesh.size = size;
    Material material;
    material.baseColor = *ParseHexColor(color);
    return object.AddComponent<MeshRenderer>(mesh, material);
  }
  Image Draw() {
    m_Renderer->RenderWorld(m_World, m_Screen);
    return m_Renderer->ReadPixels();
  }
  // Needs a main camera in the world, since the point is projected through it; tests without one
  // call PixelAt themselves.
  glm::ivec3 Seen(const Image& image, Vec3 worldPoint) {
    return PixelAt(image, Vec2(Camera::Main(m_World)->WorldToScreenPoint(worldPoint, m_Screen)));
  }

  Input m_Input;
  Screen m_Screen;
  World m_World;
  std::unique_ptr<SdlBackend> m_Backend;
  std::unique_ptr<Renderer> m_Renderer;
};

// gtest builds the test's name from this, so it may hold only letters, digits and underscores.
std::string ContextName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "GlEs2" : "GlCore33";
}

}  // namespace

TEST_P(RenderWindow, DrawsOnlyVisibleRenderersOfActiveObjects) {
  TopCamera();
  Add("Floor", MeshShape::Plane, {0, 0, 0}, {20, 0, 20}, "#FFFFFF").SetCastShadows(false);
  Add("Shown", MeshShape::RoundedBox, {-2, 0.5f, 0}, {1, 1, 1}, "#1FA77C");
  Add("Hidden", MeshShape::RoundedBox, {0, 0.5f, 0}, {1, 1, 1}, "#E8502E").SetVisible(false);
  Add("Inactive", MeshShape::RoundedBox, {2, 0.5f, 0}, {1, 1, 1}, "#E8502E")
      .GetGameObject()
      .SetActive(false);
  Add("OffScreen", MeshShape::RoundedBox, {30, 0.5f, 0}, {1, 1, 1}, "#E8502E");
  // Just outside the left edge (half width 3.33) but its corner pokes in: still drawn.
  Add("AtTheEdge", MeshShape::RoundedBox, {-3.6f, 0.5f, 4}, {1, 1, 1}, "#F6D63A");
  const Image image = Draw();
  ASSERT_EQ(image.width, m_Screen.Width());
  // The boxes are 1 high and centred at 0.5, so a height of 1 is the top face the camera looks at.
  EXPECT_TRUE(ColorNear(Seen(image, {-2, 1, 0}), Rgb("#1FA77C"), 12));
  // The floor as drawn is the reference for the two missing boxes: comparing with it allows a
  // tolerance of 2, whatever the lighting does to white.
  const glm::ivec3 floor = Seen(image, {0, 0, -3});
  EXPECT_TRUE(ColorNear(floor, Rgb("#FFFFFF"), 12));
  EXPECT_TRUE(ColorNear(Seen(image, {0, 1, 0}), floor, 2));
  EXPECT_TRUE(ColorNear(Seen(image, {2, 1, 0}), floor, 2));
  // The edge box spans x from -4.1 to -3.1 and the view ends at -3.33, so -3.2 lies on the visible
  // strip.
  EXPECT_TRUE(ColorNear(Seen(image, {-3.2f, 1, 4}), Rgb("#F6D63A"), 12));
  EXPECT_EQ(m_Renderer->LastStats().objects, 3) << "only the floor, the shown box and the edge box";
}

TEST_P(RenderWindow, TransparentObjectsBlendBackToFront) {
  TopCamera();
  Add("Floor", MeshShape::Plane, {0, 0, 0}, {20, 0, 20}, "#FFFFFF").SetCastShadows(false);
  // Added nearest first: the renderer must still draw the far pane first.
  for (auto [name, height, color] :
       {std::tuple{"Near", 2.0f, "#FF0000"}, std::tuple{"Far", 1.0f, "#00FF00"}}) {
    MeshRenderer& pane = Add(name, MeshShape::Plane, {0, height, 0}, {4, 0, 4}, color);
    Material material = pane.GetMaterial();
    material.baseColor.w = 0.5f;
    material.transparent = true;
    pane.SetMaterial(material);
    pane.SetCastShadows(false);
  }
  const Image image = Draw();
  // The panes reach 2 units from the centre, so z = -4 shows bare floor.
  const glm::ivec3 white = Seen(image, {0, 0, -4});
  const glm::ivec3 blended = Seen(image, {0.3f, 2, 0.3f});
  // Near red over (far green over white): half red, a quarter green, a quarter white.
  const glm::ivec3 expected =
      glm::ivec3(0.5f * 255 + 0.25f * white.x, 0.25f * 255 + 0.25f * white.y, 0.25f * white.z);
  // With a pure white floor the expected colour is about (191, 127, 63). Drawn in the order they
  // were added, the panes would give about (127, 191, 63), far outside the tolerance.
  EXPECT_TRUE(ColorNear(blended, expected, 16));
}

TEST_P(RenderWindow, ShadowsFallOnlyOnSurfacesThatReceiveThem) {
  // Checked first, so that a context without stencil bits fails here with a clear cause and not
  // later as a wrong pixel.
  ASSERT_GT(m_Backend->StencilBits(), 0);
  TopCamera();
  // The two planes meet at x = 0, each with an equal box on it, so that only the receive setting
  // differs between the halves.
  Add("Receiving", MeshShape::Plane, {-2.5f, 0, 0}, {5, 0, 20}, "#FFFFFF").SetCastShadows(false);
  MeshRenderer& plain = Add("Plain", MeshShape::Plane, {2.5f, 0, 0}, {5, 0, 20}, "#FFFFFF");
  plain.SetCastShadows(false);
  plain.SetReceiveShadows(false);
  Add("Left", MeshShape::RoundedBox, {-1.5f, 0.5f, 0}, {1, 1, 1}, "#2C6FC0");
  Add("Right", MeshShape::RoundedBox, {1.5f, 0.5f, 0}, {1, 1, 1}, "#2C6FC0");
  const Image image = Draw();
  EXPECT_GT(m_Renderer->LastStats().shadows, 0);
  // The shadow slides to the lower right of each box (away from the top-left light).
  const Vec3 beside(0.62f, 0.0f, -0.45f);
  const glm::ivec3 openFloor = Seen(image, {-3.0f, 0, 3});
  EXPECT_LT(Brightness(Seen(image, Vec3(-1.5f, 0, 0) + beside)) + 40, Brightness(openFloor));
  // The floor beside the right box must match open floor of the same plane, which rules out even a
  // faint shadow.
  EXPECT_TRUE(ColorNear(Seen(image, Vec3(1.5f, 0, 0) + beside), Seen(image, {3.0f, 0, 3}), 2));
}

TEST_P(RenderWindow, ObjectsThatAppearAfterFramesOfAnEmptySceneAreDrawnWithTheirShadows) {
  TopCamera();
  // Frames with nothing in view, as a start on a canvas-only screen has.
  for (int frame = 0; frame < 2; ++frame) {
    const Image empty = Draw();
    // Black is the camera's background colour, so the frame was cleared although nothing was
    // drawn.
    EXPECT_TRUE(ColorNear(Seen(empty, {0, 0, 0}), {0, 0, 0}, 2));
    EXPECT_EQ(m_Renderer->LastStats().drawCalls, 0);
  }
  // Added to the same world and renderer that drew the empty frames, so anything kept from those
  // frames would show up in the checks below.
  Add("Floor", MeshShape::Plane, {0, 0, 0}, {20, 0, 20}, "#FFFFFF").SetCastShadows(false);
  Add("Box", MeshShape::RoundedBox, {0, 0.5f, 0}, {1, 1, 1}, "#2C6FC0");
  const Image image = Draw();
  EXPECT_TRUE(ColorNear(Seen(image, {0, 1, 0}), Rgb("#2C6FC0"), 40));
  EXPECT_TRUE(ColorNear(Seen(image, {-3.0f, 0, 3}), Rgb("#FFFFFF"), 12));
  EXPECT_GT(m_Renderer->LastStats().shadows, 0);
}

TEST_P(RenderWindow, CanvasQuadsUseBottomLeftPixelsAndShowTexturesUpright) {
  m_Renderer->SetClearColor({0, 0, 0, 1});
  m_Renderer->RenderWorld(m_World, m_Screen);  // no camera: clears only
  Image checker(2, 2);
  // Image rows count from the top while canvas positions count from the bottom, so an upside-down
  // upload would swap red with blue in the checks below.
  checker.Set(0, 0, {255, 0, 0, 255});  // top-left red
  checker.Set(1, 0, {0, 255, 0, 255});
  checker.Set(0, 1, {0, 0, 255, 255});
  checker.Set(1, 1, {255, 255, 255, 255});
  auto texture = m_Renderer->CreateTexture(checker, false);
  ASSERT_NE(texture, nullptr);
  Batch2D& canvas = m_Renderer->Canvas();
  // The canvas is given the screen's size in pixels, which makes one canvas unit one pixel.
  canvas.Begin(Vec2(m_Screen.Width(), m_Screen.Height()));
  canvas.DrawQuad({10, 20, 30, 40}, nullptr, {}, {1, 1, 0, 1});
  canvas.DrawQuad({100, 100, 40, 40}, texture.get(), {}, {1, 1, 1, 1});
  canvas.DrawQuad({10, 200, 40, 40}, nullptr, {}, {1, 1, 1, 0.5f});
  canvas.End();
  const Image image = m_Renderer->ReadPixels();
  // The yellow quad covers x 10 to 40 and y 20 to 60: this is its middle, and the next two points
  // lie just left of it and just above it.
  EXPECT_TRUE(ColorNear(PixelAt(image, {25, 40}), {255, 255, 0}, 1));
  EXPECT_TRUE(ColorNear(PixelAt(image, {5, 40}), {0, 0, 0}, 1));
  EXPECT_TRUE(ColorNear(PixelAt(image, {25, 62}), {0, 0, 0}, 1));
  // Stretched to 40 x 40, each texel covers 20 x 20 pixels. The points checked are texel centres,
  // away from the borders between colours.
  EXPECT_TRUE(ColorNear(PixelAt(image, {110, 130}), {255, 0, 0}, 1)) << "top-left of the texture";
  EXPECT_TRUE(ColorNear(PixelAt(image, {130, 130}), {0, 255, 0}, 1));
  EXPECT_TRUE(ColorNear(PixelAt(image, {110, 110}), {0, 0, 255}, 1));
  // Half-transparent white over black: 0.5 * 255 is about 128.
  EXPECT_TRUE(ColorNear(PixelAt(image, {30, 220}), {128, 128, 128}, 2)) << "alpha blending";
}

TEST_P(RenderWindow, TextIsDrawnFromTheBaselineWithinItsMeasuredWidth) {
  auto font = m_Renderer->LoadFont(kFontPath, 48.0f);
  ASSERT_NE(font, nullptr) << "fonts-quicksand is needed";
  m_Renderer->SetClearColor({0, 0, 0, 1});
  m_Renderer->RenderWorld(m_World, m_Screen);
  Batch2D& canvas = m_Renderer->Canvas();
  const Vec2 baseline(20, 100);
  const float size = 40.0f;
  // Loaded at 48 but measured and drawn at 40, so the width has to be scaled in the same way as
  // the glyphs.
  const float width = font->Atlas().MeasureWidth("Hello", size);
  canvas.Begin(Vec2(m_Screen.Width(), m_Screen.Height()));
  canvas.DrawText(*font, "Hello", baseline, size, {1, 1, 1, 1});
  canvas.End();
  const Image image = m_Renderer->ReadPixels();
  int inside = 0, outside = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Faint pixels, such as the soft edges of letters, count neither as inside nor as outside.
      if (Brightness(PixelAt(image, Vec2(x, y))) < 300) continue;
      // With the baseline at y = 100 and size 40 the box runs from y 88 to 140, and 2 pixels past
      // the measured width on either side.
      const bool inBox = x >= baseline.x - 2 && x <= baseline.x + width + 2 &&
                         y >= baseline.y - size * 0.3f && y <= baseline.y + size;
      (inBox ? inside : outside) += 1;
    }
  }
  EXPECT_GT(inside, 200);
  EXPECT_EQ(outside, 0);
  // Letters stand on the baseline: ink just above it, none well below ("Hello" has no descender).
  int belowBaseline = 0;
  // Canvas y grows upwards, so the row at 94 is 6 pixels under the baseline.
  for (int x = 0; x < image.width; ++x)
    belowBaseline += Brightness(PixelAt(image, Vec2(x, baseline.y - 6))) > 300;
  EXPECT_EQ(belowBaseline, 0);
}

TEST_P(RenderWindow, ScreenshotFileHoldsTheDrawnPixels) {
  TopCamera();
  Add("Ball", MeshShape::Sphere, {0, 1, 0}, {3, 3, 3}, "#F39A1E");
  const Image drawn = Draw();
  test_support::TempDir dir;
  const auto path = (dir.Path() / "shot.png").string();
  // Nothing is drawn between Draw and this call, so file and image come from the same frame.
  ASSERT_TRUE(m_Renderer->SaveScreenshot(path));
  const auto saved = ReadPng(path);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->width, drawn.width);
  EXPECT_EQ(saved->height, drawn.height);
  // Compared inside EXPECT_TRUE so that a mismatch does not print the whole pixel buffer.
  EXPECT_TRUE(saved->rgba == drawn.rgba);
  // A path that can not be written is reported through the result.
  EXPECT_FALSE(m_Renderer->SaveScreenshot("/nonexistent-dir/shot.png"));
}

TEST_P(RenderWindow, WithoutACameraOnlyTheClearColourIsDrawnAndThatIsWarnedOnce) {
  // In place before the first frame, because the one warning may come with it.
  CapturingLogSink log;
  Add("Box", MeshShape::RoundedBox, {0, 0, 0}, {1, 1, 1}, "#FFFFFF");
  m_Renderer->SetClearColor({0, 0, 1, 1});
  // A second frame follows, which must not add another warning.
  Draw();
  const Image image = Draw();
  EXPECT_TRUE(ColorNear(PixelAt(image, {100, 150}), {0, 0, 255}, 1));
  EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
}

// Runs every RenderWindow test twice: true asks for GL ES, false for the core context.
INSTANTIATE_TEST_SUITE_P(Contexts, RenderWindow, ::testing::Values(true, false), ContextName);
