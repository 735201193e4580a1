/*
 * Turns button states into press and release edges that last one frame, and keeps the geometry of
 * the screen and the surface around it. BeginFrame has to run before a frame's SetButton calls, as
 * it wipes the edges they record; held states carry over.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Input::BeginFrame() {
  m_Down.fill(false);
  m_Up.fill(false);
}

void Input::SetButton(int button, bool pressed) {
  if (!Valid(button)) return;
  const std::size_t i = Index(button);
  // Edges come from comparing with m_Held, so repeating the same state adds none.
  if (pressed && !m_Held[i]) m_Down[i] = true;
  if (!pressed && m_Held[i]) m_Up[i] = true;
  m_Held[i] = pressed;
}

ScreenRect CentredColumn(int surfaceWidth, int surfaceHeight, float widestAspect) {
  const int width = std::max(surfaceWidth, 1), height = std::max(surfaceHeight, 1);
  const ScreenRect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
  // Written as a negation so that NaN counts as no limit too.
  if (!(widestAspect > 0.0f)) return whole;
  // A 1920x1080 surface with 0.5625 gives 607.5, rounded to 608, and left becomes (1920 - 608) / 2
  // = 656.
  const auto column = static_cast<int>(std::lround(static_cast<double>(height) * widestAspect));
  if (width - column < 2) return whole;
  const int left = (width - std::max(column, 1)) / 2;
  return ScreenRect{static_cast<float>(left), 0, static_cast<float>(std::max(column, 1)),
                    static_cast<float>(height)};
}

ScreenRect Screen::SafeArea() const {
  if (m_HasSafeArea) return m_SafeArea;
  return ScreenRect{0, 0, static_cast<float>(m_Width), static_cast<float>(m_Height)};
}

ScreenRect Screen::Placement() const {
  if (!m_HasPlacement)
    return ScreenRect{0, 0, static_cast<float>(m_Width), static_cast<float>(m_Height)};
  return ScreenRect{static_cast<float>(m_PlacementX), static_cast<float>(m_PlacementY),
                    static_cast<float>(m_Width), static_cast<float>(m_Height)};
}

void Screen::SetPlacement(int x, int y, int surfaceWidth, int surfaceHeight) {
  m_PlacementX = x;
  m_PlacementY = y;
  // Kept at least as large as the screen's current size, so SetSize has to come first.
  m_SurfaceWidth = std::max(surfaceWidth, m_Width);
  m_SurfaceHeight = std::max(surfaceHeight, m_Height);
  m_HasPlacement = true;
}

void Screen::SetSize(int width, int height) {
  m_Width = width > 0 ? width : 1;
  m_Height = height > 0 ? height : 1;
}

void Screen::SetNativeSize(int width, int height) {
  m_NativeWidth = width;
  m_NativeHeight = height;
}

void Screen::SetSafeArea(ScreenRect area) {
  m_SafeArea = area;
  m_HasSafeArea = true;
}

}  // namespace platform
