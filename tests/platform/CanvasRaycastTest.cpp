/*
 * Checks how canvas graphics are ordered for drawing, hit by touches, faded by groups and clipped
 * by masks. Each test builds a small world of canvases and images, then asks two linked questions
 * of it: CollectCanvasGraphics gives the draw list from bottom to top, and RaycastGraphics turns
 * that list into hits with the topmost first. TopAt joins the two steps, so a hit test also
 * depends on the collected order. The list is collected again on each TopAt call, which is why a
 * test can change the hierarchy and probe the same point again.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/canvas/CanvasGraphics.h"
#include "platform/canvas/CanvasGroup.h"

using namespace platform;
using namespace ui_test;

namespace {

constexpr Vec2 kScreen{1080, 1920};
constexpr Vec2 kCentre{540, 960};

// Hits come topmost first, so the front one is what a touch would reach. An empty result becomes
// nullptr, which lets a test compare a miss and a hit in the same way.
GameObject* TopAt(const World& world, Vec2 point) {
  const auto hits = RaycastGraphics(CollectCanvasGraphics(world), point);
  return hits.empty() ? nullptr : hits.front().object;
}

/// A nested canvas (a form) that fills its parent, with a raycaster.
GameObject& AddForm(GameObject& parent, const std::string& name, bool overrideSorting = false,
                    int order = 0) {
  // With overrideSorting left false, the given order is stored but has no effect on sorting; the
  // form then takes its order from the canvas above it.
  GameObject& form = AddStretched(parent, name);
  auto& canvas = form.AddComponent<Canvas>();
  canvas.SetOverrideSorting(overrideSorting);
  canvas.SetSortingOrder(order);
  form.AddComponent<GraphicRaycaster>();
  return form;
}

}  // namespace

TEST(CanvasSorting, HigherSortingOrderIsOnTopWhateverTheHierarchyOrder) {
  World world;
  // The high canvas is made first on purpose: if creation order decided, the low one would cover
  // it and the test would fail.
  GameObject& high = MakeRootCanvas(world, "High", kScreen, 5);
  GameObject& low = MakeRootCanvas(world, "Low", kScreen, 0);
  GameObject& highImage = AddStretched(high, "HighImage");
  AddImage(highImage);
  AddImage(AddStretched(low, "LowImage"));

  EXPECT_EQ(TopAt(world, kCentre), &highImage);
  const auto drawList = CollectCanvasGraphics(world);
  ASSERT_EQ(drawList.size(), 2u);
  // The draw list runs in ascending order, the reverse of the raycast hits, so order 0 is at the
  // front and the topmost graphic at the back.
  EXPECT_EQ(drawList.front().sortingOrder, 0);
  EXPECT_EQ(&drawList.back().graphic->GetGameObject(), &highImage);
}

TEST(CanvasSorting, NestedCanvasesInheritTheOrderUnlessTheyOverrideIt) {
  World world;
  GameObject& root = MakeRootCanvas(world, "Root", kScreen, 3);
  GameObject& inherit = AddForm(root, "Inherit");
  GameObject& below = AddForm(root, "Below", true, 1);
  GameObject& above = AddForm(root, "Above", true, 7);
  EXPECT_EQ(inherit.GetComponent<Canvas>()->EffectiveSortingOrder(), 3);
  EXPECT_EQ(below.GetComponent<Canvas>()->EffectiveSortingOrder(), 1);
  EXPECT_EQ(above.GetComponent<Canvas>()->EffectiveSortingOrder(), 7);
  // Deep does not override, so it takes 7 from the canvas above it, which does, and not 3 from the
  // root. Its own stored order stays 0.
  GameObject& deep = AddForm(above, "Deep");
  EXPECT_EQ(deep.GetComponent<Canvas>()->EffectiveSortingOrder(), 7);
  EXPECT_EQ(deep.GetComponent<Canvas>()->SortingOrder(), 0);

  // "Below" comes after "Inherit" in the hierarchy but sorts under it.
  GameObject& inheritImage = AddStretched(inherit, "Image");
  AddImage(inheritImage);
  AddImage(AddStretched(below, "Image"));
  EXPECT_EQ(TopAt(world, kCentre), &inheritImage);
  GameObject& aboveImage = AddBox(above, "Image", {0, 0}, {100, 100});
  AddImage(aboveImage);
  EXPECT_EQ(TopAt(world, kCentre), &aboveImage);
  // The image in "Above" is 100 wide and centred on x 540, so it covers 490 to 590. The point at x
  // 740 misses it and falls through to order 3.
  EXPECT_EQ(TopAt(world, kCentre + Vec2(200, 0)), &inheritImage);
}

TEST(CanvasSorting, WithinOneOrderTheLaterSiblingAndTheChildAreOnTop) {
  World world;
  GameObject& root = MakeRootCanvas(world, "Root", kScreen);
  GameObject& first = AddStretched(root, "First");
  AddImage(first);
  // Second spans x 340 to 740 and Child spans 740 to 940, so the centre meets Second over First,
  // and x 840 meets Child over its parent.
  GameObject& second = AddBox(root, "Second", {0, 0}, {400, 400});
  AddImage(second);
  GameObject& child = AddBox(first, "Child", {300, 0}, {200, 200});
  AddImage(child);

  EXPECT_EQ(TopAt(world, kCentre), &second);
  EXPECT_EQ(TopAt(world, kCentre + Vec2(300, 0)), &child);
  EXPECT_EQ(TopAt(world, {10, 10}), &first);
  // Index 0 puts Second ahead of First among the siblings, so First is now drawn later and covers
  // it at the centre, though neither has moved.
  second.GetTransform().SetSiblingIndex(0);
  EXPECT_EQ(TopAt(world, kCentre), &first);
}

TEST(GraphicRaycast, SkipsWhatCannotTakeTouchesAndLetsItThrough) {
  World world;
  GameObject& root = MakeRootCanvas(world, "Root", kScreen);
  GameObject& button = AddBox(root, "Button", {0, 0}, {300, 120});
  AddImage(button);
  GameObject& overlay = AddForm(root, "Overlay", true, 100);
  GameObject& blocker = AddStretched(overlay, "Blocker");
  UiImage& blockerImage = AddImage(blocker);
  blockerImage.SetColor({1, 1, 1, 0});  // invisible, still blocks

  EXPECT_EQ(TopAt(world, kCentre), &blocker);

  // Each case removes the blocker from hit testing in one way and then restores it. The undo step
  // matters because the cases share one world: a change left behind would let the next case pass
  // for the wrong reason.
  struct Case {
    const char* name;
    std::function<void()> apply, undo;
  };
  // The group is added with its default settings, and the later checks with the changes undone
  // show that a group as such does not stop the blocker from taking touches.
  auto& group = overlay.AddComponent<CanvasGroup>();
  const Case cases[] = {
      {"not a raycast target", [&] { blockerImage.SetRaycastTarget(false); },
       [&] { blockerImage.SetRaycastTarget(true); }},
      {"group lets touches through", [&] { group.SetBlocksRaycasts(false); },
       [&] { group.SetBlocksRaycasts(true); }},
      {"graphic disabled", [&] { blockerImage.SetEnabled(false); },
       [&] { blockerImage.SetEnabled(true); }},
      {"object inactive", [&] { blocker.SetActive(false); }, [&] { blocker.SetActive(true); }},
      {"canvas without a raycaster",
       [&] { overlay.GetComponent<GraphicRaycaster>()->SetEnabled(false); },
       [&] { overlay.GetComponent<GraphicRaycaster>()->SetEnabled(true); }},
      {"form scaled to nothing", [&] { overlay.GetTransform().SetLocalScale(Vec3(0.0f)); },
       [&] { overlay.GetTransform().SetLocalScale(Vec3(1.0f)); }},
  };
  for (const Case& c : cases) {
    c.apply();
    // The button lies under the overlay at order 0, so reaching it proves that the touch passed
    // through and was not just swallowed.
    EXPECT_EQ(TopAt(world, kCentre), &button) << c.name;
    c.undo();
    EXPECT_EQ(TopAt(world, kCentre), &blocker) << c.name << " (undone)";
  }
  // Outside every graphic nothing is hit once the blocker is gone.
  blocker.SetActive(false);
  // The button covers x 390 to 690 and y 900 to 1020, so the corner point misses it.
  EXPECT_EQ(TopAt(world, {5, 5}), nullptr);
}

TEST(CanvasGroup, AlphaMultipliesThroughParentsUnlessAGroupIgnoresThem) {
  World world;
  GameObject& root = MakeRootCanvas(world, "Root", kScreen);
  GameObject& form = AddStretched(root, "Form");
  form.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  GameObject& panel = AddStretched(form, "Panel");
  auto& panelGroup = panel.AddComponent<CanvasGroup>();
  panelGroup.SetAlpha(0.4f);
  GameObject& icon = AddBox(panel, "Icon", {0, 0}, {10, 10});
  UiImage& image = AddImage(icon);
  image.SetColor({1, 0, 0, 0.5f});

  // The group alphas multiply to 0.5 * 0.4 = 0.2. The image's own colour alpha is not part of this
  // value; it comes in only with DrawColor, giving 0.2 * 0.5 = 0.1.
  EXPECT_NEAR(image.EffectiveAlpha(), 0.2f, 1e-6f);
  EXPECT_NEAR(image.DrawColor().w, 0.1f, 1e-6f);
  ASSERT_EQ(CollectCanvasGraphics(world).size(), 1u);
  // The draw entry carries the group product, 0.2, and not the 0.1 that includes the image colour.
  EXPECT_NEAR(CollectCanvasGraphics(world).front().alpha, 0.2f, 1e-6f);

  panelGroup.SetIgnoreParentGroups(true);
  // Ignoring the parents drops the form's 0.5 from the product and leaves the panel's own 0.4.
  EXPECT_NEAR(image.EffectiveAlpha(), 0.4f, 1e-6f);
  // Alpha is limited to 1 when set, so an oversized value can not brighten what lies below the
  // group.
  panelGroup.SetAlpha(3.0f);
  EXPECT_EQ(panelGroup.Alpha(), 1.0f);
}

TEST(RectMask2D, ClipsTouchesToTheViewport) {
  World world;
  GameObject& root = MakeRootCanvas(world, "Root", kScreen);
  GameObject& viewport = AddBox(root, "Viewport", {0, 0}, {600, 600});
  viewport.AddComponent<RectMask2D>();
  GameObject& inside = AddBox(viewport, "Inside", {0, 0}, {100, 100});
  AddImage(inside);
  // Spilling is centred 300 above the viewport's centre, right on its top edge at y 1260. It spans
  // y 1160 to 1360, half inside and half out.
  GameObject& spilling = AddBox(viewport, "Spilling", {0, 300}, {100, 200});
  AddImage(spilling);

  EXPECT_EQ(TopAt(world, kCentre), &inside);
  EXPECT_EQ(TopAt(world, kCentre + Vec2(0, 250)), &spilling);  // the part inside the viewport
  EXPECT_EQ(TopAt(world, kCentre + Vec2(0, 350)), nullptr);    // the part outside it
  const auto drawList = CollectCanvasGraphics(world);
  ASSERT_EQ(drawList.size(), 2u);
  // Spilling is the later sibling, so it is the last entry. Its clip rectangle is the viewport in
  // screen units, as x, y, width and height: 540 - 300 = 240 and 960 - 300 = 660.
  EXPECT_TRUE(drawList.back().clipped);
  ExpectRectNear(drawList.back().clipRect, {240, 660, 600, 600});
}

TEST(CanvasDrawList, EntriesCarryScreenCornersAndThePixelScale) {
  World world;
  GameObject& root = MakeRootCanvas(world, "Root", {720, 1280});
  GameObject& content = AddBox(root, "Content", {0, 0}, {600, 300});
  content.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  AddImage(AddStretched(content, "Panel"));
  const auto drawList = CollectCanvasGraphics(world);
  ASSERT_EQ(drawList.size(), 1u);
  const auto& entry = drawList.front();
  // The 720 wide screen shrinks the 1080 wide layout by 2/3, and the content's own 0.5 brings that
  // to 1/3. The 600 by 300 panel is therefore 200 by 100 pixels around (360, 640), with corners at
  // (260, 590) and (460, 690).
  const float s = 720.0f / 1080.0f * 0.5f;
  EXPECT_NEAR(entry.PixelScale().x, s, 1e-5f);
  EXPECT_NEAR(entry.PixelScale().y, s, 1e-5f);
  EXPECT_NEAR(entry.corners[0].x, 360 - 300 * s, 0.01f);  // bottom-left
  EXPECT_NEAR(entry.corners[0].y, 640 - 150 * s, 0.01f);
  EXPECT_NEAR(entry.corners[2].x, 360 + 300 * s, 0.01f);  // top-right
  EXPECT_NEAR(entry.corners[2].y, 640 + 150 * s, 0.01f);
  // The local rectangle stays in unscaled layout units around the centre; the scale shows up only
  // in the corners and in PixelScale.
  ExpectRectNear(entry.localRect, {-300, -150, 600, 300});
}
