#pragma once

#include "platform/engine/Input.h"

namespace game::web {

/// How far the page's notch and home bar reach into the canvas on each side, in canvas
/// pixels (the page measures env(safe-area-inset-*) against the canvas's box).
struct PageInsets {
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float left = 0.0f;
};

/// The part of a width × height canvas that the insets leave free, in the engine's screen
/// pixels (origin bottom-left). Negative or non-finite insets count as 0; insets that
/// would leave nothing keep the whole canvas (a page mid-resize can report such values).
platform::ScreenRect SafeAreaFromInsets(int width, int height, const PageInsets& insets);

}  // namespace game::web
