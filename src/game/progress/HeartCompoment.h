#pragma once

#include <chrono>
#include <string>

#include "platform/core/Clock.h"
#include "platform/framework/settings/Settings.h"

namespace game {

/// The player's hearts: one is paid to start or retry a level, one comes back with a win,
/// and below the cap they regenerate one per OneHeartRecoverTime seconds of local
/// wall-clock time, across restarts, because the count ("Setting.Heart") and the moment
/// the next heart is due ("Setting.NextHeartTime") live in the settings store. Nothing
/// here saves the store. Main thread only.
class HeartCompoment {
 public:
  /// The count read when the store has none (a first run).
  static constexpr int DefaultHeartNum = 5;

  /// settings and clock are borrowed and must outlive the component.
  HeartCompoment(platform::Settings& settings, const platform::WallClock& clock, int maxHeartNum,
                 int oneHeartRecoverTime = 1800);

  /// The cap: regeneration stops at it and additions are clamped to it.
  int MaxHeartNum;
  /// Seconds of wall-clock time per regenerated heart; values below 1 count as 1.
  int OneHeartRecoverTime;

  /// The stored count (5 when none is stored), held within 0 … MaxHeartNum: a damaged
  /// count above the cap reads as the cap, a negative one as 0.
  int GetHeartNum() const;
  /// The regeneration step; call once a frame. Below the cap and with the next heart due,
  /// adds the heart due plus one per further full period, then starts a new period now.
  void CheckHeartIsCanAdd();
  /// Spends num hearts; false, changing nothing, when fewer than num are left (or num < 1).
  /// Spending at the cap starts the regeneration clock.
  bool DrawHeart(int num);
  /// Adds num hearts (negative takes away), keeping the count within 0 … MaxHeartNum.
  /// The next-heart time is left alone.
  void AddHeart(int num);
  /// Stores now + one recovery period as the moment the next heart is due.
  void RecordNextHeartTime();
  /// The stored moment of the next heart; 0001/01/01 00:00:00 when it is absent or does
  /// not parse, so that the next step refills the hearts.
  platform::LocalDateTime GetNextHeartTime() const;
  /// The countdown text: "Max" at the cap, else the time to the next heart as "mm:ss"
  /// ("H:mm:ss" from one hour on; "00:00" once it is due).
  std::string GetNextHeartTimeStr() const;
  /// s / 60 minutes and s % 60 seconds.
  static std::chrono::seconds SecondToTimeSpan(int s);

 private:
  int RecoverPeriodSeconds() const;

  platform::Settings& m_Settings;
  const platform::WallClock& m_Clock;
};

}  // namespace game
