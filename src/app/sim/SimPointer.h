#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/sim/SimScript.h"
#include "platform/core/Math.h"

namespace game {
class HeadlessSession;
class Seat;
class SeatData;
}  // namespace game

namespace game::sim {

/// A command that cannot be carried out in the game's present state (no such button, a
/// covered button, no such seat); the message says what was looked for and what is there.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A script pixel (reference screen, origin top-left) as the engine's pointer position
/// (screen pixels, origin bottom-left) on a screen of the given size.
platform::Vec2 ScriptToScreen(float x, float y, int screenWidth, int screenHeight);
/// The inverse, for messages.
platform::Vec2 ScreenToScript(platform::Vec2 screen, int screenWidth, int screenHeight);

/// Where a click lands: the element's centre in engine screen pixels, and a name for it
/// ("MainForm/Bottom/btnStart").
struct ClickTarget {
  platform::Vec2 screen{0.0f};
  std::string description;
};

/// The element a click names: the button (Button or CommonButton) bound to that handler
/// in the topmost open form that has one, or the element at FormName/child/path. Throws
/// CommandError when nothing matches, when the match is inactive, or when something else
/// covers its centre.
ClickTarget FindClickTarget(HeadlessSession& session, const ClickCommand& click);

/// The screen point (engine pixels) where the main camera shows a world point. Throws
/// CommandError when the scene has no main camera.
platform::Vec2 WorldToScreen(HeadlessSession& session, platform::Vec3 world);

/// What a seat drag aims at: the seat standing on that seat number, and the world
/// positions it should reach in order (through the via areas, then the drop area). A
/// static seat gets the same gesture, which the game ignores (or, with the jump booster
/// armed, takes as the pick). Throws CommandError when no level is shown, no seat stands
/// there, or an area does not exist.
struct DragGesture {
  /// The dragged seat's entity id (the seat is looked up in each frame of the drag).
  int seatId = 0;
  /// The dragged seat's record: it holds the seat number the drop ends on.
  std::shared_ptr<const SeatData> seat;
  std::vector<platform::Vec3> goals;
};
DragGesture PlanDrag(HeadlessSession& session, const DragCommand& drag);

}  // namespace game::sim
