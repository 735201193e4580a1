#pragma once

// Small builders for canvas tests: a root canvas scaled like the game's, rectangles,
// images and a headless engine that can tap the screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/PointerEvents.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/UiEventSystem.h"
#include "platform/canvas/UiImage.h"
#include "platform/engine/Engine.h"
#include "platform/scene/World.h"

namespace ui_test {

using namespace platform;

/// A root canvas that scales a 1080 × 1920 layout to the screen, matching the width.
inline GameObject& MakeRootCanvas(GameObject& object, Vec2 screen, int sortingOrder = 0) {
  auto& canvas = object.AddComponent<Canvas>();
  canvas.SetSortingOrder(sortingOrder);
  canvas.SetScreenSize(screen);
  object.AddComponent<CanvasScaler>();
  object.AddComponent<GraphicRaycaster>();
  return object;
}

inline GameObject& MakeRootCanvas(World& world, const std::string& name, Vec2 screen,
                                  int sortingOrder = 0) {
  return MakeRootCanvas(world.CreateRoot(name), screen, sortingOrder);
}

/// A child with a rectangle.
inline GameObject& AddRect(GameObject& parent, const std::string& name, Vec2 anchorMin,
                           Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta) {
  GameObject& child = parent.CreateChild(name);
  auto& rect = EnsureRectTransform(child);
  rect.SetAnchorMin(anchorMin);
  rect.SetAnchorMax(anchorMax);
  rect.SetPivot(pivot);
  rect.SetAnchoredPosition(anchoredPosition);
  rect.SetSizeDelta(sizeDelta);
  return child;
}

/// A child that fills its parent.
inline GameObject& AddStretched(GameObject& parent, const std::string& name) {
  return AddRect(parent, name, Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
}

/// A centred child of a fixed size at an offset from the parent's centre.
inline GameObject& AddBox(GameObject& parent, const std::string& name, Vec2 offset, Vec2 size) {
  return AddRect(parent, name, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), offset, size);
}

inline UiImage& AddImage(GameObject& object, bool raycastTarget = true) {
  auto& image = object.AddComponent<UiImage>();
  image.SetRaycastTarget(raycastTarget);
  return image;
}

inline void ExpectRectNear(const CanvasRect& actual, const CanvasRect& expected,
                           float tolerance = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

/// Records the pointer events its object receives.
class PointerProbe final : public ComponentOf<PointerProbe>,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler {
 public:
  static constexpr const char* kTypeName = "PointerProbe";
  struct Event {
    std::string kind;
    PointerButton button;
  };
  void OnPointerEnter(const PointerEventData& e) override { events.push_back({"enter", e.button}); }
  void OnPointerExit(const PointerEventData& e) override { events.push_back({"exit", e.button}); }
  void OnPointerDown(const PointerEventData& e) override { events.push_back({"down", e.button}); }
  void OnPointerUp(const PointerEventData& e) override { events.push_back({"up", e.button}); }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    for (const auto& e : events) kinds.push_back(e.kind);
    return kinds;
  }
  std::vector<Event> events;
};

/// An engine on the headless backend with a UI event system, and pointer helpers that
/// tick one frame per step as a player's finger would.
class UiEngine {
 public:
  explicit UiEngine(int width = 1080, int height = 1920) {
    auto backend = std::make_unique<HeadlessBackend>(width, height);
    m_Backend = backend.get();
    m_Engine = std::make_unique<Engine>(std::move(backend));
    m_Ui = std::make_unique<UiEventSystem>(*m_Engine);
    m_Engine->Tick(1.0f / 60.0f);  // the screen size takes effect
  }
  ~UiEngine() {
    m_Ui.reset();
    m_Engine.reset();
  }
  Engine& GetEngine() { return *m_Engine; }
  World& GetWorld() { return m_Engine->GetWorld(); }
  UiEventSystem& Ui() { return *m_Ui; }
  Vec2 Screen() const {
    return {static_cast<float>(m_Engine->GetScreen().Width()),
            static_cast<float>(m_Engine->GetScreen().Height())};
  }

  void Tick() { m_Engine->Tick(1.0f / 60.0f); }
  void MoveTo(Vec2 position) {
    m_Backend->QueuePointerMove(position);
    Tick();
  }
  void Press(int button = 0) {
    m_Backend->QueueButton(button, true);
    Tick();
  }
  void Release(int button = 0) {
    m_Backend->QueueButton(button, false);
    Tick();
  }
  /// Move there, press, release: three frames.
  void Tap(Vec2 position, int button = 0) {
    MoveTo(position);
    Press(button);
    Release(button);
  }

 private:
  HeadlessBackend* m_Backend = nullptr;
  std::unique_ptr<Engine> m_Engine;
  std::unique_ptr<UiEventSystem> m_Ui;
};

}  // namespace ui_test
