#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <random>
#include <ranges>
#include <string>
#include <vector>

#include "platform/core/RoutineRunner.h"
#include "platform/engine/Input.h"

namespace game {

/// Small utilities: screen-scale factors against the 1080 x 1920 reference, delayed
/// callbacks, random numbers, the coin-amount text and a few list helpers.
class Tools {
 public:
  Tools() = delete;

  static constexpr float StandWidth = 1080.0f;
  static constexpr float StandHeight = 1920.0f;

  /// Screen width in pixels / StandWidth.
  static float WidthDPI(const platform::Screen& screen);
  /// Screen height in pixels / StandHeight.
  static float HeightDPI(const platform::Screen& screen);
  /// (height / width) / (StandHeight / StandWidth): 1 on a 9:16 portrait screen, larger
  /// on taller ones.
  static float WidthHeightDPI(const platform::Screen& screen);

  /// Calls callback once, after that many seconds of scaled game time, from a routine on
  /// host; never when the host is deactivated or destroyed first. Returns the routine's
  /// id (0 when the host is inactive and nothing was started).
  static platform::RoutineId WaitSecondsDoFunc(platform::RoutineRunner& runner,
                                               const platform::RoutineHost& host, float seconds,
                                               std::function<void()> callback);
  /// Calls callback once at the end of the current frame, on the same terms.
  static platform::RoutineId WaitFrameEndDoFunc(platform::RoutineRunner& runner,
                                                const platform::RoutineHost& host,
                                                std::function<void()> callback);

  /// Uniform integer from min to max, both included (min when max < min).
  static int RandInt(int min, int max);
  /// Uniform float from min to max (min when max < min).
  static float RandFloat(float min, float max);

  /// The coin-amount text: the number itself up to 999, else thousands with one decimal
  /// and a k (1500 → "1.5k", 12345 → "12.3k").
  static std::string NumToMoney(int num);

  /// A new list holding the elements in order.
  template <std::ranges::input_range Array>
  static std::vector<std::ranges::range_value_t<Array>> ArrayToList(const Array& array) {
    std::vector<std::ranges::range_value_t<Array>> list;
    if constexpr (std::ranges::sized_range<Array>) list.reserve(std::ranges::size(array));
    for (const auto& element : array) list.push_back(element);
    return list;
  }

  /// The number of elements that are not null (pointers, smart pointers, functions).
  template <std::ranges::input_range Array>
  requires requires(const std::ranges::range_value_t<Array>& element) { element == nullptr; }
  static int ArrayNoNullNum(const Array& array) {
    int count = 0;
    for (const auto& element : array) {
      if (!(element == nullptr)) ++count;
    }
    return count;
  }

  /// A new list with the elements in random order (each order equally likely), drawn
  /// from a fresh generator seeded from the clock; the input is left unchanged.
  template <typename T>
  static std::vector<T> RandomSort(const std::vector<T>& list) {
    std::mt19937 generator(ClockSeed());
    return RandomSort(list, generator);
  }

  /// The same with the caller's generator (repeatable shuffles in tests and tools).
  template <typename T, std::uniform_random_bit_generator Generator>
  static std::vector<T> RandomSort(const std::vector<T>& list, Generator& generator) {
    std::vector<T> result;
    result.reserve(list.size());
    for (const T& element : list) {
      // Any of the count + 1 gaps, the end included, so every order can come out.
      std::uniform_int_distribution<std::size_t> gap(0, result.size());
      result.insert(result.begin() + static_cast<std::ptrdiff_t>(gap(generator)), element);
    }
    return result;
  }

 private:
  static std::uint32_t ClockSeed();
};

}  // namespace game
