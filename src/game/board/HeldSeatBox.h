#pragma once

#include "platform/core/Math.h"

namespace game {

/// A seat's box on the floor plane, in the seat's local units: centre and full size (Y is
/// carried along and never changed).
struct SeatBox {
  platform::Vec3 center{0.0f};
  platform::Vec3 size{1.0f};
};

/// Where a point raised by one unit above the floor appears to stand on the floor, seen
/// along a camera looking in viewForward (unit): the X / Z shift per unit of height. A
/// camera looking straight down shifts nothing; one that looks nearly level would shift
/// without bound, so the shift is held to maxShift.
platform::Vec2 FloorShiftPerHeight(const platform::Vec3& viewForward, float maxShift = 2.0f);

/// The box a held seat's body takes so that the bodies keep it off the other seats as the
/// camera shows them, not only on the floor: the resting box grown by clearance on every
/// side and stretched toward where the held seat's top appears to lean (floorShift times
/// topAboveFloor, the height over the floor of its highest point while lifted). Another
/// seat's base then never stands where the held seat is drawn, and the held seat's low
/// back never reaches where another seat's top is drawn.
SeatBox HeldSeatBox(const SeatBox& rest, const platform::Vec2& floorShift, float topAboveFloor,
                    float clearance);

}  // namespace game
