#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Input.h"

namespace platform {

/// Anchors that fit a full-screen rectangle to the safe area of a display: the safe
/// area's corners as fractions of the display's native size in pixels. A display with no
/// size gives the whole screen, (0, 0) to (1, 1).
struct SafeAreaAnchors {
  Vec2 anchorMin{0.0f};
  Vec2 anchorMax{1.0f};
};
SafeAreaAnchors ComputeSafeAreaAnchors(const ScreenRect& safeArea, Vec2 nativeSize);
/// The same for a screen's own safe area and native size.
SafeAreaAnchors ComputeSafeAreaAnchors(const Screen& screen);

}  // namespace platform
