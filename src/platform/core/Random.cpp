/*
 * Draws numbers from one shared generator, so each draw advances the sequence that later callers
 * see.
 */
#include "platform/core/Random.h"

#include <chrono>

namespace platform {

std::mt19937& Random::Generator() {
  static std::mt19937 generator(
      static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return generator;
}

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range returns before drawing and leaves the sequence untouched.
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the -1: Range(0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(Generator());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  std::uniform_real_distribution<float> dist(min, max);
  const float value = dist(Generator());
  return value > max ? max : value;
}

}  // namespace platform
