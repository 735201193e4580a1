/*
 * Flattens the object trees of a world into one back-to-front list of graphics and tests screen
 * points against it. Walk goes depth first, handing down a WalkState with the canvas, sorting
 * order, groups, clip and placement, and adds an entry for each enabled graphic under a canvas.
 * CollectCanvasGraphics then sorts by order without disturbing the hierarchy order among equals,
 * and RaycastGraphics reads that list from its end to get the topmost hit first. Entries hold
 * plain pointers to graphics and canvases, so a list must not outlive them.
 */
#include "platform/canvas/CanvasGraphics.h"

#include <algorithm>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/UiKinds.h"
#include "platform/canvas/UiMath.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

/// What a branch of the walk inherits from above.
struct WalkState {
  // Null until the walk meets an enabled canvas; graphics outside a canvas produce no entry.
  const Canvas* canvas = nullptr;
  int sortingOrder = 0;
  bool raycaster = false;
  CanvasGroupState groups;
  bool clipped = false;
  CanvasRect clipRect;
  // Unlike clipRect, the fade is not combined between masks: an inner soft mask replaces it, and
  // an inner hard mask leaves it as it was.
  CanvasRect fadeRect;
  Vec2 fade{0.0f};
  CanvasRect parentRect;
  Mat4 parentToScreen{1.0f};
};

/// The UI components of one object, found in one pass over its components.
struct ObjectParts {
  const Canvas* canvas = nullptr;  ///< enabled
  const RectTransform* rect = nullptr;
  const CanvasGroup* group = nullptr;  ///< enabled
  const RectMask2D* mask = nullptr;    ///< enabled
  bool raycaster = false;              ///< an enabled GraphicRaycaster
  bool graphics = false;               ///< some Graphic, enabled or not

  // The first match of a kind wins. A disabled canvas, group or mask is passed over, so a later
  // enabled one can still be taken, while a RectTransform counts whether enabled or not.
  explicit ObjectParts(const GameObject& object) {
    using namespace ui_kinds;
    for (const auto& owned : object.Components()) {
      Component* component = owned.get();
      const std::uint32_t kinds = KindsOf(*component);
      if (!kinds) continue;
      const bool enabled = component->Enabled();
      if ((kinds & KindBit<Canvas>()) && enabled && !canvas)
        canvas = static_cast<const Canvas*>(component);
      if ((kinds & KindBit<RectTransform>()) && !rect)
        rect = static_cast<const RectTransform*>(component);
      if ((kinds & KindBit<CanvasGroup>()) && enabled && !group)
        group = static_cast<const CanvasGroup*>(component);
      if ((kinds & KindBit<RectMask2D>()) && enabled && !mask)
        mask = static_cast<const RectMask2D*>(component);
      raycaster |= (kinds & KindBit<GraphicRaycaster>()) && enabled;
      graphics |= (kinds & KindBit<Graphic>()) != 0;
    }
  }
};

