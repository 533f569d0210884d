#pragma once
// Number helpers with JavaScript's exact results: documents and clipboard text are compared byte
// for byte with what a JS engine writes, and scripts see JS arithmetic.
#include <cstddef>
#include <string>
#include <string_view>

namespace velmo {

// `String(value)` / `Number.prototype.toString()`: the shortest digits that read back as the same
// double (the closest such when several tie), in fixed notation for 1e-7 <= |value| < 1e21 and
// exponent notation ("1e+21", "1.5e-7") outside; "-0" prints as "0"; "NaN", "Infinity", "-Infinity".
std::string jsNumberToString(double value);

// Appends jsNumberToString(value) to out without a temporary (the JSON writer's hot path).
void appendJsNumber(std::string& out, double value);

// Writes the shortest digits of a positive finite double as "d.ddde±x" (what JS's toExponential()
// writes without an argument) into out, NUL-terminated; returns the length, 0 when it cannot.
using ShortestExponentWriter = std::size_t (*)(double value, char* out, std::size_t size);
// Where number text finds the shortest digits of a value with many decimals. The C library's way
// (printf, then strtod to check) is the default; the wasm build passes its JS engine's, since
// there the C library works in 128-bit long doubles emulated in software (tens of microseconds a
// number, and a resize writes a scaled font size per shape). Null restores the default.
void setShortestExponentWriter(ShortestExponentWriter writer);

// `Number.prototype.toFixed(digits)`: rounds the exact binary value, halves away from zero.
// Throws std::range_error "toFixed() digits argument must be between 0 and 100" otherwise.
std::string jsToFixed(double value, int digits);

// Appends jsToFixed(value, digits) to out; up to 3 digits it formats in integers (path text).
void appendJsFixed(std::string& out, double value, int digits);

// `Math.round`: nearest integer, halves toward +infinity, keeping -0 for -0.5 <= value < 0.
double jsMathRound(double value);

// `Number(text)`: JS white space trimmed; "" gives 0; decimal literals, "Infinity" with a sign,
// and unsigned 0x / 0o / 0b integers; anything else gives NaN.
double jsStringToNumber(std::string_view text);

// `ToInt32` and `ToUint32`: modulo 2^32 of the truncated value; NaN and infinities give 0.
int jsToInt32(double value);
unsigned jsToUint32(double value);

}  // namespace velmo
