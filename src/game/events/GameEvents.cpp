#include "game/events/GameEvents.h"

namespace game {

const int BeginJumpEvent::EventId = platform::EventIdOf<BeginJumpEvent>();
const int PrepareJumpEvent::EventId = platform::EventIdOf<PrepareJumpEvent>();
const int JumpEvent::EventId = platform::EventIdOf<JumpEvent>();
const int EndJumpEvent::EventId = platform::EventIdOf<EndJumpEvent>();
const int SeatMoveCompletedEvent::EventId = platform::EventIdOf<SeatMoveCompletedEvent>();
const int SeatMoveEvent::EventId = platform::EventIdOf<SeatMoveEvent>();
const int ExtraSeatPanelEvent::EventId = platform::EventIdOf<ExtraSeatPanelEvent>();
const int LevelWinEvent::EventId = platform::EventIdOf<LevelWinEvent>();

BeginJumpEvent* BeginJumpEvent::Create(platform::ReferencePool& pool) {
  return pool.Acquire<BeginJumpEvent>();
}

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

EndJumpEvent* EndJumpEvent::Create(platform::ReferencePool& pool) {
  return pool.Acquire<EndJumpEvent>();
}

SeatMoveCompletedEvent* SeatMoveCompletedEvent::Create(platform::ReferencePool& pool, int seatId) {
  auto* e = pool.Acquire<SeatMoveCompletedEvent>();
  e->m_SeatId = seatId;
  return e;
}

SeatMoveEvent* SeatMoveEvent::Create(platform::ReferencePool& pool) {
  return pool.Acquire<SeatMoveEvent>();
}

ExtraSeatPanelEvent* ExtraSeatPanelEvent::Create(platform::ReferencePool& pool) {
  return pool.Acquire<ExtraSeatPanelEvent>();
}

LevelWinEvent* LevelWinEvent::Create(platform::ReferencePool& pool) {
  return pool.Acquire<LevelWinEvent>();
}

}  // namespace game
