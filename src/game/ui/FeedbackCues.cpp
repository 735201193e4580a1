/*
 * Turns one event of play into a sound, a vibration and a call to an optional observer, all driven
 * by a single table indexed by the cue's enum value. Name and Pattern read the same table, so a
 * cue is described in one place. PassedTickMark stands apart: it is plain arithmetic on two clock
 * readings and plays nothing itself.
 */
#include "game/ui/FeedbackCues.h"

#include <cmath>
#include <variant>

#include "game/entry/GameEntry.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/SoundHapticsSettings.h"
#include "game/ui/Tools.h"
#include "game/ui/UIIds.h"

namespace game {

namespace {

/// A level sound picked at random from first … last, or one UI sound.
struct LevelSounds {
  // The ids between first and last must all be sounds of the same cue, since the pick is made on
  // their integer values. A cue with one sound names it twice.
  SoundId first;
  SoundId last;
};
using CueSound = std::variant<LevelSounds, UISoundId>;

struct CueSpec {
  const char* name;
  CueSound sound;
  platform::VibrationPattern pattern;  // milliseconds, on and off in turn
};

const CueSpec& Spec(Cue cue) {
  // Rows must stand in the order of Cue, because the enum value is the index; the assert below
  // checks only their number.
  static const CueSpec kSpecs[] = {
      {"SeatPicked", LevelSounds{SoundId::SeatPick1, SoundId::SeatPick2}, {{15}}},
      {"SeatDropped", LevelSounds{SoundId::SeatDrop1, SoundId::SeatDrop3}, {{25}}},
      {"DropRefused", LevelSounds{SoundId::DropRefused, SoundId::DropRefused}, {{30, 50, 30}}},
      {"PassengerSeated", LevelSounds{SoundId::PassengerSeated, SoundId::PassengerSeated}, {{20}}},
      {"LevelWon", UISoundId::LevelWin, {{40, 60, 40, 60, 120}}},
      {"TimeOut", UISoundId::TimeOut, {{150, 80, 250}}},
      {"LevelFailed", UISoundId::LevelFail, {}},
      {"CoinsCounted", UISoundId::CoinsCounted, {}},
      {"BoosterFreeze", LevelSounds{SoundId::BoosterFreeze, SoundId::BoosterFreeze}, {}},
      {"BoosterJump", LevelSounds{SoundId::BoosterJump, SoundId::BoosterJump}, {}},
      {"BoosterExtra", LevelSounds{SoundId::BoosterExtra, SoundId::BoosterExtra}, {}},
      {"ClockTick", UISoundId::ClockTick, {}},
      {"HeartGained", UISoundId::HeartGained, {}},
      {"NotEnoughCoins", UISoundId::NotEnoughCoins, {}},
  };
  static_assert(std::size(kSpecs) == std::size(kAllCues));
  return kSpecs[static_cast<std::size_t>(cue)];
}

std::function<void(Cue)>& Observer() {
  static std::function<void(Cue)> observer;
  return observer;
}

}  // namespace

void FeedbackCues::Play(Cue cue, Entity* bindingEntity) {
  const CueSpec& spec = Spec(cue);
  if (const auto* level = std::get_if<LevelSounds>(&spec.sound)) {
    const int id = Tools::RandInt(static_cast<int>(level->first), static_cast<int>(level->last));
    SoundExtension::PlaySound(GameEntry::Sound(), id, bindingEntity);
  } else {
    SoundExtension::PlayUISound(GameEntry::Sound(), std::get<UISoundId>(spec.sound));
  }
  platform::HapticsDevice* haptics = GameEntry::Haptics();
  // The sound has already been started here, so a missing device, an empty pattern or muted
  // haptics drops only the vibration.
  if (haptics && !spec.pattern.milliseconds.empty() && !SoundHapticsSettings::IsHapticsMuted())
    haptics->Vibrate(spec.pattern);
  if (Observer()) Observer()(cue);
}

const char* FeedbackCues::Name(Cue cue) { return Spec(cue).name; }

const platform::VibrationPattern& FeedbackCues::Pattern(Cue cue) { return Spec(cue).pattern; }

int FeedbackCues::PassedTickMark(float before, float after) {
  // Written as negated comparisons so that a NaN also yields 0, as do a clock that stands still or
  // runs up and a step that reaches 0.
  if (!(after > 0.0f) || !(before > after)) return 0;
  // A mark counts when the clock goes below it: 10.4 to 9.9 gives 10, while 5.1 to 5.0 gives 0 and
  // the next step, 5.0 to 4.9, gives 5. A long step such as 5.5 to 2.5 reports only its highest
  // mark, 5.
  const float mark = std::floor(before);
  if (mark > static_cast<float>(kTickSeconds) || mark < 1.0f || !(mark > after)) return 0;
  return static_cast<int>(mark);
}

void FeedbackCues::SetObserver(std::function<void(Cue)> observer) {
  Observer() = std::move(observer);
}

}  // namespace game
