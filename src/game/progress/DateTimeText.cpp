/*
 * Converts local date-times to and from a fixed 19-character text. Parsing checks the shape, then
 * the digits, then the calendar; each step relies on the one before, and the first failure ends it
 * with no value.
 */
#include "game/progress/DateTimeText.h"

#include <fmt/format.h>

#include <chrono>

namespace game {
namespace {

// Reads count digits at text[at]; false if any is not a digit.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  // No bounds check is made: the caller must already know that at + count lies within the text.
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::string FormatLocalDateTime(platform::LocalDateTime time) {
  using namespace std::chrono;
  // floor rounds towards the past, so a moment before the clock's epoch still gets its own day and
  // a time of day that is not negative.
  const auto day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss clock{floor<seconds>(time - day)};
  return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                     clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

std::optional<platform::LocalDateTime> ParseLocalDateTime(std::string_view text) {
  // yyyy/MM/dd HH:mm:ss
  if (text.size() != 19 || text[4] != '/' || text[7] != '/' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) ||
      !ReadDigits(text, 8, 2, day) || !ReadDigits(text, 11, 2, hour) ||
      !ReadDigits(text, 14, 2, minute) || !ReadDigits(text, 17, 2, second)) {
    return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // ok() knows month lengths and leap years: 2024/02/29 passes, 2024/04/31 does not. Year 0 needs
  // its own test because the chrono calendar accepts it.
  if (year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return platform::MakeLocalDateTime(year, static_cast<unsigned>(month), static_cast<unsigned>(day),
                                     static_cast<unsigned>(hour), static_cast<unsigned>(minute),
                                     static_cast<unsigned>(second));
}

platform::LocalDateTime EarliestLocalDateTime() { return platform::MakeLocalDateTime(1, 1, 1); }

}  // namespace game
