/*
 * Folds a seed into 32 bits of state and steps that state to produce the pen's random numbers.
 * Each call of next() changes the state, so equal seeds match only under the same order of calls.
 */
#include "graphics/rough/random.h"

#include <cmath>

namespace velmo::rough {

std::uint32_t Random::reduceSeed(std::int64_t seed) {
  auto bits = static_cast<std::uint64_t>(seed);
  return static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32);
}

std::uint32_t Random::reduceSeed(double seed) {
  if (!std::isfinite(seed)) return 0;
  double whole = std::trunc(seed);
  // 2^63 is exactly representable; anything at or beyond it is clamped.
  if (whole >= 9223372036854775808.0) return reduceSeed(INT64_MAX);
  if (whole < -9223372036854775808.0) return reduceSeed(INT64_MIN);
  return reduceSeed(static_cast<std::int64_t>(whole));
}

double Random::next() {
  std::uint32_t t = state_ += 0x6D2B79F5u;
  t = (t ^ (t >> 15)) * (t | 1u);
  t ^= t + (t ^ (t >> 7)) * (t | 61u);
  t ^= t >> 14;
  // The divisor is 2^32, so the largest result is just below 1.
  return static_cast<double>(t) / 4294967296.0;
}

}  // namespace velmo::rough
