/*
 * Checks the JavaScript number conversions against three references: a table of Node output read
 * from disk, short lists of chosen cases, and exactToFixed, which works out toFixed separately
 * from the full decimal digits. The table is looked up under VELMO_ENGINE_TEST_DATA, which the
 * build must define as a string. EXPECT_EQ takes 0 and -0 as equal, so tests that care about the
 * sign of zero use signbit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/js_number.h"

namespace velmo {
namespace {

// core_numbers.tsv holds what Node prints for a few thousand doubles (see core_numbers.gen.mjs).
struct NodeRow {
  double value;
  std::string hex, toString, fixed0, fixed2, fixed7, rounded;
};

std::vector<NodeRow> readNodeTable() {
  // A file that cannot be opened gives no lines and so an empty table; the size check in the test
  // turns that into a failure.
  std::ifstream file(std::string(VELMO_ENGINE_TEST_DATA) + "/core_numbers.tsv");
  std::vector<NodeRow> rows;
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    NodeRow row;
    std::getline(fields, row.hex, '\t');
    std::getline(fields, row.toString, '\t');
    std::getline(fields, row.fixed0, '\t');
    std::getline(fields, row.fixed2, '\t');
    std::getline(fields, row.fixed7, '\t');
    std::getline(fields, row.rounded, '\t');
    // The first column is the bit pattern in hex, so the double is rebuilt exactly without going
    // through decimal text: 3ff0000000000000 becomes 1.0. An empty column makes stoull throw.
    const std::uint64_t bits = std::stoull(row.hex, nullptr, 16);
    std::memcpy(&row.value, &bits, sizeof bits);
    rows.push_back(row);
  }
  return rows;
}

TEST(JsNumber, MatchesNodeOnTheValueTable) {
  const std::vector<NodeRow> rows = readNodeTable();
  ASSERT_GT(rows.size(), 5000u);
  for (const NodeRow& row : rows) {
    SCOPED_TRACE(row.hex + " " + row.toString);
    EXPECT_EQ(jsNumberToString(row.value), row.toString);
    EXPECT_EQ(jsToFixed(row.value, 0), row.fixed0);
    EXPECT_EQ(jsToFixed(row.value, 2), row.fixed2);
    EXPECT_EQ(jsToFixed(row.value, 7), row.fixed7);
    // Compared as text, so a result of -0 matches "0" here; its sign is checked in
    // MathRoundKeepsNegativeZeroAndLargeValues.
    EXPECT_EQ(jsNumberToString(jsMathRound(row.value)), row.rounded);
    // The printed text reads back as the same double, through the JS reader as well.
    EXPECT_EQ(jsStringToNumber(row.toString), row.value);
  }
}

TEST(JsNumber, NamedCases) {
  // The switch to exponent form is pinned on both sides: 1e20 and 0.000001 print plain digits,
  // 1e21 and 1e-7 do not.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1e21, "1e+21"},
      {1e-7, "1e-7"},
      {0.1 + 0.2, "0.30000000000000004"},
      {-0.0, "0"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {NAN, "NaN"},
      {INFINITY, "Infinity"},
      {-INFINITY, "-Infinity"},
      {123e-20, "1.23e-18"},
      {0.000001, "0.000001"},
      {-1.5e300, "-1.5e+300"},
      {100, "100"},
      {1e20, "100000000000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(jsNumberToString(c.value), c.text) << c.text;
}

TEST(JsNumber, ToFixedRoundsExactHalvesAwayFromZero) {
  // Rounding goes by the stored double, not the literal: 1.25 is exact and gives 1.3, while 1.005
  // is stored slightly below and gives 1.00. From 1e21 on, the digit count is ignored.
  const struct {
    double value;
    int digits;
    std::string text;
  } cases[] = {
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {0.5, 0, "1"},
      {9.5, 0, "10"},
      {1.25, 1, "1.3"},
      {-1.25, 1, "-1.3"},
      {0.125, 2, "0.13"},
      {99.995, 2, "100.00"},
      {1.005, 2, "1.00"},
      {-0.0001, 2, "-0.00"},
      {-0.0, 2, "0.00"},
      {1e21, 2, "1e+21"},
      {NAN, 2, "NaN"},
      {0.5, 3, "0.500"},
      {999.9995, 3, "1000.000"},
      {7.0, 100, "7." + std::string(100, '0')},
  };
  for (const auto& c : cases) EXPECT_EQ(jsToFixed(c.value, c.digits), c.text) << c.value << " " << c.digits;
  // The accepted digit counts are 0 to 100 inclusive.
  EXPECT_THROW(jsToFixed(1, 101), std::range_error);
  EXPECT_THROW(jsToFixed(1, -1), std::range_error);
}

// toFixed worked out from the exact decimal expansion of the double (glibc prints it in full),
// rounded half away from zero in the digit string.
std::string exactToFixed(double value, int digits) {
  std::vector<char> buffer(1500);
  // No double needs more than 1074 decimals, so 1100 show it whole; with at most 309 digits before
  // the point the text fits the buffer.
  std::snprintf(buffer.data(), buffer.size(), "%.1100f", std::fabs(value));
  std::string text(buffer.data());
  const std::size_t point = text.find('.');
  const bool up = text[point + 1 + digits] >= '5';
  std::string kept = text.substr(0, point) + text.substr(point + 1, digits);
  if (up) {
    // The point is left out of kept, so a carry passes from the decimals into the whole part. For
    // 9.5 with 0 digits, "9" turns to "0", i drops to -1 and a leading 1 makes "10".
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i < 0)
      kept.insert(kept.begin(), '1');
    else
      ++kept[i];
  }
  // Counted from the end, so the place is right even when the carry added a digit.
  if (digits > 0) kept.insert(kept.size() - digits, ".");
  // -0.0 is not below zero and gets no sign, whereas -0.0001 becomes "-0.00".
  return (value < 0 ? "-" : "") + kept;
}

TEST(JsNumber, ToFixedMatchesTheExactDecimalExpansion) {
  std::vector<double> values = {0.0,
                                -0.0,
                                5e-324,
                                -5e-324,
                                2.2250738585072014e-308,
                                1e-300,
                                0.5,
                                -0.5,
                                0.005,
                                -0.005,
                                0.0005,
                                0.015,
                                1.005,
                                -1.005,
                                2.675,
                                1.45,
                                8.345,
                                1e15 + 0.3,
                                4503599627370495.5,
                                -4503599627370495.5,
                                9007199254740991.0,
                                9007199254740992.0,
                                -9007199254740993.0,
                                1e20,
                                123456.785,
                                -0.0049999999999999999,
                                0.9995,
                                999.9995};
  // Neighbours of every cent and tenth of a cent up to 20, where rounding flips, both signs.
  for (int k = 0; k <= 20000; k += 7) {
    for (const double scale : {100.0, 1000.0}) {
      const double at = k / scale;
      const double half = (k + 0.5) / scale;
      // nextafter gives the closest doubles on either side of the half, for k = 7 and scale 100
      // those around 0.075, so an error of one step in the rounding shows.
      for (const double v : {at, half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)}) {
        values.push_back(v);
        values.push_back(-v);
      }
    }
  }
  // Spread over magnitudes from 1e-6 to 1e17.
  std::uint64_t state = 0x9e3779b97f4a7c15ull;
  for (int i = 0; i < 20000; ++i) {
    // A fixed start value and unsigned wrap-around give the same sequence on every run.
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // The top 53 bits divided by 2^53 give a value from 0 up to but not including 1; the exponent
    // below then runs from -20 to 56.
    const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
    const double v = std::ldexp(unit, static_cast<int>((state >> 3) % 77) - 20);
    values.push_back(i % 2 == 0 ? v : -v);
  }
  for (const double v : values) {
    // exactToFixed has no exponent form, so values must stay below 1e21; the largest here is 1e20.
    for (int digits = 0; digits <= 4; ++digits) {
      ASSERT_EQ(jsToFixed(v, digits), exactToFixed(v, digits)) << std::hexfloat << v << " " << digits;
    }
  }
}

TEST(JsNumber, MathRoundKeepsNegativeZeroAndLargeValues) {
  EXPECT_TRUE(std::signbit(jsMathRound(-0.5)));
  EXPECT_TRUE(std::signbit(jsMathRound(-0.0)));
  EXPECT_FALSE(std::signbit(jsMathRound(0.4)));
  EXPECT_EQ(jsMathRound(-2.5), -2);
  EXPECT_EQ(jsMathRound(2.5), 3);
  // The largest double below 0.5. Rounding by floor(x + 0.5) would return 1, since the sum itself
  // rounds up to 1.
  EXPECT_EQ(jsMathRound(0.49999999999999994), 0);
  EXPECT_EQ(jsMathRound(4503599627370497.0), 4503599627370497.0);
  EXPECT_TRUE(std::isnan(jsMathRound(NAN)));
}

TEST(JsNumber, StringToNumberFollowsJsGrammar) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},
      {"  \t\n", 0},
      {" 12 ", 12},
      {"\xC2\xA0"
       "1.5\xE2\x80\xA8",
       1.5},
      {"-1e3", -1000},
      {".5", 0.5},
      {"5.", 5},
      {"+Infinity", INFINITY},
      {"-Infinity", -INFINITY},
      {"0x1F", 31},
      {"0b101", 5},
      {"0o17", 15},
      {"1e400", INFINITY},
      {"00012", 12},
  };
  for (const auto& c : cases) EXPECT_EQ(jsStringToNumber(c.text), c.value) << c.text;
  // Several of these, such as "inf", "nan", "-0x10" and "0x1.8p1", are accepted by C's strtod, so
  // it cannot be used unguarded.
  for (const char* text :
       {"abc", "1px", "inf", "nan", "0x", "-0x10", "1e", ".", "+", "0x1G", "1_0", "Infinityx", "0x1.8p1"}) {
    EXPECT_TRUE(std::isnan(jsStringToNumber(text))) << text;
  }
  EXPECT_TRUE(std::signbit(jsStringToNumber("-0")));
}

TEST(JsNumber, ToInt32WrapsModulo2To32) {
  EXPECT_EQ(jsToInt32(4294967296.0 + 5), 5);
  // Written as a subtraction because 2147483648 does not fit in a 32-bit int, even with a minus in
  // front.
  EXPECT_EQ(jsToInt32(2147483648.0), -2147483647 - 1);
  EXPECT_EQ(jsToInt32(-1.9), -1);
  EXPECT_EQ(jsToInt32(NAN), 0);
  EXPECT_EQ(jsToUint32(-1), 4294967295u);
}

}  // namespace
}  // namespace velmo
