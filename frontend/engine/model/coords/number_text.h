#pragma once
#include <string>

namespace velmo {

// JavaScript's Number.prototype.toString for a double (shortest round-trip digits).
std::string numberText(double value);

// JavaScript's Number.prototype.toFixed: the exact binary value rounded to `digits` decimals,
// halves away from zero.
std::string toFixed(double value, int digits);

}  // namespace velmo

namespace velmo {

// JavaScript's Math.round: nearest integer, halves toward positive infinity (also when negative).
double jsRound(double value);

}  // namespace velmo
