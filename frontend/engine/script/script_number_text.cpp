// Temporary stand-in until the shared JS number formatting lands.
#include "script/script_number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace velmo {

std::string scriptNumberText(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // Negative zero also compares equal to 0, so it prints without a sign.
  if (v == 0) return "0";
  char buf[40];
  int precision = 0;
  // Finds the fewest digits that parse back to the same double: 0.1 stops at precision 0 with
  // "1e-01". Precision 16, which is seventeen digits, is enough for every finite double.
  for (; precision < 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  std::string s(buf);
  bool negative = s[0] == '-';
  if (negative) s.erase(0, 1);
  std::size_t e = s.find('e');
  int exponent = std::atoi(s.c_str() + e + 1);
  std::string digits;
  for (std::size_t i = 0; i < e; ++i) {
    if (s[i] != '.') digits.push_back(s[i]);
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int k = static_cast<int>(digits.size());
  // n is where the decimal point falls within the digits: 1234.5 gives "12345" with exponent 3, so
  // n is 4.
  int n = exponent + 1;
  std::string out;
  if (k <= n && n <= 21) {
    out = digits + std::string(static_cast<std::size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out = digits.substr(0, static_cast<std::size_t>(n)) + "." + digits.substr(static_cast<std::size_t>(n));
  } else if (-6 < n && n <= 0) {
    // 0.00012 has n = -3 and gets three zeros after the point.
    out = "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
  } else {
    // Reached from 1e21 up (n = 22) and below 1e-6: 1e-7 has n = -6 and prints as "1e-7".
    out = digits.substr(0, 1);
    if (k > 1) out += "." + digits.substr(1);
    out += (n - 1 >= 0) ? "e+" : "e-";
    out += std::to_string(std::abs(n - 1));
  }
  return negative ? "-" + out : out;
}

}  // namespace velmo
