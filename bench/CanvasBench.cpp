// Cost of the canvas per frame on a menu-sized screen: a level path of 50 nodes (node
// image, number text, lock badge) in a scroll view with its column layout, over a
// bar of buttons. A frame's layout pass plus pointer dispatch should stay well under a
// millisecond so that it costs little of a 16 ms frame on a phone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGraphics.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Layout.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/UiEventSystem.h"
#include "platform/canvas/UiImage.h"
#include "platform/canvas/UiText.h"
#include "platform/engine/Engine.h"

using namespace platform;

namespace {

// The size is given relative to the anchors: with anchors {0, 0} and {1, 1} a size of {0, 0} fills
// the parent, while with both anchors on one point it is the plain width and height. Returns the
// new child, so calls can nest.
GameObject& AddRect(GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                    Vec2 pivot, Vec2 position, Vec2 size) {
  GameObject& child = parent.CreateChild(name);
  auto& rect = EnsureRectTransform(child);
  rect.SetAnchorMin(anchorMin);
  rect.SetAnchorMax(anchorMax);
  rect.SetPivot(pivot);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return child;
}

// The click handlers capture `this`, so a scene has to stay where it was built. `ui` is declared
// after `engine` and is therefore destroyed first, while the engine it was built on still exists.
struct MenuScene {
  MenuScene() {
    auto headless = std::make_unique<HeadlessBackend>(1080, 2340);
    // Take the raw pointer before the move below, which leaves `headless` null.
    backend = headless.get();
    engine = std::make_unique<Engine>(std::move(headless));
    ui = std::make_unique<UiEventSystem>(*engine);

    GameObject& root = engine->GetWorld().CreateRoot("UI");
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>();
    GameObject& form = AddRect(root, "MainForm", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    form.AddComponent<Canvas>().SetOverrideSorting(true);
    form.AddComponent<GraphicRaycaster>();
    form.AddComponent<CanvasGroup>();
    // The height of -600 makes the scroll area 600 units shorter than the form, 300 at each end
    // because the pivot is centred. The buttons below span 80 to 240 units from the bottom edge,
    // so they fit in the free strip.
    GameObject& scroll = AddRect(form, "Scroll", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, -600});
    GameObject& viewport =
        AddRect(scroll, "Viewport", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    viewport.AddComponent<RectMask2D>();
    viewport.AddComponent<UiImage>();
    GameObject& content = AddRect(viewport, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto& column = content.AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(40);
    column.SetReverseArrangement(true);
    column.SetChildAlignment(TextAnchor::UpperCenter);
    column.SetHorizontalOffsets({0, 180, 260, 180, 0, -180, -260, -180});
    // The content starts with no height and gets it from the column: 50 nodes of 180 plus 49 gaps
    // of 40 make 10960 units before any padding.
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    for (int i = 1; i <= 50; ++i) {
      GameObject& node = AddRect(content, "Level" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0.5f, 0.5f}, {0, 0}, {180, 180});
      node.AddComponent<UiImage>();
      GameObject& number = AddRect(node, "Number", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
      number.AddComponent<UiText>().SetText(std::to_string(i));
      // The number covers its whole node, so as a raycast target it would compete with the node's
      // image for the pointer.
      number.GetComponent<UiText>()->SetRaycastTarget(false);
      GameObject& lock = AddRect(node, "lock", {1, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {64, 64});
      lock.AddComponent<UiImage>().SetRaycastTarget(false);
    }
    auto& scrollRect = scroll.AddComponent<ScrollRect>();
    scrollRect.SetContent(content.GetComponent<RectTransform>());
    scrollRect.SetViewport(viewport.GetComponent<RectTransform>());
    for (int i = 0; i < 3; ++i) {
      GameObject& button =
          AddRect(form, "Button" + std::to_string(i), {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                  {-350.0f + 350.0f * static_cast<float>(i), 80}, {300, 160});
      button.AddComponent<UiImage>();
      button.AddComponent<Button>().SetClickHandler([this] { ++clicks; });
      AddRect(button, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).AddComponent<UiText>();
    }
    // Run one frame here so that the first layout is not part of a measurement.
    engine->Tick(1.0f / 60.0f);
  }

  HeadlessBackend* backend = nullptr;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<UiEventSystem> ui;
  int clicks = 0;
};

/// One frame of a pointer wandering over the menu: layout, raycast and dispatch.
void BM_MenuFrameWithPointerMoving(benchmark::State& state) {
  MenuScene scene;
  float x = 0.0f;
  for (auto _ : state) {
    // Steps of 7 run up to 1001 and then restart at 0, so with the offset of 40 the pointer stays
    // between 40 and 1041 on the 1080 wide screen.
    x = x > 1000.0f ? 0.0f : x + 7.0f;
    scene.backend->QueuePointerMove({x + 40.0f, 1200.0f});
    scene.engine->Tick(1.0f / 60.0f);
  }
  benchmark::DoNotOptimize(scene.clicks);
}
BENCHMARK(BM_MenuFrameWithPointerMoving)->Unit(benchmark::kMicrosecond);

/// What the renderer asks for each frame: the draw list of every canvas.
void BM_CollectMenuGraphics(benchmark::State& state) {
  MenuScene scene;
  // No tick runs in this loop: the scene stays as the constructor left it, and the time includes
  // building and freeing the list.
  for (auto _ : state) {
    auto entries = CollectCanvasGraphics(scene.engine->GetWorld());
    benchmark::DoNotOptimize(entries.data());
  }
}
BENCHMARK(BM_CollectMenuGraphics)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
