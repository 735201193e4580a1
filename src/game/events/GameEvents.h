#pragma once

#include "platform/framework/event/EventArgsOf.h"
#include "platform/framework/event/ReferencePool.h"

namespace game {

// The eight events through which the level's parts talk. Each comes from the bus's
// reference pool through its Create, which sets every payload field, so Clear has
// nothing to reset. Handlers must not keep the args or their payload after returning.
// Entities travel as entity ids: the entity may be gone by the time the event arrives.
// EventId is set during static initialisation (EventArgsOf); read it from running code,
// not from another static initialiser.

/// The jump booster was pressed; the queue controller answers with PrepareJumpEvent.
class BeginJumpEvent final : public platform::EventArgsOf<BeginJumpEvent> {};

/// The colour of the passenger about to jump; matching seats mark themselves.
class PrepareJumpEvent final : public platform::EventArgsOf<PrepareJumpEvent> {
 public:
  static PrepareJumpEvent* Create(platform::ReferencePool& pool, int customerNumber);

  int CustomerNumber = 0;
};

/// The player picked a marked seat: the front passenger jumps to it.
class JumpEvent final : public platform::EventArgsOf<JumpEvent> {
 public:
  static JumpEvent* Create(platform::ReferencePool& pool, int seatId);

  /// The entity id of the picked seat.
  int SeatId = 0;
};

/// The jump is over: seats clear their marks.
class EndJumpEvent final : public platform::EventArgsOf<EndJumpEvent> {};

/// A dragged seat was let go; only that seat snaps.
class SeatMoveCompletedEvent final : public platform::EventArgsOf<SeatMoveCompletedEvent> {
 public:
  static SeatMoveCompletedEvent* Create(platform::ReferencePool& pool, int seatId);

  /// The entity id of the seat let go.
  int SeatId() const { return m_SeatId; }

 private:
  int m_SeatId = 0;
};

/// The board changed; the sender is always the seat panel to search.
class SeatMoveEvent final : public platform::EventArgsOf<SeatMoveEvent> {};

/// The extra-column booster was used: the panel opens its last column.
class ExtraSeatPanelEvent final : public platform::EventArgsOf<ExtraSeatPanelEvent> {};

/// Every passenger is seated: the bus departs.
class LevelWinEvent final : public platform::EventArgsOf<LevelWinEvent> {};

}  // namespace game
