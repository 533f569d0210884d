#include "model/coords/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace velmo {

namespace {

// Shortest decimal digits d1..dk and exponent n with value = 0.d1..dk × 10^n (JavaScript's k and n).
void shortestDigits(double value, std::string& digits, int& exponent) {
  char buffer[40];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  digits.clear();
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits.push_back(*p);
  }
  exponent = std::atoi(p + 1) + 1;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

std::string numberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (value == 0) return "0";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (value < 0) return std::string(1, '-').append(numberText(-value));
  std::string digits;
  int n = 0;
  shortestDigits(value, digits, n);
  const int k = static_cast<int>(digits.size());
  if (k <= n && n <= 21) return digits + std::string(n - k, '0');
  if (0 < n && n <= 21) return digits.substr(0, n) + "." + digits.substr(n);
  if (-6 < n && n <= 0) return "0." + std::string(-n, '0') + digits;
  const int e = n - 1;
  std::string exp(1, e < 0 ? '-' : '+');
  exp += std::to_string(std::abs(e));
  if (k == 1) return digits + "e" + exp;
  return digits.substr(0, 1) + "." + digits.substr(1) + "e" + exp;
}

std::string toFixed(double value, int digits) {
  if (std::isnan(value)) return "NaN";
  if (std::fabs(value) >= 1e21) return numberText(value);
  if (value < 0) return std::string(1, '-').append(toFixed(-value, digits));
  value = std::fabs(value);  // -0 prints without its sign
  // The exact decimal expansion of a double has at most 1074 fraction digits: round it by hand so
  // that a true half goes up, as JavaScript does, instead of printf's round-half-even.
  std::vector<char> buffer(1200);
  std::snprintf(buffer.data(), buffer.size(), "%.1080f", value);
  std::string text(buffer.data());
  const auto point = text.find('.');
  std::string whole = text.substr(0, point) + text.substr(point + 1, digits);
  const bool up = text[point + 1 + digits] >= '5';
  if (up) {
    int i = static_cast<int>(whole.size()) - 1;
    while (i >= 0 && whole[i] == '9') whole[i--] = '0';
    if (i < 0) {
      whole.insert(whole.begin(), '1');
    } else {
      ++whole[i];
    }
  }
  const auto intLength = whole.size() - digits;
  if (digits == 0) return whole;
  return whole.substr(0, intLength) + "." + whole.substr(intLength);
}

}  // namespace velmo

namespace velmo {

double jsRound(double value) {
  if (!std::isfinite(value)) return value;
  // floor(x + 0.5) would misround 0.49999999999999994 (the sum rounds up to 1).
  const double down = std::floor(value);
  const double result = value - down >= 0.5 ? down + 1 : down;
  // Math.round keeps the sign of a negative zero result (-0.4 → -0).
  return result == 0 && std::signbit(value) ? -0.0 : result;
}

}  // namespace velmo
