/*
 * Checks canvas layout from the scale factor of a screen, through anchors, pivots and nested
 * scales, to columns and scrolling. Rectangles are given in canvas units with the origin at the
 * bottom left and compared as screen pixels. Plain rectangles resolve when they are asked for,
 * while fitters, layout groups and the scroll clamp act in UpdateCanvasLayout, so those tests run
 * a pass before they measure. The scrolling tests share one fixture, a column of nodes taller than
 * its viewport, whose height follows from its constants.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "UiTestSupport.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Layout.h"
#include "platform/canvas/SafeArea.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/Log.h"

using namespace platform;
using namespace ui_test;

namespace {

// The scale follows the width: 720 / 1080 is two thirds, and 1280 divided by that gives back 1920
// units. At 1080 pixels wide the scale is 1, so a taller phone simply has more units of height.
struct ScreenCase {
  const char* name;
  Vec2 screen;
  float scale;  // expected canvas scale factor
  Vec2 canvas;  // expected canvas size in units
};

// Portrait phones from 9:16 to 9:21, and a small 9:16 window.
const ScreenCase kScreens[] = {
    {"reference 1080x1920", {1080, 1920}, 1.0f, {1080, 1920}},
    {"tall 1080x2340", {1080, 2340}, 1.0f, {1080, 2340}},
    {"9:21 1080x2520", {1080, 2520}, 1.0f, {1080, 2520}},
    {"small 9:16 720x1280", {720, 1280}, 720.0f / 1080.0f, {1080, 1920}},
};

// The size is the span between the anchors plus sizeDelta. The pivot sits at the anchor point
// moved by anchoredPosition, and the rectangle extends from there by its pivot fractions. The
// expectation is a function because the canvas height differs between screens.
struct RectCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  /// The expected rectangle in canvas units (origin bottom-left) for a canvas size.
  std::function<CanvasRect(Vec2)> expected;
};

// For the last entry on a 1080x1920 canvas, the pivot is at x = 1080 - 20 = 1060 and y = 960 + 10
// = 970. The left edge is a full width away, at 900, and the bottom a quarter of the height below,
// at 950.
const RectCase kRects[] = {
    {"centred box",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     [](Vec2 c) {
       return CanvasRect{c.x / 2 - 100, c.y / 2 - 50, 200, 100};
     }},
    {"top-left corner with top-left pivot",
     {0, 1},
     {0, 1},
     {0, 1},
     {40, -60},
     {300, 120},
     [](Vec2 c) {
       return CanvasRect{40, c.y - 60 - 120, 300, 120};
     }},
    {"stretched with insets",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-100, -200},
     [](Vec2 c) {
       return CanvasRect{50, 100, c.x - 100, c.y - 200};
     }},
    {"bottom band with bottom pivot",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 30},
     {0, 150},
     [](Vec2 c) {
       return CanvasRect{0, 30, c.x, 150};
     }},
    {"right edge, off-centre pivot",
     {1, 0.5f},
     {1, 0.5f},
     {1, 0.25f},
     {-20, 10},
     {160, 80},
     [](Vec2 c) {
       return CanvasRect{c.x - 20 - 160, c.y / 2 + 10 - 20, 160, 80};
     }},
};

}  // namespace

// Runs each rectangle on each screen. The children pile up under one root, but they do not
// influence each other because the root has no layout group.
TEST(RectTransform, ResolvesAnchorsAndPivotsOnPortraitScreensFrom9By16To9By21) {
  for (const ScreenCase& screen : kScreens) {
    World world;
    GameObject& root = MakeRootCanvas(world, "Canvas", screen.screen);
    const auto& canvas = *root.GetComponent<Canvas>();
    EXPECT_NEAR(canvas.ScaleFactor(), screen.scale, 1e-5f) << screen.name;
    // The root canvas covers the whole screen in pixels whatever its scale.
    ExpectRectNear(root.GetComponent<RectTransform>()->ScreenBounds(),
                   {0, 0, screen.screen.x, screen.screen.y});
    for (const RectCase& rc : kRects) {
      SCOPED_TRACE(std::string(screen.name) + " / " + rc.name);
      GameObject& child = AddRect(root, rc.name, rc.anchorMin, rc.anchorMax, rc.pivot,
                                  rc.anchoredPosition, rc.sizeDelta);
      // Expected units become pixels through the scale. On the 720x1280 screen the centred box at
      // 440, 910 with size 200x100 lands at about 293.3, 606.7 with size 133.3x66.7.
      const CanvasRect units = rc.expected(screen.canvas);
      ExpectRectNear(child.GetComponent<RectTransform>()->ScreenBounds(),
                     {units.x * screen.scale, units.y * screen.scale, units.width * screen.scale,
                      units.height * screen.scale});
      // The own rectangle is in units, unscaled, with the pivot as its origin. A pivot at the
      // right edge of a 160 unit box therefore gives x = -160.
      const CanvasRect own = child.GetComponent<RectTransform>()->Rect();
      EXPECT_NEAR(own.width, units.width, 0.01f);
      EXPECT_NEAR(own.x, -rc.pivot.x * units.width, 0.01f);
    }
  }
}

// The content box spans 240 to 840 across and 760 to 1160 up. The label is stretched to its width
// less 40, and its top hangs 20 below the content's top.
TEST(RectTransform, NestedRectanglesFollowTheirParentsScaleAboutThePivot) {
  World world;
  GameObject& root = MakeRootCanvas(world, "Canvas", {1080, 1920});
  GameObject& form = AddStretched(root, "Form");
  GameObject& content = AddBox(form, "Content", {0, 0}, {600, 400});
  GameObject& label = AddRect(content, "Label", {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-40, 100});

  ExpectRectNear(label.GetComponent<RectTransform>()->ScreenBounds(),
                 {240 + 20, 960 + 200 - 20 - 100, 560, 100});
  // Halving the scale shrinks the content about its centre pivot to 300x200, with its top at 1060.
  // The label's inset, offset and size halve with it: left 390 + 10, bottom 1060 - 10 - 50, size
  // 280x50.
  content.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRectNear(content.GetComponent<RectTransform>()->ScreenBounds(),
                 {540 - 150, 960 - 100, 300, 200});
  ExpectRectNear(label.GetComponent<RectTransform>()->ScreenBounds(),
                 {390 + 10, 1060 - 10 - 50, 280, 50});
  EXPECT_NEAR(label.GetComponent<RectTransform>()->ScreenCenter().x, 540.0f, 0.01f);
}

// With stretched anchors, sizeDelta is the difference from the parent's size and not the size
// itself, so the setter has to work out that difference.
TEST(RectTransform, SetSizeWithCurrentAnchorsKeepsTheAnchorsAndGivesTheSize) {
  World world;
  GameObject& root = MakeRootCanvas(world, "Canvas", {1080, 2340});
  GameObject& track = AddBox(root, "Track", {0, 0}, {80, 1200});
  // A progress bar stretched along its track's height, growing up from the bottom.
  GameObject& bar = AddRect(track, "Progress", {0, 0}, {1, 1}, {0.5f, 0}, {0, 0}, {0, 0});
  auto& rect = *bar.GetComponent<RectTransform>();

  const int current = 10;
  const float h = rect.ParentRect().height;
  // The height comes to 0.2 * 1200 - 0.2 * 200 = 200 of the track's 1200, which makes sizeDelta
  // 200 - 1200 = -1000. The pivot at the bottom keeps the lower edge at 570 while the bar grows.
  rect.SetSizeWithCurrentAnchors(RectAxis::Vertical,
                                 current / 50.0f * h + current / 50.0f * -200.0f);
  EXPECT_NEAR(rect.Rect().height, 200.0f, 0.01f);
  EXPECT_EQ(rect.AnchorMin(), Vec2(0, 0));
  EXPECT_EQ(rect.AnchorMax(), Vec2(1, 1));
  EXPECT_NEAR(rect.SizeDelta().y, -1000.0f, 0.01f);
  ExpectRectNear(rect.ScreenBounds(), {500, 1170 - 600, 80, 200});

  rect.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 40);
  EXPECT_NEAR(rect.Rect().width, 40.0f, 0.01f);
}

// Match 0, the default, uses only the width ratio and match 1 only the height ratio.
TEST(CanvasScaler, MatchesWidthHeightOrABlendInLogSpace) {
  CanvasScaler scaler;
  EXPECT_NEAR(scaler.ScaleFactorFor({1080, 2340}), 1.0f, 1e-5f);
  scaler.SetMatchWidthOrHeight(1.0f);
  EXPECT_NEAR(scaler.ScaleFactorFor({1080, 2340}), 2340.0f / 1920.0f, 1e-5f);
  // The width ratio is 2 and the height ratio 0.5. Their logarithms cancel to a scale of 1, where
  // a plain average would give 1.25.
  scaler.SetMatchWidthOrHeight(0.5f);
  EXPECT_NEAR(scaler.ScaleFactorFor({2160, 960}), 1.0f, 1e-5f);
  scaler.SetUiScaleMode(CanvasScaleMode::ConstantPixelSize);
  scaler.SetConstantScaleFactor(2.0f);
  EXPECT_NEAR(scaler.ScaleFactorFor({1080, 2340}), 2.0f, 1e-5f);
  scaler.SetUiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
  // A screen without size has no usable ratio, and its logarithm would not be finite, so the scale
  // falls back to 1.
  EXPECT_NEAR(scaler.ScaleFactorFor({0, 0}), 1.0f, 1e-5f);
}

// The canvas is made with a dummy size of 1x1; the tick must replace it by the engine's screen
// before positions are written. The scale is then two thirds, so the pivot at 300, 600 units
// appears at 200, 400 pixels in the transform.
TEST(CanvasLayout, TransformsMirrorTheRectanglesInScreenPixels) {
  UiEngine ui(720, 1280);
  GameObject& root = MakeRootCanvas(ui.GetWorld(), "Canvas", {1, 1});
  GameObject& box = AddRect(root, "Box", {0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 600}, {100, 100});
  ui.Tick();
  EXPECT_EQ(root.GetComponent<Canvas>()->ScreenSize(), Vec2(720, 1280));
  const Vec3 position = box.GetTransform().Position();
  EXPECT_NEAR(position.x, 200.0f, 0.01f);
  EXPECT_NEAR(position.y, 400.0f, 0.01f);
}

// Anchors are fractions of the display, so they hold for any canvas scale.
TEST(SafeArea, AnchorsAreTheSafeAreaAsFractionsOfTheDisplay) {
  const auto whole = ComputeSafeAreaAnchors(ScreenRect{0, 0, 1080, 2340}, {1080, 2340});
  EXPECT_EQ(whole.anchorMin, Vec2(0, 0));
  EXPECT_EQ(whole.anchorMax, Vec2(1, 1));

  Screen screen;
  screen.SetSize(1080, 2340);
  // The area starts 102 pixels up and is 2106 high, which leaves 132 pixels free at the top. The
  // upper anchor is thus 2208 / 2340 and the full width stays in use.
  screen.SetSafeArea({0, 102, 1080, 2340 - 102 - 132});
  const auto notched = ComputeSafeAreaAnchors(screen);
  EXPECT_NEAR(notched.anchorMin.y, 102.0f / 2340.0f, 1e-6f);
  EXPECT_NEAR(notched.anchorMax.y, (2340.0f - 132.0f) / 2340.0f, 1e-6f);
  EXPECT_EQ(notched.anchorMax.x, 1.0f);

  // A display without size would mean a division by zero; the whole canvas is used instead.
  const auto degenerate = ComputeSafeAreaAnchors(ScreenRect{0, 0, 10, 10}, {0, 0});
  EXPECT_EQ(degenerate.anchorMax, Vec2(1, 1));
}

namespace {

/// The menu's level path: a viewport over a top-anchored content column of nodes, the
/// first node at the bottom.
struct LevelPath {
  static constexpr int kNodes = 50;
  static constexpr float kNodeHeight = 120, kSpacing = 30, kPadTop = 100, kPadBottom = 80;

  // Builds the tree from the outside in, since each object needs its parent. The pointers refer to
  // objects and components owned by the world, so a LevelPath must not be used after its world is
  // gone.
  explicit LevelPath(World& world) : root(MakeRootCanvas(world, "Canvas", {1080, 2340})) {
    scrollObject = &AddBox(root, "Scroll", {0, 0}, {1080, 1500});
    viewport = &AddStretched(*scrollObject, "Viewport");
    viewport->AddComponent<RectMask2D>();
    AddImage(*viewport);
    // Anchored and pivoted at the viewport's top, so that a growing height extends downwards and
    // an anchored y of 0 means the tops meet. The height of 300 is only a start value for the
    // fitter to replace.
    content = &AddRect(*viewport, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 300});
    group = &content->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({0, 0, kPadTop, kPadBottom});
    group->SetSpacing(kSpacing);
    group->SetChildAlignment(TextAnchor::UpperCenter);
    // Reversed, so the first child ends up at the bottom of the column while the child order still
    // follows the level numbers.
    group->SetReverseArrangement(true);
    fitter = &content->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(FitMode::PreferredSize);
    for (int i = 0; i < kNodes; ++i)
      AddImage(AddBox(*content, "Node" + std::to_string(i + 1), {0, 0}, {160, kNodeHeight}));
    scroll = &scrollObject->AddComponent<ScrollRect>();
    scroll->SetContent(content->GetComponent<RectTransform>());
    scroll->SetViewport(viewport->GetComponent<RectTransform>());
    // Without inertia nothing but the tests and the clamp moves the content.
    scroll->SetInertia(false);
  }
  // There is one gap fewer than there are nodes: 100 + 80 + 50 * 120 + 49 * 30 = 7650. This holds
  // only while all nodes are active.
  static float ContentHeight() {
    return kPadTop + kPadBottom + kNodes * kNodeHeight + (kNodes - 1) * kSpacing;
  }
  // Levels count from 1 and children from 0. The child is used without a check, so the level must
  // lie between 1 and kNodes.
  RectTransform& Node(int level) const {
    return *content->GetTransform()
                .GetChild(level - 1)
                ->GetGameObject()
                .GetComponent<RectTransform>();
  }

  GameObject& root;
  GameObject* scrollObject = nullptr;
  GameObject* viewport = nullptr;
  GameObject* content = nullptr;
  VerticalLayoutGroup* group = nullptr;
  ContentSizeFitter* fitter = nullptr;
  ScrollRect* scroll = nullptr;
};

}  // namespace

TEST(ContentSizeFitter, SizesTheContentToTheColumnOnlyOnceSwitchedOn) {
  World world;
  LevelPath path(world);
  // Has to be switched off before the first layout pass, which would otherwise already replace the
  // height of 300.
  path.fitter->SetEnabled(false);
  UpdateCanvasLayout(world);
  EXPECT_NEAR(path.content->GetComponent<RectTransform>()->Rect().height, 300.0f, 0.01f);

  path.fitter->SetEnabled(true);
  UpdateCanvasLayout(world);
  EXPECT_NEAR(path.content->GetComponent<RectTransform>()->Rect().height,
              LevelPath::ContentHeight(), 0.01f);
  // Across the column the preferred size is the width of a node, not the sum, and the side padding
  // is zero.
  EXPECT_NEAR(path.group->PreferredSize(RectAxis::Horizontal), 160.0f, 0.01f);
}

TEST(VerticalLayoutGroup, StacksTheFirstNodeAtTheBottomWithPaddingAndSpacing) {
  World world;
  LevelPath path(world);
  // The offsets repeat every four children, counted in child order from the bottom node. Node 2
  // moves to 540 + 200 and node 4 to 540 - 200, and node 5 starts the pattern again at 540.
  path.group->SetHorizontalOffsets({0, 200, 0, -200});
  UpdateCanvasLayout(world);
  const CanvasRect content = path.content->GetComponent<RectTransform>()->ScreenBounds();
  const CanvasRect first = path.Node(1).ScreenBounds();
  const CanvasRect second = path.Node(2).ScreenBounds();
  const CanvasRect last = path.Node(50).ScreenBounds();
  EXPECT_NEAR(first.y, content.y + LevelPath::kPadBottom, 0.01f);
  // The step from node to node is a height and a gap, 150 units; at this screen width one unit is
  // one pixel.
  EXPECT_NEAR(second.y, first.y + LevelPath::kNodeHeight + LevelPath::kSpacing, 0.01f);
  EXPECT_NEAR(last.y + last.height, content.y + content.height - LevelPath::kPadTop, 0.01f);
  EXPECT_NEAR(first.Center().x, 540.0f, 0.01f);
  EXPECT_NEAR(second.Center().x, 740.0f, 0.01f);
  EXPECT_NEAR(path.Node(4).ScreenBounds().Center().x, 340.0f, 0.01f);
  EXPECT_NEAR(path.Node(5).ScreenBounds().Center().x, 540.0f, 0.01f);
  EXPECT_NEAR(first.height, LevelPath::kNodeHeight, 0.01f);
}

// The layout runs twice on purpose: a warning repeated on each pass would show up as a second
// message.
TEST(ContentSizeFitter, WithoutALayoutGroupLeavesTheSizeAndSaysSoOnce) {
  CapturingLogSink log;
  World world;
  GameObject& root = MakeRootCanvas(world, "Canvas", {1080, 1920});
  GameObject& panel = AddBox(root, "Panel", {0, 0}, {300, 300});
  panel.AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
  UpdateCanvasLayout(world);
  UpdateCanvasLayout(world);
  EXPECT_NEAR(panel.GetComponent<RectTransform>()->Rect().height, 300.0f, 0.01f);
  EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "'Panel'"));
}

TEST(ScrollRect, NormalisedPositionZeroShowsTheBottomAndOneTheTop) {
  World world;
  LevelPath path(world);
  UpdateCanvasLayout(world);
  const auto& viewport = *path.viewport->GetComponent<RectTransform>();
  const auto& content = *path.content->GetComponent<RectTransform>();
  // The part of the content that does not fit the viewport, 7650 - 1500 = 6150 units, is the whole
  // scrolling distance.
  const float hidden = LevelPath::ContentHeight() - 1500.0f;

  // Laid out from the top, the content starts at the top.
  EXPECT_NEAR(path.scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
  // At 0 the lower edges of content and viewport meet, which brings node 1 into view. At 1 the
  // upper edges meet and node 50 shows.
  path.scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(content.ScreenBounds().y, viewport.ScreenBounds().y, 0.01f);
  EXPECT_TRUE(viewport.ScreenBounds().Contains(path.Node(1).ScreenCenter()));
  path.scroll->SetVerticalNormalizedPosition(1.0f);
  EXPECT_NEAR(content.ScreenBounds().y + content.ScreenBounds().height,
              viewport.ScreenBounds().y + viewport.ScreenBounds().height, 0.01f);
  EXPECT_TRUE(viewport.ScreenBounds().Contains(path.Node(50).ScreenCenter()));

  // The menu's (level − 1) / 50 for level 26.
  path.scroll->SetVerticalNormalizedPosition(25.0f / 50.0f);
  EXPECT_NEAR(path.scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
  // At position p the content's lower edge lies p times the hidden height below the viewport's,
  // here 3075 pixels.
  EXPECT_NEAR(viewport.ScreenBounds().y - content.ScreenBounds().y, 0.5f * hidden, 0.05f);
  UpdateCanvasLayout(world);  // the clamp leaves a position in range alone
  EXPECT_NEAR(path.scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST(ScrollRect, PositionsOutsideZeroToOneAreClamped) {
  World world;
  LevelPath path(world);
  UpdateCanvasLayout(world);
  // NaN needs its own handling: comparisons with it are false, so a simple clamp would pass it on
  // into the content's position.
  for (const auto& [wanted, expected] :
       {std::pair{1.7f, 1.0f}, std::pair{-0.4f, 0.0f}, std::pair{NAN, 0.0f}}) {
    path.scroll->SetVerticalNormalizedPosition(wanted);
    EXPECT_NEAR(path.scroll->VerticalNormalizedPosition(), expected, 1e-4f) << wanted;
  }
  // Content pushed out of range by hand is brought back by the layout pass.
  auto& content = *path.content->GetComponent<RectTransform>();
  // A negative y pulls the content 500 units below the viewport's top and leaves a gap there. The
  // pass moves it back until the tops meet, which reads as position 1.
  content.SetAnchoredPosition({0, -500});
  UpdateCanvasLayout(world);
  EXPECT_NEAR(path.scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST(ScrollRect, ContentShorterThanTheViewportStaysAtItsTop) {
  World world;
  LevelPath path(world);
  // Switches off nodes 50 down to 4. Inactive children take no room in the column, so three nodes
  // remain: 180 + 3 * 120 + 2 * 30 = 600 units in a viewport of 1500.
  for (int i = LevelPath::kNodes; i > 3; --i)
    path.content->GetTransform().GetChild(i - 1)->GetGameObject().SetActive(false);
  UpdateCanvasLayout(world);
  const auto& viewport = *path.viewport->GetComponent<RectTransform>();
  const auto& content = *path.content->GetComponent<RectTransform>();
  // There is no hidden part to scroll through here. Both the request for the bottom and the shift
  // by hand try to move the content from the top, and after the pass neither may show.
  path.scroll->SetVerticalNormalizedPosition(0.0f);
  path.content->GetComponent<RectTransform>()->SetAnchoredPosition({0, -300});
  UpdateCanvasLayout(world);
  EXPECT_NEAR(content.ScreenBounds().y + content.ScreenBounds().height,
              viewport.ScreenBounds().y + viewport.ScreenBounds().height, 0.01f);
  EXPECT_NEAR(content.ScreenBounds().height, 600.0f, 0.01f);
}
