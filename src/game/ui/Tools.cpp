/*
 * Scales screen sizes, starts delayed callbacks, draws random numbers and formats coin amounts,
 * with no state of its own. A delayed call hands a small coroutine to the runner together with its
 * host and returns the routine's id.
 */
#include "game/ui/Tools.h"

#include <fmt/format.h>

#include <chrono>

#include "platform/core/Random.h"
#include "platform/core/Routine.h"

namespace game {
namespace {

// The callback is taken by value, so the coroutine frame owns it across the wait; a reference
// could dangle once the caller has returned. An empty function is skipped, since calling it would
// throw.
platform::Routine CallAfterSeconds(float seconds, std::function<void()> callback) {
  co_await platform::WaitForSeconds{seconds};
  if (callback) callback();
}

platform::Routine CallAtFrameEnd(std::function<void()> callback) {
  co_await platform::WaitForEndOfFrame{};
  if (callback) callback();
}

}  // namespace

float Tools::WidthDPI(const platform::Screen& screen) {
  return static_cast<float>(screen.Width()) / StandWidth;
}

float Tools::HeightDPI(const platform::Screen& screen) {
  return static_cast<float>(screen.Height()) / StandHeight;
}

float Tools::WidthHeightDPI(const platform::Screen& screen) {
  // The casts keep the division from truncating: 1080 x 2400 gives 2.222 / 1.778 = 1.25.
  return (static_cast<float>(screen.Height()) / static_cast<float>(screen.Width())) /
         (StandHeight / StandWidth);
}

platform::RoutineId Tools::WaitSecondsDoFunc(platform::RoutineRunner& runner,
                                             const platform::RoutineHost& host, float seconds,
                                             std::function<void()> callback) {
  return runner.Start(host, CallAfterSeconds(seconds, std::move(callback)));
}

platform::RoutineId Tools::WaitFrameEndDoFunc(platform::RoutineRunner& runner,
                                              const platform::RoutineHost& host,
                                              std::function<void()> callback) {
  return runner.Start(host, CallAtFrameEnd(std::move(callback)));
}

int Tools::RandInt(int min, int max) {
  // The distribution requires min <= max, so a reversed range has to leave here.
  if (max < min) return min;
  // Inclusive of max, also when max is the largest int (max + 1 would overflow).
  std::uniform_int_distribution<int> range(min, max);
  return range(platform::Random::Generator());
}

float Tools::RandFloat(float min, float max) { return platform::Random::Range(min, max); }

std::string Tools::NumToMoney(int num) {
  // Negative amounts also print in full. Above 999 the decimal is rounded, so 1999 becomes "2.0k".
  if (num <= 999) return fmt::format("{}", num);
  return fmt::format("{:.1f}k", static_cast<float>(num) / 1000.0f);
}

std::uint32_t Tools::ClockSeed() {
  return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace game
