#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/canvas/CanvasGraphics.h"
#include "platform/canvas/PointerEvents.h"
#include "platform/core/Math.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace platform {

class ComponentRegistry;

/// Delivers the pointer to the canvases, once per frame in the engine's UiDispatch
/// phase: it lays the canvases out for the current screen, finds the topmost graphic
/// under the pointer across all canvases (by sorting order, then hierarchy order) and
/// sends enter / exit, down / up / click (each button on its own, the button named in
/// the event data) and drags to the components that implement the pointer interfaces.
/// One per engine; it must go before the engine does. The layout pass runs only after
/// something it reads changed (World::LayoutVersion), and the draw list that pointer hits
/// are tested against is kept until then.
class UiEventSystem {
 public:
  /// Registers its dispatch in the engine's UiDispatch phase (removed by the destructor).
  explicit UiEventSystem(Engine& engine);
  ~UiEventSystem();
  UiEventSystem(const UiEventSystem&) = delete;
  UiEventSystem& operator=(const UiEventSystem&) = delete;

  /// Registers every UI component for templates: RectTransform, Canvas, CanvasScaler,
  /// GraphicRaycaster, CanvasGroup, RectMask2D, Image, Text, Button, ScrollRect,
  /// VerticalLayoutGroup, ContentSizeFitter.
  static void RegisterComponents(ComponentRegistry& registry);

  /// Gives the root canvases the current screen size and runs the layout pass. Process
  /// does it every frame; call it to see a change at once (tests, tools).
  void UpdateCanvases();

  /// The graphics under a screen point that take pointer events, topmost first.
  std::vector<UiRaycastHit> RaycastAll(Vec2 screenPoint) const;
  /// The object of the topmost graphic under a screen point, or nullptr.
  GameObject* Raycast(Vec2 screenPoint) const;
  /// Whether the pointer is over a graphic that takes pointer events right now (game
  /// input that acts on the scene asks this first).
  bool IsPointerOverUI() const;
  bool IsPointerOverUI(Vec2 screenPoint) const { return Raycast(screenPoint) != nullptr; }

  /// The topmost object the pointer was over at the last dispatch, or nullptr.
  GameObject* HoveredObject() const;
  /// The object holding the press of a button (down handler, else click handler), or nullptr.
  GameObject* PressedObject(PointerButton button) const;

  /// Pixels the pointer must move with a button held before a drag begins (10 at first).
  float DragThreshold() const { return m_DragThreshold; }
  void SetDragThreshold(float pixels) { m_DragThreshold = pixels > 0.0f ? pixels : 0.0f; }
  /// On a touch screen there is no hover: with this set, the pointer enters what it
  /// touches when the primary button goes down and exits after it goes up.
  bool HoverFollowsPress() const { return m_HoverFollowsPress; }
  void SetHoverFollowsPress(bool value) { m_HoverFollowsPress = value; }

  /// One dispatch step (the engine runs it in UiDispatch).
  void Process();

 private:
  struct ButtonState {
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    Vec2 pressPosition{0.0f};
    GameObjectRef press;
    GameObjectRef click;
    GameObjectRef drag;
  };

  void ApplyScreenSize() const;
  /// Runs the layout pass unless nothing it reads changed since the last pass that
  /// changed nothing.
  void LayOutIfChanged();
  /// CollectCanvasGraphics of the world, kept while nothing it reads changes.
  const std::vector<CanvasGraphicEntry>& DrawList() const;
  PointerEventData MakeEventData(PointerButton button, const ButtonState* state) const;
  void UpdateHover(GameObject* target);
  void Press(PointerButton button);
  void Release(PointerButton button);
  void ProcessDrag(PointerButton button);

  Engine& m_Engine;
  SystemId m_System = 0;
  std::array<ButtonState, 3> m_Buttons{};
  std::vector<GameObjectRef> m_Hovered;  ///< the hovered object first, then its ancestors
  GameObjectRef m_Hit;                   ///< the topmost hit of this dispatch
  Vec2 m_Position{0.0f};
  Vec2 m_Delta{0.0f};
  Vec2 m_LastPosition{0.0f};
  bool m_HasLastPosition = false;
  bool m_Delivered = false;
  float m_DragThreshold = 10.0f;
  bool m_HoverFollowsPress = false;

  // Caches, each valid for the world's structure or layout version it was made at.
  mutable std::vector<Canvas*> m_RootCanvases;
  mutable std::uint64_t m_RootCanvasesVersion = 0;
  mutable bool m_HasRootCanvases = false;
  mutable std::vector<CanvasGraphicEntry> m_DrawList;
  mutable std::uint64_t m_DrawListVersion = 0;
  mutable bool m_HasDrawList = false;
  std::uint64_t m_LaidOutVersion = 0;
  bool m_HasLaidOut = false;
};

}  // namespace platform
