#include "platform/canvas/UiKinds.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/Layout.h"
#include "platform/canvas/PointerEvents.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"

namespace platform::ui_kinds {
namespace {

template <typename T>
std::uint32_t BitIf(const Component& component) {
  return dynamic_cast<const T*>(&component) ? KindBit<T>() : 0u;
}

std::uint32_t Classify(const Component& c) {
  return BitIf<RectTransform>(c) | BitIf<Canvas>(c) | BitIf<CanvasScaler>(c) |
         BitIf<GraphicRaycaster>(c) | BitIf<CanvasGroup>(c) | BitIf<RectMask2D>(c) |
         BitIf<Graphic>(c) | BitIf<VerticalLayoutGroup>(c) | BitIf<ContentSizeFitter>(c) |
         BitIf<ScrollRect>(c) | BitIf<ILayoutSource>(c) | BitIf<Button>(c) |
         BitIf<IPointerEnterHandler>(c) | BitIf<IPointerExitHandler>(c) |
         BitIf<IPointerDownHandler>(c) | BitIf<IPointerUpHandler>(c) |
         BitIf<IPointerClickHandler>(c) | BitIf<IInitializePotentialDragHandler>(c) |
         BitIf<IBeginDragHandler>(c) | BitIf<IDragHandler>(c) | BitIf<IEndDragHandler>(c);
}

}  // namespace

std::uint32_t KindsOf(const Component& component) {
  // What a type derives from never changes, so the memo holds for the whole run. A game
  // has a few dozen component types: a short list searched by type_info address is
  // faster than any hashing. (A type whose type_info is duplicated, as can happen across
  // shared libraries, just gets a second entry.)
  thread_local std::vector<std::pair<const std::type_info*, std::uint32_t>> memo;
  const std::type_info* type = &typeid(component);
  for (const auto& [known, kinds] : memo)
    if (known == type) return kinds;
  const std::uint32_t kinds = Classify(component);
  memo.emplace_back(type, kinds);
  return kinds;
}

}  // namespace platform::ui_kinds
