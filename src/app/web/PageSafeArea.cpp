/*
 * Turns the page's four edge insets into the free rectangle of the canvas, measured from the
 * bottom-left corner.
 */
#include "app/web/PageSafeArea.h"

#include <algorithm>
#include <cmath>

namespace game::web {
namespace {

float Clean(float inset) { return std::isfinite(inset) ? std::max(inset, 0.0f) : 0.0f; }

}  // namespace

platform::ScreenRect SafeAreaFromInsets(int width, int height, const PageInsets& insets) {
  const float w = static_cast<float>(std::max(width, 1));
  const float h = static_cast<float>(std::max(height, 1));
  const float top = Clean(insets.top), right = Clean(insets.right);
  const float bottom = Clean(insets.bottom), left = Clean(insets.left);
  // Insets of 30 and 70 on a width of 100 leave no width, so the whole canvas is returned.
  if (left + right >= w || top + bottom >= h) return platform::ScreenRect{0.0f, 0.0f, w, h};
  return platform::ScreenRect{left, bottom, w - left - right, h - top - bottom};
}

}  // namespace game::web
