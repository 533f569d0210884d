/*
 * Tests the JSON value types together with parseJson, writeJson and sameJsonText, mostly by
 * parsing a text, reading or changing the value and writing it back. The expected results follow
 * JSON.parse and JSON.stringify, including property order, number text and lone surrogates.
 * Separate tests cover pointers into an object staying valid during reads, depth limits for
 * reading and writing, and the exact message and position of each parse error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/json.h"
#include "core/json_parse.h"
#include "core/json_write.h"

namespace velmo {
namespace {

std::string roundTrip(std::string_view text) { return writeJson(parseJson(text)); }

TEST(JsonObject, KeepsJavaScriptPropertyOrder) {
  // Array-index keys first in numeric order, then the others in insertion order; a replaced key
  // keeps its place. Node: JSON.stringify(JSON.parse(input)).
  const struct {
    // An index key is a plain decimal from 0 to 4294967294. "01", "-1" and "4294967295" fail that
    // and stay among the named keys in insertion order.
    const char* input;
    const char* expected;
  } cases[] = {
      {R"({"b":1,"a":2,"10":3,"2":4,"01":5,"-1":6,"4294967294":7,"4294967295":8})",
       R"({"2":4,"10":3,"4294967294":7,"b":1,"a":2,"01":5,"-1":6,"4294967295":8})"},
      {R"({"x":1,"y":2,"x":3})", R"({"x":3,"y":2})"},
      {R"({"1":"a","0":"b","1":"c"})", R"({"0":"b","1":"c"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(roundTrip(c.input), c.expected) << c.input;
}

TEST(JsonObject, OrdersManyIndexKeysArrivingOutOfPlace) {
  // Index keys in descending order, interleaved with named keys: a map-like object of a
  // document. Each key placed on arrival would cost a shift of the whole object.
  const int count = 20000;
  // With a count of 2 the text would be {"1":1,"k1":1,"0":0,"k0":0}.
  std::string text = "{";
  for (int i = count - 1; i >= 0; --i) {
    text += "\"" + std::to_string(i) + "\":" + std::to_string(i) + ",\"k" + std::to_string(i) +
            "\":" + std::to_string(i);
    text += i > 0 ? "," : "}";
  }
  const Json value = parseJson(text);
  const JsonObject& object = value.asObject();
  ASSERT_EQ(object.size(), 2u * count);
  // One iterator runs through both loops: first the index keys counting up, then the named keys
  // counting down, as they arrived.
  auto entry = object.begin();
  for (int i = 0; i < count; ++i, ++entry) ASSERT_EQ(entry->first, std::to_string(i));
  for (int i = count - 1; i >= 0; --i, ++entry) ASSERT_EQ(entry->first, "k" + std::to_string(i));
  EXPECT_EQ(object.get("77").asNumber(), 77);
  EXPECT_EQ(object.get("k77").asNumber(), 77);
  // Set after ordering, then read in order again.
  JsonObject small{{"b", 1}, {"5", 2}, {"a", 3}};
  small.set("2", 4);
  small.set("b", 5);
  EXPECT_EQ(writeJson(Json(small)), R"({"2":4,"5":2,"b":5,"a":3})");
  EXPECT_TRUE(small.erase("5"));
  // Set after an erase, so the place of the new key must be worked out from the entries that are
  // left.
  small.set("1", 6);
  EXPECT_EQ(writeJson(Json(small)), R"({"1":6,"2":4,"b":5,"a":3})");
}

TEST(JsonObject, SetFindEraseOnWideObjects) {
  JsonObject object;
  for (int i = 0; i < 100; ++i) object.set("k" + std::to_string(i), i);
  object.set("7", "index");
  object.set("k5", "replaced");
  ASSERT_EQ(object.size(), 101u);
  EXPECT_EQ(object.begin()->first, "7");
  EXPECT_EQ(object.get("k5").asString(), "replaced");
  // "7" stands at position 0 and pushes k0 to 1, so k5 is at 6; replacing its value did not move
  // it.
  EXPECT_EQ((object.begin() + 6)->first, "k5");
  EXPECT_TRUE(object.erase("k50"));
  EXPECT_FALSE(object.erase("k50"));
  EXPECT_EQ(object.find("k50"), nullptr);
  // k99 stood behind the erased k50, so a lookup that kept old positions would miss it or return a
  // neighbour.
  EXPECT_EQ(object.get("k99").asNumber(), 99);
  EXPECT_TRUE(object.get("missing").isNull());
  // The copy owns its members: changing k99 in it leaves the original at 99.
  JsonObject copy = object;
  copy.set("k99", false);
  EXPECT_EQ(object.get("k99").asNumber(), 99);
  EXPECT_FALSE(copy.get("k99").asBool());
}

TEST(JsonObject, ReadingNeverMovesEntries) {
  // Index keys set out of place go to their place at once; a later walk moves nothing, so a
  // pointer taken before the walk still names the same member.
  for (const int width : {4, 40}) {  // below and above the size where a hash lookup is kept
    SCOPED_TRACE(width);
    JsonObject object;
    for (int i = 0; i < width; ++i) object.set("k" + std::to_string(i), i);
    for (const char* key : {"7", "3", "12", "0", "5"}) object.set(key, key);
    // Taken after the last set, because a set can move entries. From here on there are only reads,
    // and the addresses are compared again below.
    const Json* seven = object.find("7");
    const Json* k1 = object.find("k1");
    std::string order;
    for (const auto& [key, value] : std::as_const(object)) {
      if (JsonObject::isArrayIndex(key)) order += key + " ";
    }
    // Numeric order, in which 12 comes last; sorted as text it would come before 3.
    EXPECT_EQ(order, "0 3 5 7 12 ");
    EXPECT_EQ(object.begin()->first, "0");
    EXPECT_EQ(object.find("7"), seven);
    EXPECT_EQ(seven->asString(), "7");
    EXPECT_EQ(object.find("k1"), k1);
    EXPECT_EQ(k1->asNumber(), 1);
    EXPECT_EQ(object.get("12").asString(), "12");
  }
}

TEST(Json, TypedAccessAndDefaults) {
  Json value = parseJson(R"({"n":1.5,"s":"t","a":[1,null],"o":{},"b":true,"z":null})");
  EXPECT_EQ(value["n"].asNumber(), 1.5);
  EXPECT_EQ(value["s"].asString(), "t");
  EXPECT_EQ(value["a"].size(), 2u);
  EXPECT_TRUE(value["a"][1].isNull());
  // Reading past the end of an array gives null, and so does looking up a key in a string below,
  // so chained reads need no checks in between. Only the typed getters throw on the wrong kind.
  EXPECT_TRUE(value["a"][7].isNull());
  EXPECT_TRUE(value["o"].isObject());
  EXPECT_TRUE(value["b"].asBool());
  EXPECT_TRUE(value["z"].isNull());
  EXPECT_TRUE(value["s"]["deeper"].isNull());
  EXPECT_THROW(value["s"].asNumber(), std::logic_error);
  EXPECT_EQ(value, parseJson(writeJson(value)));
}

TEST(JsonWrite, EqualsJsonStringify) {
  // Expected texts are Node's JSON.stringify of the same values.
  const struct {
    // Some literals are split because a hex escape takes in every hex digit that follows: "\xBD"
    // directly before "b" would read as one longer escape. The 0x7f byte needs an ordinary
    // literal, since raw ones have no escapes, and it is written out unescaped.
    Json value;
    const char* expected;
  } cases[] = {
      {Json(-0.0), "0"},
      {Json(NAN), "null"},
      {Json(INFINITY), "null"},
      {Json(-INFINITY), "null"},
      {Json(1e21), "1e+21"},
      {Json(1e-7), "1e-7"},
      {Json(0.1 + 0.2), "0.30000000000000004"},
      {Json(5e-324), "5e-324"},
      {Json(1.7976931348623157e308), "1.7976931348623157e+308"},
      {Json("q\"b\\s/\b\f\n\r\t\x01\x1f\x7f"), R"("q\"b\\s/\b\f\n\r\t\u0001\u001f)"
                                               "\x7f"
                                               R"(")"},
      {Json("\xE2\x80\xA8\xE2\x80\xA9\xF0\x9F\x98\x80\xC3\xA9"),
       "\"\xE2\x80\xA8\xE2\x80\xA9\xF0\x9F\x98\x80\xC3\xA9\""},
      // Lone surrogates (WTF-8) are escaped; a split pair written as two WTF-8 halves joins.
      {Json("a\xED\xA0\xBD"
            "b\xED\xB8\x80"),
       R"("a\ud83db\ude00")"},
      {Json("\xED\xA0\xBD\xED\xB8\x80"), "\"\xF0\x9F\x98\x80\""},
      // Malformed UTF-8 reads as U+FFFD.
      {Json("x\xFFy\xC3"), "\"x\xEF\xBF\xBDy\xEF\xBF\xBD\""},
      {Json::array({Json(), true, false, 1, Json::array(), Json::object()}), "[null,true,false,1,[],{}]"},
      {Json::object({{"a", Json::array({1, 2})}, {"b", Json::object({{"c", "d"}})}}),
       R"({"a":[1,2],"b":{"c":"d"}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(writeJson(c.value), c.expected) << c.expected;
}

TEST(JsonWrite, IndentLikeStringifyWithSpaces) {
  const Json value = parseJson(R"({"a":[1,{"b":[]}],"c":{}})");
  // Empty arrays and objects stay on one line even when indenting.
  EXPECT_EQ(writeJson(value, {.indent = 2}),
            "{\n  \"a\": [\n    1,\n    {\n      \"b\": []\n    }\n  ],\n  \"c\": {}\n}");
}

TEST(JsonWrite, DeepValuesFailInsteadOfOverflowing) {
  Json value = Json::array();
  // Each pass wraps the value once more, ending at 51 nested arrays: over the limit of 20, within
  // the default.
  for (int i = 0; i < 50; ++i) value = Json::array({value});
  EXPECT_THROW(writeJson(value, {.indent = 0, .maxDepth = 20}), std::length_error);
  EXPECT_NO_THROW(writeJson(value));
}

TEST(JsonWrite, SameJsonTextComparesWithoutWriting) {
  // Equality here is that of the written text, not of the values: 0 and -0 both write "0", NaN and
  // null both write "null". Key order therefore counts as a difference.
  EXPECT_TRUE(sameJsonText(Json(0.0), Json(-0.0)));
  EXPECT_TRUE(sameJsonText(Json(NAN), Json()));
  EXPECT_TRUE(sameJsonText(Json::array(), Json::array()));
  EXPECT_TRUE(sameJsonText(parseJson(R"({"a":[1,{"b":2}]})"), parseJson(R"({"a":[1,{"b":2}]})")));
  EXPECT_FALSE(sameJsonText(parseJson(R"({"a":1,"b":2})"), parseJson(R"({"b":2,"a":1})")));
  EXPECT_FALSE(sameJsonText(Json(1), Json("1")));
  EXPECT_FALSE(sameJsonText(Json::array({1}), Json::array({1, 2})));
}

TEST(JsonParse, ReadsWhatJsonParseReads) {
  // The reader keeps the sign of -0, although the writer prints it as "0".
  EXPECT_TRUE(std::signbit(parseJson("-0").asNumber()));
  EXPECT_EQ(parseJson("1e400").asNumber(), INFINITY);
  EXPECT_EQ(parseJson("  [ 1 , 2 ]\r\n\t").size(), 2u);
  EXPECT_EQ(parseJson("0.1").asNumber(), 0.1);
  // Long digit strings must round to the nearest double; the next case does the same at the top of
  // the subnormal range.
  EXPECT_EQ(parseJson("123456789012345678901234567890").asNumber(), 1.2345678901234568e29);
  EXPECT_EQ(parseJson("2.2250738585072011e-308").asNumber(), 2.225073858507201e-308);
  EXPECT_EQ(parseJson("-12.5E+2").asNumber(), -1250);
  EXPECT_EQ(parseJson(R"("\u00e9\uD83D\uDE00\/")").asString(), "\xC3\xA9\xF0\x9F\x98\x80/");
  // Lone surrogates survive a round trip exactly.
  EXPECT_EQ(roundTrip(R"("\udc00\ud800x\ud800\u0041")"), R"("\udc00\ud800x\ud800A")");
  // A malformed byte inside a string is replaced by U+FFFD rather than rejected.
  EXPECT_EQ(parseJson("\"a\xFF\"").asString(), "a\xEF\xBF\xBD");
}

TEST(JsonParse, RejectsWithClearMessages) {
  // Positions count from 0, so in "[1 2]" the 2 is at 3. A text that merely stops early reports
  // the end of input, except inside a string or after a number's point or exponent, which have
  // their own messages. "01" fails at 1 because 0 is already a whole number.
  const struct {
    const char* input;
    const char* message;
  } cases[] = {
      {"", "Unexpected end of JSON input"},
      {"[1,", "Unexpected end of JSON input"},
      {"{\"a\"", "Unexpected end of JSON input"},
      {"\"abc", "Unterminated string in JSON at position 4"},
      {"[1 2]", "Expected ',' or ']' after array element in JSON at position 3"},
      {"{\"a\":1 \"b\":2}", "Expected ',' or '}' after property value in JSON at position 7"},
      {"{a:1}", "Expected property name or '}' in JSON at position 1"},
      {"{\"a\" 1}", "Expected ':' after property name in JSON at position 5"},
      {"[1,]", "Unexpected token ']' in JSON at position 3"},
      {"tru", "Unexpected end of JSON input"},
      {"nul1", "Unexpected token '1' in JSON at position 3"},
      {"01", "Unexpected non-whitespace character after JSON at position 1"},
      {"-", "Unexpected end of JSON input"},
      {"-a", "No number after minus sign in JSON at position 1"},
      {"1.", "Unterminated fractional number in JSON at position 2"},
      {"1e+", "Exponent part is missing a number in JSON at position 3"},
      {"\"a\tb\"", "Bad control character in string literal in JSON at position 2"},
      {"\"\\x\"", "Bad escaped character in JSON at position 2"},
      {"\"\\u12G4\"", "Bad Unicode escape in JSON at position 5"},
      {"\xEF\xBB\xBF{}", "Unexpected token '\xEF\xBB\xBF' in JSON at position 0"},
      {"NaN", "Unexpected token 'N' in JSON at position 0"},
      {"'a'", "Unexpected token ''' in JSON at position 0"},
  };
  for (const auto& c : cases) {
    try {
      parseJson(c.input);
      // Reached only if the text was accepted. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << "accepted " << c.input;
    } catch (const JsonParseError& error) {
      EXPECT_STREQ(error.what(), c.message) << c.input;
    }
  }
}

TEST(JsonParse, CapsNestingDepth) {
  const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_NO_THROW(parseJson(nested(1000)));
  EXPECT_THROW(parseJson(nested(1001)), JsonParseError);
  // Without the cap, a parser that recurses once per level could run out of stack on this input;
  // the limit must act on the way down, not after reading.
  EXPECT_THROW(parseJson(nested(1000000)), JsonParseError);
  EXPECT_THROW(parseJson(nested(5), {.maxDepth = 4}), JsonParseError);
  try {
    // The object counts as a level too: it is the first, the arrays at positions 5 and 6 are the
    // second and third, and the one at 7 is too deep.
    parseJson("{\"a\":" + nested(3) + "}", {.maxDepth = 3});
    ADD_FAILURE();
  } catch (const JsonParseError& error) {
    EXPECT_STREQ(error.what(), "JSON nesting deeper than 3 levels at position 7");
  }
}

}  // namespace
}  // namespace velmo
