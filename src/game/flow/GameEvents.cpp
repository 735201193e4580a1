/*
 * Each factory takes an event object from the reference pool and fills in its one field, so firing
 * events reuses objects; an acquired event must get its field set before it is fired.
 */
#include "game/flow/GameEvents.h"

namespace game {

PrepareJumpEvent* PrepareJumpEvent::Create(platform::ReferencePool& pool, int customerNumber) {
  auto* e = pool.Acquire<PrepareJumpEvent>();
  e->CustomerNumber = customerNumber;
  return e;
}

JumpEvent* JumpEvent::Create(platform::ReferencePool& pool, game::Seat* seat) {
  auto* e = pool.Acquire<JumpEvent>();
  e->Seat = seat;
  return e;
}

SeatMoveCompletedEvent* SeatMoveCompletedEvent::Create(platform::ReferencePool& pool,
                                                       game::Seat* seat) {
  auto* e = pool.Acquire<SeatMoveCompletedEvent>();
  e->m_Seat = seat;
  return e;
}

}  // namespace game
