#pragma once

#include <span>

#include "game/board/BoardSeat.h"

namespace game {

class Customer;
class SeatGrid;

/// The sign over the head of a front passenger who can reach no seat of its colour: the
/// passenger template's child kObjectName, hidden until shown here.
namespace NoSeatSign {

inline constexpr const char* kObjectName = "NoSeatSign";

/// Shows (with a small pop) or hides the sign of a passenger.
void Set(Customer& customer, bool shown);
bool IsShown(const Customer& customer);

/// Whether the seat choice would give a passenger of this colour a seat on the board as
/// it stands. Asks the very search the queue uses and gives back the cell it claims, so
/// the board is left as it was.
bool CanTakeASeat(SeatGrid& grid, std::span<const BoardSeat> seats, int customerColorNumber);

}  // namespace NoSeatSign
}  // namespace game
