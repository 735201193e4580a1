#pragma once

// The orders of press, move and release that can reach a backend within one frame, and
// what the game must see of each, frame by frame: one edge of the button per frame, the
// pointer events after a held-back edge waiting with it. The headless and the SDL backend
// tests (mouse and touch) play the same table.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace test_support {

/// A pointer position in window pixels, origin top-left.
struct PointerAt {
  int x = 0, y = 0;
  bool operator==(const PointerAt&) const = default;
};

struct PointerStep {
  enum class Kind { Move, Press, Release };
  Kind kind = Kind::Move;
  PointerAt at;  ///< where the pointer is for this step (buttons press where it is)
};

/// What the game reads of the primary button in one frame.
struct SeenFrame {
  bool down = false;
  bool held = false;
  bool up = false;
  PointerAt at;
  /// Where a finger is, when that differs: a lifted finger has no position, so the moves
  /// between two touches are not seen.
  std::optional<PointerAt> touchAt;
};

struct PointerOrder {
  std::string name;
  bool startsHeld = false;         ///< the button is down (pressed in an earlier frame) at start
  PointerAt start;                 ///< where the pointer is at start
  std::vector<PointerStep> steps;  ///< all queued before one frame
  std::vector<SeenFrame> frames;   ///< what that frame and the next ones show
};

inline void PrintTo(const PointerOrder& order, std::ostream* out) { *out << order.name; }

/// The frames of the table: pressed this frame, held from before, released this frame,
/// nothing held; touchAt where a finger's position differs.
inline SeenFrame PressedAt(PointerAt at) { return {true, true, false, at, std::nullopt}; }
inline SeenFrame HeldAt(PointerAt at) { return {false, true, false, at, std::nullopt}; }
inline SeenFrame ReleasedAt(PointerAt at, std::optional<PointerAt> touchAt = std::nullopt) {
  return {false, false, true, at, touchAt};
}
inline SeenFrame UpAt(PointerAt at) { return {false, false, false, at, std::nullopt}; }

inline std::vector<PointerOrder> PointerOrdersWithinOneFrame() {
  using K = PointerStep::Kind;
  const PointerAt a{60, 80}, b{120, 160}, c{180, 240}, d{60, 240};
  return {
      {"PressRelease",
       false,
       a,
       {{K::Press, a}, {K::Release, a}},
       {PressedAt(a), ReleasedAt(a), UpAt(a)}},
      {"ReleaseMovePress",
       true,
       a,
       {{K::Release, a}, {K::Move, b}, {K::Press, b}},
       {ReleasedAt(b, a), PressedAt(b), HeldAt(b)}},
      {"MovePressMoveReleaseMove",
       false,
       a,
       {{K::Move, b}, {K::Press, b}, {K::Move, c}, {K::Release, c}, {K::Move, d}},
       {PressedAt(c), ReleasedAt(d, c)}},
      {"PressReleasePress",
       false,
       a,
       {{K::Press, a}, {K::Release, a}, {K::Press, a}},
       {PressedAt(a), ReleasedAt(a), PressedAt(a)}},
      {"ReleasePressRelease",
       true,
       a,
       {{K::Release, a}, {K::Press, a}, {K::Release, a}},
       {ReleasedAt(a), PressedAt(a), ReleasedAt(a), UpAt(a)}},
      {"ReleaseMovePressMoveRelease",
       true,
       a,
       {{K::Release, a}, {K::Move, b}, {K::Press, b}, {K::Move, c}, {K::Release, c}},
       {ReleasedAt(b, a), PressedAt(c), ReleasedAt(c)}},
      {"AMoveAloneWaitsNothing", true, a, {{K::Move, b}, {K::Move, c}}, {HeldAt(c)}},
  };
}

}  // namespace test_support
