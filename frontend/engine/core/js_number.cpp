#include "core/js_number.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "core/js_string.h"

namespace velmo {
namespace {

// value = 0.d1 d2 ... dk × 10^point, k = count, d1 != 0, dk != 0.
struct Decimal {
  char digits[24];
  int count = 0;
  int point = 0;
};

constexpr double kPowersOf10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

void stripTrailingZeros(Decimal& d) {
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
}

// Fast path for values with at most 15 significant digits and few decimals (document coordinates
// are cut to 2 decimals): such a decimal is unique in the value's rounding interval, and
// m / 10^k is the correctly rounded double of that decimal when m < 2^53 and 10^k is exact.
bool shortFastPath(double v, Decimal& out) {
  if (v >= 1e15) return false;
  for (int k = 0; k <= 22; ++k) {
    const double scaled = v * kPowersOf10[k];
    if (scaled >= 1e15) return false;
    const double m = std::nearbyint(scaled);
    if (m == 0 || m / kPowersOf10[k] != v) continue;
    auto integer = static_cast<std::uint64_t>(m);
    char reversed[24];
    int n = 0;
    while (integer > 0) {
      reversed[n++] = static_cast<char>('0' + integer % 10);
      integer /= 10;
    }
    for (int i = 0; i < n; ++i) out.digits[i] = reversed[n - 1 - i];
    out.count = n;
    out.point = n - k;
    stripTrailingZeros(out);
    return true;
  }
  return false;
}

// Reads the "%.*e" text "d.ddde±x" into digits and a power of ten of the first digit.
void readExponentText(const char* text, Decimal& d, int& exponent) {
  d.count = 0;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') d.digits[d.count++] = *p;
  }
  exponent = std::atoi(p + 1);
}

void writeExponentText(const Decimal& d, int exponent, char* out, std::size_t size) {
  std::size_t n = 0;
  out[n++] = d.digits[0];
  if (d.count > 1) {
    out[n++] = '.';
    for (int i = 1; i < d.count; ++i) out[n++] = d.digits[i];
  }
  std::snprintf(out + n, size - n, "e%d", exponent);
}

// Moves the last digit one unit up or down, keeping the digit count.
void stepLastDigit(Decimal& d, int& exponent, bool up) {
  int i = d.count - 1;
  if (up) {
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i < 0) {
      d.digits[0] = '1';
      ++exponent;
    } else {
      ++d.digits[i];
    }
  } else {
    while (i >= 0 && d.digits[i] == '0') d.digits[i--] = '9';
    --d.digits[i];  // d1 != 0, so a non-zero digit exists
    if (d.digits[0] == '0') {
      for (int j = 0; j + 1 < d.count; ++j) d.digits[j] = d.digits[j + 1];
      d.digits[d.count - 1] = '9';
      --exponent;
    }
  }
}

ShortestExponentWriter& shortestExponentWriter() {
  static ShortestExponentWriter writer = nullptr;
  return writer;
}

// The writer's text, when it is the exponent form with at most 17 digits.
bool readWrittenExponent(double v, Decimal& out, int& exponent) {
  const ShortestExponentWriter writer = shortestExponentWriter();
  if (!writer) return false;
  char text[48];
  const std::size_t length = writer(v, text, sizeof text);
  if (length == 0 || length >= sizeof text) return false;
  text[length] = '\0';
  const char* e = std::strchr(text, 'e');
  if (!e || e - text > 18) return false;
  readExponentText(text, out, exponent);
  return out.count > 0;
}

