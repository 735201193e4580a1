/*
 * Turns the corners of a safe area into anchor fractions of the display size: on a display 2000
 * high, an area from y 100 to 1900 gives 0.05 and 0.95.
 */
#include "platform/canvas/SafeArea.h"

namespace platform {

SafeAreaAnchors ComputeSafeAreaAnchors(const ScreenRect& safeArea, Vec2 nativeSize) {
  // The negated test also catches NaN.
  if (!(nativeSize.x > 0.0f && nativeSize.y > 0.0f)) return {};
  return {Vec2(safeArea.x / nativeSize.x, safeArea.y / nativeSize.y),
          Vec2((safeArea.x + safeArea.width) / nativeSize.x,
               (safeArea.y + safeArea.height) / nativeSize.y)};
}

SafeAreaAnchors ComputeSafeAreaAnchors(const Screen& screen) {
  return ComputeSafeAreaAnchors(screen.SafeArea(), Vec2(static_cast<float>(screen.NativeWidth()),
                                                        static_cast<float>(screen.NativeHeight())));
}

}  // namespace platform
