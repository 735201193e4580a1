#include "game/progress/HeartCompoment.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/progress/Constant.h"
#include "game/progress/DateTimeText.h"

namespace game {

HeartCompoment::HeartCompoment(platform::Settings& settings, const platform::WallClock& clock,
                               int maxHeartNum, int oneHeartRecoverTime)
    : MaxHeartNum(maxHeartNum),
      OneHeartRecoverTime(oneHeartRecoverTime),
      m_Settings(settings),
      m_Clock(clock) {}

int HeartCompoment::RecoverPeriodSeconds() const { return std::max(OneHeartRecoverTime, 1); }

int HeartCompoment::GetHeartNum() const {
  // A damaged file may hold any number; the game only ever sees 0 … MaxHeartNum.
  const int stored = m_Settings.GetInt(Constant::Setting::Heart, DefaultHeartNum);
  return std::clamp(stored, 0, std::max(MaxHeartNum, 0));
}

void HeartCompoment::CheckHeartIsCanAdd() {
  if (GetHeartNum() >= MaxHeartNum) return;
  const platform::LocalDateTime due = GetNextHeartTime();
  const platform::LocalDateTime now = m_Clock.Now();
  if (now < due) return;
  const double elapsed = std::chrono::duration<double>(now - due).count();
  // The heart due now, plus one for every further full period.
  const double gain = std::floor(elapsed / RecoverPeriodSeconds()) + 1.0;
  AddHeart(static_cast<int>(std::min(gain, static_cast<double>(std::numeric_limits<int>::max()))));
  // The new period starts now; what passed beyond the last full period is not carried over.
  RecordNextHeartTime();
}

bool HeartCompoment::DrawHeart(int num) {
  const int hearts = GetHeartNum();
  if (hearts < 1 || num < 1 || hearts < num) return false;
  if (hearts == MaxHeartNum) RecordNextHeartTime();
  m_Settings.SetInt(Constant::Setting::Heart, hearts - num);
  return true;
}

void HeartCompoment::AddHeart(int num) {
  // Summed wide, so that no num overflows; what is stored lies within 0 … MaxHeartNum.
  const std::int64_t sum = static_cast<std::int64_t>(GetHeartNum()) + num;
  const int stored = sum > MaxHeartNum ? MaxHeartNum : (sum < 0 ? 0 : static_cast<int>(sum));
  m_Settings.SetInt(Constant::Setting::Heart, stored);
}

void HeartCompoment::RecordNextHeartTime() {
  const platform::LocalDateTime next = m_Clock.Now() + SecondToTimeSpan(RecoverPeriodSeconds());
  m_Settings.SetString(Constant::Setting::NextHeartTime, FormatLocalDateTime(next));
}

platform::LocalDateTime HeartCompoment::GetNextHeartTime() const {
  const std::string text = m_Settings.GetString(Constant::Setting::NextHeartTime);
  return ParseLocalDateTime(text).value_or(EarliestLocalDateTime());
}

std::string HeartCompoment::GetNextHeartTimeStr() const {
  if (GetHeartNum() >= MaxHeartNum) return "Max";
  using namespace std::chrono;
  const auto remaining = GetNextHeartTime() - m_Clock.Now();
  // Whole seconds left, cut like a countdown; a heart already due shows 00:00 until the
  // next step adds it.
  const std::int64_t total = remaining.count() <= 0 ? 0 : duration_cast<seconds>(remaining).count();
  const std::int64_t hours = total / 3600;
  const std::int64_t minutes = total / 60 % 60;
  const std::int64_t secs = total % 60;
  if (hours > 0) return fmt::format("{}:{:02}:{:02}", hours, minutes, secs);
  return fmt::format("{:02}:{:02}", minutes, secs);
}

std::chrono::seconds HeartCompoment::SecondToTimeSpan(int s) {
  return std::chrono::minutes(s / 60) + std::chrono::seconds(s % 60);
}

}  // namespace game