// General path: at each precision p the only p-digit decimals that can lie in the value's
// rounding interval are the two neighbours of the value. The correctly rounded one (printf) is
// the closer; when it fails to read back (the interval is lopsided at powers of two) the other
// neighbour may still succeed. 17 digits always succeed. Below 15 digits at most one decimal
// fits a normal double's interval, so the search starts there; subnormals carry fewer bits and
// may need fewer digits.
void shortestDigits(double v, Decimal& out) {
  if (shortFastPath(v, out)) return;
  if (int exponent = 0; readWrittenExponent(v, out, exponent)) {
    out.point = exponent + 1;
    stripTrailingZeros(out);
    return;
  }
  char text[48];
  const int firstPrecision = v < 2.2250738585072014e-308 ? 1 : 15;
  for (int precision = firstPrecision; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision - 1, v);
    int exponent = 0;
    readExponentText(text, out, exponent);
    const double back = std::strtod(text, nullptr);
    bool found = back == v;
    if (!found && precision < 17) {
      stepLastDigit(out, exponent, back < v);
      writeExponentText(out, exponent, text, sizeof text);
      found = std::strtod(text, nullptr) == v;
    }
    if (found || precision == 17) {
      out.point = exponent + 1;
      stripTrailingZeros(out);
      return;
    }
  }
}

void appendDecimal(std::string& out, const Decimal& d) {
  const int k = d.count;
  const int n = d.point;
  if (k <= n && n <= 21) {
    out.append(d.digits, k);
    out.append(static_cast<std::size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out.append(d.digits, n);
    out.push_back('.');
    out.append(d.digits + n, k - n);
  } else if (-6 < n && n <= 0) {
    out.append("0.");
    out.append(static_cast<std::size_t>(-n), '0');
    out.append(d.digits, k);
  } else {
    out.push_back(d.digits[0]);
    if (k > 1) {
      out.push_back('.');
      out.append(d.digits + 1, k - 1);
    }
    out.push_back('e');
    out.push_back(n - 1 >= 0 ? '+' : '-');
    out.append(std::to_string(std::abs(n - 1)));
  }
}

bool isDigitIn(char c, int radix) {
  if (radix <= 10) return c >= '0' && c < '0' + radix;
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

// Length of a StrDecimalLiteral without sign at the start of text, or 0 when there is none.
std::size_t decimalLiteralLength(std::string_view text) {
  std::size_t i = 0;
  std::size_t mantissaDigits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++mantissaDigits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t digitsStart = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (j == digitsStart) return 0;
    i = j;
  }
  return i;
}

}  // namespace

void appendJsNumber(std::string& out, double value) {
  if (std::isnan(value)) {
    out.append("NaN");
    return;
  }
  if (value == 0) {
    out.push_back('0');
    return;
  }
  if (value < 0) {
    out.push_back('-');
    value = -value;
  }
  if (std::isinf(value)) {
    out.append("Infinity");
    return;
  }
  if (value < 9007199254740992.0 && value == std::floor(value)) {
    out.append(std::to_string(static_cast<std::uint64_t>(value)));
    return;
  }
  Decimal d;
  shortestDigits(value, d);
  appendDecimal(out, d);
}

void setShortestExponentWriter(ShortestExponentWriter writer) { shortestExponentWriter() = writer; }

std::string jsNumberToString(double value) {
  std::string out;
  appendJsNumber(out, value);
  return out;
}

