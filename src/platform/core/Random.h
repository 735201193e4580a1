#pragma once

#include <cstdint>
#include <random>

namespace platform {

/// The engine's random numbers: one generator for the process, seeded from the clock
/// at start; tests seed it to get repeatable runs.
class Random {
 public:
  static void Seed(std::uint32_t seed);
  /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Uniform float in [min, max].
  static float Range(float min, float max);
  static std::mt19937& Generator();
};

}  // namespace platform
