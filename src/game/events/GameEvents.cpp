/*
 * Takes each event from the pool and overwrites its payload, because a reused instance may still
 * carry earlier values.
 */
#include "game/events/GameEvents.h"

namespace game {

PrepareJumpEvent* PrepareJumpEvent::Create(platform::ReferencePool& pool, int customerNumber) {
  auto* e = pool.Acquire<PrepareJumpEvent>();
  e->CustomerNumber = customerNumber;
  return e;
}

JumpEvent* JumpEvent::Create(platform::ReferencePool& pool, int seatId) {
  auto* e = pool.Acquire<JumpEvent>();
  e->SeatId = seatId;
  return e;
}

// Being a member, it can set the private m_SeatId that handlers only read.
SeatMoveCompletedEvent* SeatMoveCompletedEvent::Create(platform::ReferencePool& pool, int seatId) {
  auto* e = pool.Acquire<SeatMoveCompletedEvent>();
  e->m_SeatId = seatId;
  return e;
}

}  // namespace game
