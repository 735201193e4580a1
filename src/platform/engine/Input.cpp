/*
 * Turns button states into per-frame press and release edges and holds the screen's sizes, with
 * BeginFrame due before the frame's SetButton calls so that it doesn't wipe their edges.
 */
#include "platform/engine/Input.h"

namespace platform {

void Input::BeginFrame() {
  m_Down.fill(false);
  m_Up.fill(false);
}

void Input::SetButton(int button, bool pressed) {
  if (!Valid(button)) return;
  const std::size_t i = Index(button);
  // Only a change makes an edge; repeating the held state adds none.
  if (pressed && !m_Held[i]) m_Down[i] = true;
  if (!pressed && m_Held[i]) m_Up[i] = true;
  m_Held[i] = pressed;
}

ScreenRect Screen::SafeArea() const {
  if (m_HasSafeArea) return m_SafeArea;
  return ScreenRect{0, 0, static_cast<float>(m_Width), static_cast<float>(m_Height)};
}

void Screen::SetSize(int width, int height) {
  // Each side is at least 1, so SetSize(0, 0) gives 1 by 1.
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
