#pragma once
#include <cstdint>

namespace velmo::rough {

// The generator's seeded integer PRNG (mulberry32: 32 bits of state, period 2^32).
// Seeds are reduced to the 32-bit state by one rule:
//   1. a non-finite seed counts as 0; others are cut toward zero to an integer and
//      clamped to the signed 64-bit range;
//   2. that 64-bit value v (two's complement, so -1 is all ones) is folded:
//      state = low32(v) XOR high32(v).
// So 1 → 1, -1 → 0 (0xffffffff ^ 0xffffffff), 2^32 → 1, and seeds that differ only above
// bit 31 still give different strokes unless they fold to the same value.
class Random {
 public:
  explicit Random(double seed) : state_(reduceSeed(seed)) {}
  static std::uint32_t reduceSeed(double seed);
  static std::uint32_t reduceSeed(std::int64_t seed);

  // Uniform in [0, 1).
  double next();
  // Uniform in [-range, range).
  double spread(double range) { return (next() * 2 - 1) * range; }

 private:
  std::uint32_t state_;
};

}  // namespace velmo::rough
