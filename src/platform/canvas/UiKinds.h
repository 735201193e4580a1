#pragma once

// Fast component type tests for the canvas walks (internal to platform_canvas). The walks
// look at every component of every object each frame; dynamic_cast there cost most of
// a frame. What a component type is (a Canvas, a Graphic, a pointer handler …) is worked
// out once per dynamic type with dynamic_cast and remembered.

#include <cstdint>
#include <type_traits>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace platform {

class Button;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class ContentSizeFitter;
class Graphic;
class GraphicRaycaster;
class ILayoutSource;
class RectMask2D;
class RectTransform;
class ScrollRect;
class VerticalLayoutGroup;
class IPointerEnterHandler;
class IPointerExitHandler;
class IPointerDownHandler;
class IPointerUpHandler;
class IPointerClickHandler;
class IInitializePotentialDragHandler;
class IBeginDragHandler;
class IDragHandler;
class IEndDragHandler;

namespace ui_kinds {

/// The kinds a component type has, one bit each.
std::uint32_t KindsOf(const Component& component);

template <typename T>
constexpr std::uint32_t KindBit() {
  if constexpr (std::is_same_v<T, RectTransform>)
    return 1u << 0;
  else if constexpr (std::is_same_v<T, Canvas>)
    return 1u << 1;
  else if constexpr (std::is_same_v<T, CanvasScaler>)
    return 1u << 2;
  else if constexpr (std::is_same_v<T, GraphicRaycaster>)
    return 1u << 3;
  else if constexpr (std::is_same_v<T, CanvasGroup>)
    return 1u << 4;
  else if constexpr (std::is_same_v<T, RectMask2D>)
    return 1u << 5;
  else if constexpr (std::is_same_v<T, Graphic>)
    return 1u << 6;
  else if constexpr (std::is_same_v<T, VerticalLayoutGroup>)
    return 1u << 7;
  else if constexpr (std::is_same_v<T, ContentSizeFitter>)
    return 1u << 8;
  else if constexpr (std::is_same_v<T, ScrollRect>)
    return 1u << 9;
  else if constexpr (std::is_same_v<T, ILayoutSource>)
    return 1u << 10;
  else if constexpr (std::is_same_v<T, Button>)
    return 1u << 11;
  else if constexpr (std::is_same_v<T, IPointerEnterHandler>)
    return 1u << 12;
  else if constexpr (std::is_same_v<T, IPointerExitHandler>)
    return 1u << 13;
  else if constexpr (std::is_same_v<T, IPointerDownHandler>)
    return 1u << 14;
  else if constexpr (std::is_same_v<T, IPointerUpHandler>)
    return 1u << 15;
  else if constexpr (std::is_same_v<T, IPointerClickHandler>)
    return 1u << 16;
  else if constexpr (std::is_same_v<T, IInitializePotentialDragHandler>)
    return 1u << 17;
  else if constexpr (std::is_same_v<T, IBeginDragHandler>)
    return 1u << 18;
  else if constexpr (std::is_same_v<T, IDragHandler>)
    return 1u << 19;
  else if constexpr (std::is_same_v<T, IEndDragHandler>)
    return 1u << 20;
  else
    static_assert(sizeof(T) == 0, "not a kind the canvas walks know");
}

/// The component as a T, or nullptr. Component classes are reached with a static cast;
/// interfaces (a second base) with one dynamic_cast, only once the kind is known to match.
template <typename T>
T* As(Component* component) {
  if (!(KindsOf(*component) & KindBit<T>())) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(component);
  else
    return dynamic_cast<T*>(component);
}

/// The first T on the object (enabled ones only when asked), or nullptr.
template <typename T>
T* Find(const GameObject& object, bool enabledOnly = false) {
  for (const auto& component : object.Components()) {
    if (enabledOnly && !component->Enabled()) continue;
    if (T* typed = As<T>(component.get())) return typed;
  }
  return nullptr;
}

/// Whether the object has a component of that kind (enabled ones only when asked).
template <typename T>
bool Has(const GameObject& object, bool enabledOnly = false) {
  for (const auto& component : object.Components()) {
    if (enabledOnly && !component->Enabled()) continue;
    if (KindsOf(*component) & KindBit<T>()) return true;
  }
  return false;
}

}  // namespace ui_kinds
}  // namespace platform
