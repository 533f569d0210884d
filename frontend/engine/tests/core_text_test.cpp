/*
 * Checks the string helpers on UTF-8 text that may also carry lone surrogates as three-byte
 * sequences (WTF-8). The trim functions must follow JavaScript's idea of white space, and the
 * UTF-16 conversions must give back the same units.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/js_string.h"
#include "core/utf.h"

namespace velmo {
namespace {

TEST(JsString, TrimRemovesJsWhiteSpaceAndLineTerminators) {
  const std::string all =
      "\t\n\v\f\r "
      "\xC2\xA0\xE1\x9A\x80\xE2\x80\x80\xE2\x80\x8A\xE2\x80\xA8\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\x9F\xE3\x80"
      "\x80\xEF\xBB\xBF";
  EXPECT_EQ(jsTrim(all + "a b" + all), "a b");
  EXPECT_EQ(jsTrimStart(all + "x "), "x ");
  EXPECT_EQ(jsTrimEnd(" x" + all), " x");
  EXPECT_EQ(jsTrim(all), "");
  // Not white space in JS: zero-width space U+200B, next line U+0085.
  EXPECT_EQ(jsTrim("\xE2\x80\x8B"
                   "a\xC2\x85"),
            "\xE2\x80\x8B"
            "a\xC2\x85");
  // A malformed tail byte is not white space and is kept.
  EXPECT_EQ(jsTrimEnd("a \x80"), "a \x80");
}

TEST(Utf, Utf16RoundTripKeepsLoneSurrogates) {
  // Only D83D DE00 is a pair and becomes one four-byte character. DC00 followed by D800 is in the
  // wrong order, so each stays alone.
  const std::u16string units = {u'a', 0xD83D, 0xDE00, 0xDC00, 0xD800, u'b', 0xD800};
  const std::string text = fromUtf16(units);
  EXPECT_EQ(text,
            "a\xF0\x9F\x98\x80\xED\xB0\x80\xED\xA0\x80"
            "b\xED\xA0\x80");
  EXPECT_EQ(toUtf16(text), units);
  EXPECT_EQ(utf16Length(text), units.size());
  EXPECT_EQ(utf16Length("\xC3\xA9\xF0\x9F\x98\x80"), 3u);
}

TEST(Utf, NormalizeJoinsSplitPairsAndReplacesMalformedBytes) {
  EXPECT_EQ(normalizeWtf8("\xED\xA0\xBD\xED\xB8\x80"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(normalizeWtf8("a\xFF\xC0\xAF"), "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(normalizeWtf8("\xEF\xBF\xBD ok \xED\xA0\x80"), "\xEF\xBF\xBD ok \xED\xA0\x80");
  // This would encode a value above U+10FFFF, so each of its four bytes is replaced separately.
  EXPECT_EQ(normalizeWtf8("\xF4\x90\x80\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace velmo
