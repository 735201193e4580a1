#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/board/BoardSeat.h"
#include "game/board/MapPoint.h"

namespace game::solver {

/// Boards the solver packs into one 64-bit cell mask, and seats into one byte each.
inline constexpr int kMaxCells = 64;
inline constexpr int kMaxSeats = 32;
inline constexpr int kMaxQueue = 255;

using CellMask = std::uint64_t;

inline constexpr CellMask CellBit(int cell) { return CellMask{1} << cell; }

/// What never changes in a level: the board, the seats' kinds and colours in the panel's
/// list order, and the two queues' colours, front first.
struct SolverLevel {
  int row = 0;
  int col = 0;
  GridCell start;
  std::vector<BoardSeat> seats;  // seat numbers as the level starts
  std::vector<int> queue1;
  std::vector<int> queue2;

  int Cells() const { return row * col; }
  int StartCell() const { return start.x + start.y * col; }
  int Passengers() const { return static_cast<int>(queue1.size() + queue2.size()); }
};

/// One state of a level between the player's actions: where every seat stands, which of
/// its cells passengers have claimed, how far each queue has boarded, and which boosters
/// have been used.
struct SolverState {
  std::array<std::uint8_t, kMaxSeats> slot{};    // the seat's current seat number
  std::array<std::uint8_t, kMaxSeats> claims{};  // bit 0: own cell claimed, bit 1: left cell
  std::uint8_t boarded1 = 0;                     // passengers of queue 1 already sent
  std::uint8_t boarded2 = 0;
  bool extraOpen = false;
  bool jumpUsed = false;

  bool Done(const SolverLevel& level) const {
    return boarded1 == level.queue1.size() && boarded2 == level.queue2.size();
  }
};

/// The state a level starts in (before the pass that the panel's show triggers).
SolverState InitialState(const SolverLevel& level);

/// Packs states into seats + 3 bytes: slot | claims << 6 per seat, the two boarded
/// counts, and the booster flags.
class StateCodec {
 public:
  explicit StateCodec(int seatCount) : m_SeatCount(seatCount) {}
  int Size() const { return m_SeatCount + 3; }
  void Encode(const SolverState& state, std::uint8_t* out) const;
  SolverState Decode(const std::uint8_t* in) const;

 private:
  int m_SeatCount;
};

}  // namespace game::solver
