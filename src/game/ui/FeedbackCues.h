#pragma once

#include <functional>
#include <span>

#include "platform/engine/Haptics.h"

namespace game {

class Entity;

/// The events of play that the player hears and, on a device that can, feels.
enum class Cue {
  SeatPicked,
  SeatDropped,
  DropRefused,
  PassengerSeated,
  LevelWon,
  TimeOut,
  LevelFailed,
  CoinsCounted,
  BoosterFreeze,
  BoosterJump,
  BoosterExtra,
  ClockTick,
  HeartGained,
  NotEnoughCoins,
};

/// Every cue, in the order above.
inline constexpr Cue kAllCues[] = {
    Cue::SeatPicked,   Cue::SeatDropped, Cue::DropRefused,  Cue::PassengerSeated, Cue::LevelWon,
    Cue::TimeOut,      Cue::LevelFailed, Cue::CoinsCounted, Cue::BoosterFreeze,   Cue::BoosterJump,
    Cue::BoosterExtra, Cue::ClockTick,   Cue::HeartGained,  Cue::NotEnoughCoins};

/// One call per event: plays the event's sound (its group obeys the sound switch) and
/// its vibration pattern (unless the haptics switch is off or the run has no vibration).
class FeedbackCues {
 public:
  /// The clock ticks as it passes each of its last this many whole seconds.
  static constexpr int kTickSeconds = 10;

  FeedbackCues() = delete;

  /// Plays the cue; a level sound follows bindingEntity when one is given.
  static void Play(Cue cue, Entity* bindingEntity = nullptr);

  /// The cue's name as the simulator shows it ("SeatPicked").
  static const char* Name(Cue cue);
  /// The cue's vibration: empty for the cues that only sound.
  static const platform::VibrationPattern& Pattern(Cue cue);

  /// The whole second of the clock's last kTickSeconds that a step of the remaining time
  /// from `before` down to `after` passed, or 0 for none (a step onto 0 is the time-out,
  /// not a tick). Each mark is passed by exactly one step.
  static int PassedTickMark(float before, float after);

  /// Hears of every cue played (the simulator lists them); an empty function stops it.
  static void SetObserver(std::function<void(Cue)> observer);
};

}  // namespace game