// Takes the state by value, so what an object changes reaches its own branch but not its siblings.
void Walk(const GameObject& object, WalkState state, std::vector<CanvasGraphicEntry>& out) {
  // Leaves out the whole branch, since the children are visited at the end of this call.
  if (!object.ActiveSelf() || object.IsDestroyed()) return;

  const ObjectParts parts(object);
  const Canvas* canvas = parts.canvas;
  const bool isRoot = canvas && !state.canvas;
  if (canvas) {
    // The top-down form of Canvas::EffectiveSortingOrder: a canvas that neither is the root nor
    // overrides keeps the order handed down to it.
    state.sortingOrder =
        isRoot || canvas->OverrideSorting() ? canvas->SortingOrder() : state.sortingOrder;
    state.canvas = canvas;
    // Replaced rather than combined, so a nested canvas without its own GraphicRaycaster takes no
    // pointer events even if the root has one.
    state.raycaster = parts.raycaster;
  }
  // Applied outside the canvas check, so a group above the root canvas counts too.
  if (parts.group) state.groups = state.groups.Then(*parts.group);

  if (state.canvas) {
    CanvasRect localRect = state.parentRect;
    Mat4 toScreen = state.parentToScreen;
    // The root takes its rectangle from the screen, not from its RectTransform. An object without
    // a RectTransform passes its parent's rectangle and matrix on unchanged.
    if (isRoot) {
      localRect = canvas->RootRect();
      toScreen = canvas->RootToScreenMatrix();
    } else if (parts.rect) {
      const RectTransform::Placement placement = parts.rect->PlaceIn(state.parentRect);
      localRect = parts.rect->RectForSize(placement.size);
      toScreen = state.parentToScreen * parts.rect->LocalToParentMatrix(placement);
    }

    // Handled before the graphics below, so a mask also clips the graphics on its own object. The
    // clip is the upright box around the transformed corners, which for a rotated mask is larger
    // than the mask itself.
    if (parts.mask) {
      const CanvasRect bounds = ui_math::Bounds(ui_math::Corners(toScreen, localRect));
      state.clipRect = state.clipped ? Intersect(state.clipRect, bounds) : bounds;
      state.clipped = true;
      const Vec2 softness = parts.mask->Softness();
      if (softness.x > 0.0f || softness.y > 0.0f) {
        // Canvas units into screen pixels by the mask's own scale.
        const Vec2 scale(localRect.width > 0.0f ? bounds.width / localRect.width : 0.0f,
                         localRect.height > 0.0f ? bounds.height / localRect.height : 0.0f);
        state.fadeRect = bounds;
        state.fade = softness * scale;
      }
    }

    if (parts.graphics) {
      // Several graphics on one object share its rectangle and are listed in component order.
      for (const auto& component : object.Components()) {
        auto* graphic = ui_kinds::As<Graphic>(component.get());
        if (!graphic || !graphic->Enabled()) continue;
        CanvasGraphicEntry entry;
        entry.graphic = graphic;
        entry.canvas = state.canvas;
        entry.sortingOrder = state.sortingOrder;
        entry.localRect = localRect;
        entry.localToScreen = toScreen;
        entry.corners = ui_math::Corners(toScreen, localRect);
        entry.alpha = state.groups.alpha;
        entry.blocksRaycasts = state.groups.blocksRaycasts;
        entry.raycasterOnCanvas = state.raycaster;
        entry.clipped = state.clipped;
        entry.clipRect = state.clipRect;
        entry.fadeRect = state.fadeRect;
        entry.fade = state.fade;
        out.push_back(entry);
      }
    }
    state.parentRect = localRect;
    state.parentToScreen = toScreen;
  }

  // Children follow their parent's entries, which is what draws them over it.
  for (const auto& child : object.Children()) Walk(*child, state, out);
}

void FindRoots(const GameObject& object, std::vector<Canvas*>& out) {
  if (!object.ActiveSelf() || object.IsDestroyed()) return;
  if (Canvas* canvas = ui_kinds::Find<Canvas>(object, true)) {
    out.push_back(canvas);
    // Stops here because a canvas further down this branch is nested, not a root.
    return;
  }
  for (const auto& child : object.Children()) FindRoots(*child, out);
}

}  // namespace

bool CanvasGraphicEntry::ContainsScreenPoint(Vec2 point) const {
  if (clipped && !clipRect.Contains(point)) return false;
  // Takes the point into the graphic's own space, so a rotated or scaled graphic is tested against
  // its true shape rather than a box around it. If no local point results, it counts as a miss.
  const auto local = ui_math::ApplyInverse(localToScreen, point);
  return local && localRect.Contains(*local);
}

Vec2 CanvasGraphicEntry::PixelScale() const {
  // The lengths of the matrix's x and y columns, which rotation leaves alone: scale 2 turned by 90
  // degrees makes the first column (0, 2), still of length 2.
  return {glm::length(Vec2(localToScreen[0])), glm::length(Vec2(localToScreen[1]))};
}

std::vector<CanvasGraphicEntry> CollectCanvasGraphics(const World& world) {
  std::vector<CanvasGraphicEntry> entries;
  for (const auto& root : world.Roots()) Walk(*root, WalkState{}, entries);
  const auto byOrder = [](const CanvasGraphicEntry& a, const CanvasGraphicEntry& b) {
    return a.sortingOrder < b.sortingOrder;
  };
  // The sort must be stable to keep hierarchy order within one sorting order: A(0), B(10), C(0)
  // becomes A, C, B. It is skipped when the walk already delivered the entries in order.
  if (!std::is_sorted(entries.begin(), entries.end(), byOrder))
    std::stable_sort(entries.begin(), entries.end(), byOrder);
  return entries;
}

std::vector<Canvas*> FindRootCanvases(const World& world) {
  std::vector<Canvas*> roots;
  for (const auto& root : world.Roots()) FindRoots(*root, roots);
  return roots;
}

std::vector<UiRaycastHit> RaycastGraphics(const std::vector<CanvasGraphicEntry>& drawList,
                                          Vec2 screenPoint) {
  std::vector<UiRaycastHit> hits;
  for (auto it = drawList.rbegin(); it != drawList.rend(); ++it) {
    // The flags are checked before the point test, which has to invert a matrix. A graphic that
    // fails here does not block those beneath it.
    if (!it->graphic->RaycastTarget() || !it->raycasterOnCanvas || !it->blocksRaycasts) continue;
    if (!it->ContainsScreenPoint(screenPoint)) continue;
    hits.push_back({&it->graphic->GetGameObject(), it->graphic, it->sortingOrder});
  }
  return hits;
}

}  // namespace platform
