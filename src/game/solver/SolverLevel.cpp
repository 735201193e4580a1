/*
 * Builds a level's starting state and converts states to and from fixed-length byte strings, where
 * two states that agree on the packed fields give identical bytes.
 */
#include "game/solver/SolverLevel.h"

namespace game::solver {

SolverState InitialState(const SolverLevel& level) {
  SolverState state;
  for (std::size_t i = 0; i < level.seats.size(); ++i) {
    state.slot[i] = static_cast<std::uint8_t>(level.seats[i].seatNumber);
  }
  return state;
}

void StateCodec::Encode(const SolverState& state, std::uint8_t* out) const {
  for (int i = 0; i < m_SeatCount; ++i) {
    const auto seat = static_cast<std::size_t>(i);
    // The slot must stay below 64, or it would spill into the claim bits: slot 5 with claims 2
    // packs to 5 | 128 = 133.
    out[i] = static_cast<std::uint8_t>(state.slot[seat] | (state.claims[seat] << 6));
  }
  out[m_SeatCount] = state.boarded1;
  out[m_SeatCount + 1] = state.boarded2;
  out[m_SeatCount + 2] =
      static_cast<std::uint8_t>((state.extraOpen ? 1 : 0) | (state.jumpUsed ? 2 : 0));
}

SolverState StateCodec::Decode(const std::uint8_t* in) const {
  // Seats past the count aren't stored, so they keep the zeros set here, as in InitialState.
  SolverState state;
  for (int i = 0; i < m_SeatCount; ++i) {
    const auto seat = static_cast<std::size_t>(i);
    state.slot[seat] = static_cast<std::uint8_t>(in[i] & 0x3F);
    state.claims[seat] = static_cast<std::uint8_t>(in[i] >> 6);
  }
  state.boarded1 = in[m_SeatCount];
  state.boarded2 = in[m_SeatCount + 1];
  state.extraOpen = (in[m_SeatCount + 2] & 1) != 0;
  state.jumpUsed = (in[m_SeatCount + 2] & 2) != 0;
  return state;
}

}  // namespace game::solver
