#pragma once

#include <array>
#include <vector>

#include "platform/canvas/UiTypes.h"
#include "platform/core/Math.h"

namespace platform {

class Canvas;
class GameObject;
class Graphic;
class World;

/// One graphic as the canvases show it this moment: what the renderer draws and what
/// pointer hits are tested against. Sizes inside the graphic (a text's font size) are in
/// canvas units; PixelScale turns them into pixels.
struct CanvasGraphicEntry {
  Graphic* graphic = nullptr;
  /// The nearest enabled canvas above the graphic.
  const Canvas* canvas = nullptr;
  /// The canvas's effective sorting order.
  int sortingOrder = 0;
  /// The graphic's rectangle in its own space, and that space → screen pixels.
  CanvasRect localRect;
  Mat4 localToScreen{1.0f};
  /// Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> corners{};
  /// Combined canvas groups above it (alpha not yet multiplied into the colour).
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  /// Its canvas has an enabled GraphicRaycaster.
  bool raycasterOnCanvas = false;
  /// Clipped by RectMask2D rectangles above it: the visible part in screen pixels.
  bool clipped = false;
  CanvasRect clipRect;
  /// The nearest soft RectMask2D above it: its rectangle and how far in from each edge
  /// the graphic fades out, both in screen pixels (fade 0: no soft mask).
  CanvasRect fadeRect;
  Vec2 fade{0.0f};

  /// Whether a screen point falls on the graphic (inside its rectangle and its clip).
  bool ContainsScreenPoint(Vec2 point) const;
  /// Pixels per canvas unit along the graphic's own x and y (canvas scale factor times
  /// the scales of the objects above it).
  Vec2 PixelScale() const;
};

/// The active, enabled graphics of every canvas of the world, back to front: by
/// effective sorting order, and within one order in hierarchy order (a later sibling
/// draws over an earlier one and over its parent).
std::vector<CanvasGraphicEntry> CollectCanvasGraphics(const World& world);

/// The enabled root canvases of the world's active objects, in hierarchy order.
std::vector<Canvas*> FindRootCanvases(const World& world);

/// A graphic under a screen point.
struct UiRaycastHit {
  GameObject* object = nullptr;
  Graphic* graphic = nullptr;
  int sortingOrder = 0;
};

/// The graphics under a point that take pointer events, topmost first: raycast targets
/// on canvases with a GraphicRaycaster, not under a canvas group that lets touches
/// through. drawList is CollectCanvasGraphics's result.
std::vector<UiRaycastHit> RaycastGraphics(const std::vector<CanvasGraphicEntry>& drawList,
                                          Vec2 screenPoint);

}  // namespace platform
