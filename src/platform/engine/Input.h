#pragma once

#include <array>

#include "platform/core/Math.h"

namespace platform {

/// Pointer state for game code, refreshed once per frame from backend events. Positions
/// are screen pixels with the origin at the bottom-left corner; button 0 is the primary
/// pointer (left mouse button or the first finger).
class Input {
 public:
  static constexpr int kButtonCount = 3;

  bool GetMouseButtonDown(int button) const { return Valid(button) && m_Down[Index(button)]; }
  bool GetMouseButton(int button) const { return Valid(button) && m_Held[Index(button)]; }
  bool GetMouseButtonUp(int button) const { return Valid(button) && m_Up[Index(button)]; }
  /// Pointer position (x, y, 0) in screen pixels.
  Vec3 MousePosition() const { return Vec3(m_Position, 0.0f); }

  // Backend side.
  /// Clears this frame's press and release edges; called at the start of a frame.
  void BeginFrame();
  void SetPointerPosition(Vec2 position) { m_Position = position; }
  void SetButton(int button, bool pressed);
  /// True when setting the button to `pressed` would be its second edge in this frame. A
  /// backend holds such a change back for the next frame: a frame shows at most one edge of
  /// each button, so a release and the next press never look like one click.
  bool IsSecondChange(int button, bool pressed) const {
    return GetMouseButton(button) != pressed &&
           (GetMouseButtonDown(button) || GetMouseButtonUp(button));
  }

 private:
  static bool Valid(int button) { return button >= 0 && button < kButtonCount; }
  static std::size_t Index(int button) { return static_cast<std::size_t>(button); }
  std::array<bool, kButtonCount> m_Down{};
  std::array<bool, kButtonCount> m_Held{};
  std::array<bool, kButtonCount> m_Up{};
  Vec2 m_Position{0.0f};
};

/// A rectangle in screen pixels, origin bottom-left.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};

/// The part of a surface (a window's drawable) that the game's screen takes: the whole
/// surface, or, when the surface is wider than widestAspect (width / height, 0 for no
/// limit), a column of that shape centred between two side bars. Whole pixels; a bar
/// narrower than 2 pixels (a rounding of the page's column) is no bar.
ScreenRect CentredColumn(int surfaceWidth, int surfaceHeight, float widestAspect);

/// The screen the game draws on: its size in pixels and the safe area (the part not
/// covered by notches and rounded corners; the whole screen when there are none).
class Screen {
 public:
  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  /// Size of the whole display in pixels (equals the screen size on phones and headless).
  int NativeWidth() const { return m_NativeWidth > 0 ? m_NativeWidth : m_Width; }
  int NativeHeight() const { return m_NativeHeight > 0 ? m_NativeHeight : m_Height; }
  ScreenRect SafeArea() const;
  /// Where the screen lies on the surface it is drawn on, in the surface's pixels from
  /// the bottom-left: a window wider than the game's portrait column shows the screen
  /// centred between side bars. The whole screen at (0, 0) unless one was set.
  ScreenRect Placement() const;
  /// The size of the surface drawn on (the window's drawable, bars included).
  int SurfaceWidth() const { return m_HasPlacement ? m_SurfaceWidth : m_Width; }
  int SurfaceHeight() const { return m_HasPlacement ? m_SurfaceHeight : m_Height; }

  /// Sets the size; the safe area follows unless one was set explicitly.
  void SetSize(int width, int height);
  /// Puts the screen (of its current size) at x, y on a surface of the given size.
  void SetPlacement(int x, int y, int surfaceWidth, int surfaceHeight);
  void ClearPlacement() { m_HasPlacement = false; }
  void SetNativeSize(int width, int height);
  void SetSafeArea(ScreenRect area);
  void ClearSafeArea() { m_HasSafeArea = false; }

 private:
  int m_Width = 1080;
  int m_Height = 1920;
  int m_NativeWidth = 0;
  int m_NativeHeight = 0;
  bool m_HasSafeArea = false;
  ScreenRect m_SafeArea;
  bool m_HasPlacement = false;
  int m_PlacementX = 0;
  int m_PlacementY = 0;
  int m_SurfaceWidth = 0;
  int m_SurfaceHeight = 0;
};

}  // namespace platform
