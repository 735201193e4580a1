#pragma once

#include "platform/core/Math.h"

namespace platform {

class GameObject;

/// The pointer buttons, numbered as Input numbers them.
enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

/// What a pointer event handler is told. Positions are screen pixels (bottom-left
/// origin). The object pointers are valid during the call only.
struct PointerEventData {
  PointerButton button = PointerButton::Left;
  Vec2 position{0.0f};
  /// Movement since the previous frame.
  Vec2 delta{0.0f};
  /// Where the button went down.
  Vec2 pressPosition{0.0f};
  /// The object the pointer is over (the topmost hit graphic's object), or nullptr.
  GameObject* pointerCurrentRaycast = nullptr;
  /// The object that took the press (the down handler, else the click handler).
  GameObject* pointerPress = nullptr;
  /// Dragging has begun for this press.
  bool dragging = false;
  /// A release may still count as a click (false once a drag took over).
  bool eligibleForClick = false;
  /// The pointer is a finger: it enters with the press and leaves with the release, so an
  /// enter is no hover (see UiEventSystem::SetHoverFollowsPress).
  bool hoverFollowsPress = false;

  bool IsPrimary() const { return button == PointerButton::Left; }
};

// Components implement the ones they care about; the UI event system finds them among
// active, enabled components through the per-type kind bits of UiKinds.h. Down, click and drag go
// to the first object from the hit object upwards that has a handler; enter and exit go to each
// object the pointer enters or leaves (the hit object and its ancestors).

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

/// Sent to the object that took the press, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

/// Sent on release when the pointer is still over the object that took the press and no
/// drag took the press over.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

/// Sent to the drag handler when a press begins, before any drag.
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace platform