namespace {

// Any precision and magnitude, through printf.
std::string printfFixed(double value, int digits) {
  if (std::isnan(value)) return "NaN";
  if (std::fabs(value) >= 1e21) return jsNumberToString(value);
  std::string sign = value < 0 ? "-" : "";
  const double magnitude = std::fabs(value);
  // printf rounds exact halves to even; JS rounds them up. A half at this precision is exactly a
  // value whose binary scaling by 2^(digits+1) is an odd integer, and it prints exactly with one
  // more digit, ending in 5.
  const double scaled = std::ldexp(magnitude, digits + 1);
  const bool half = scaled == std::floor(scaled) && std::fmod(scaled, 2.0) == 1.0;
  std::string text(digits + 2 + 330, '\0');
  const int written = std::snprintf(text.data(), text.size(), "%.*f", half ? digits + 1 : digits, magnitude);
  text.resize(static_cast<std::size_t>(written));
  if (half) {
    text.pop_back();                   // the 5
    if (digits == 0) text.pop_back();  // the decimal point
    int i = static_cast<int>(text.size()) - 1;
    while (i >= 0 && (text[i] == '9' || text[i] == '.')) {
      if (text[i] == '9') text[i] = '0';
      --i;
    }
    if (i < 0) {
      text.insert(text.begin(), '1');
    } else {
      ++text[i];
    }
  }
  return sign + text;
}

// Few digits and |value| < 2^53: value = m * 2^e exactly, so value * 10^digits = m * 10^digits * 2^e
// (below 2^63) is rounded in integers, halves up; no floating-point step can tip a near-half.
bool appendSmallFixed(std::string& out, double value, int digits) {
  static constexpr std::uint64_t kScale[] = {1, 10, 100, 1000};
  if (digits > 3 || !(std::fabs(value) < 9007199254740992.0)) return false;
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = -1074;
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  const std::uint64_t scaled = mantissa * kScale[digits];
  std::uint64_t units = 0;
  if (exponent >= 0) {
    units = scaled << exponent;
  } else if (exponent > -64) {
    const int shift = -exponent;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
    units = (scaled >> shift) + (rest >= (std::uint64_t{1} << (shift - 1)) ? 1 : 0);
  }
  char text[32];
  char* end = text + sizeof text;
  char* p = end;
  std::uint64_t whole = units / kScale[digits];
  std::uint64_t fraction = units % kScale[digits];
  for (int i = 0; i < digits; ++i) {
    *--p = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  if (digits > 0) *--p = '.';
  do {
    *--p = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  if (value < 0) *--p = '-';
  out.append(p, end);
  return true;
}

}  // namespace

void appendJsFixed(std::string& out, double value, int digits) {
  if (digits < 0 || digits > 100)
    throw std::range_error("toFixed() digits argument must be between 0 and 100");
  if (!appendSmallFixed(out, value, digits)) out += printfFixed(value, digits);
}

std::string jsToFixed(double value, int digits) {
  std::string out;
  appendJsFixed(out, value, digits);
  return out;
}

double jsMathRound(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 4503599627370496.0) return value;
  double result = std::floor(value);
  if (value - result >= 0.5) result += 1;
  if (result == 0 && std::signbit(value)) return -0.0;
  return result;
}

double jsStringToNumber(std::string_view text) {
  text = jsTrim(text);
  if (text.empty()) return 0;
  if (text.size() > 2 && text[0] == '0') {
    int radix = 0;
    if (text[1] == 'x' || text[1] == 'X') radix = 16;
    if (text[1] == 'o' || text[1] == 'O') radix = 8;
    if (text[1] == 'b' || text[1] == 'B') radix = 2;
    if (radix != 0) {
      double result = 0;
      for (std::size_t i = 2; i < text.size(); ++i) {
        if (!isDigitIn(text[i], radix)) return NAN;
        result = result * radix + digitValue(text[i]);
      }
      return result;
    }
  }
  bool negative = false;
  std::string_view body = text;
  if (body[0] == '+' || body[0] == '-') {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  if (body == "Infinity") return negative ? -INFINITY : INFINITY;
  if (body.empty() || decimalLiteralLength(body) != body.size()) return NAN;
  // strtod would also take "inf", "nan" and hex floats; the literal was checked above.
  const std::string literal(text);
  return std::strtod(literal.c_str(), nullptr);
}

unsigned jsToUint32(double value) {
  if (!std::isfinite(value)) return 0;
  const double truncated = std::trunc(value);
  const double modulo = std::fmod(truncated, 4294967296.0);
  const double positive = modulo < 0 ? modulo + 4294967296.0 : modulo;
  return static_cast<unsigned>(positive);
}

int jsToInt32(double value) { return static_cast<int>(jsToUint32(value)); }

}  // namespace velmo
