#include <gtest/gtest.h>

#include "shell/bridge/json_arguments.h"

using namespace velmo::shell;

namespace {

std::string nested(size_t depth, char open, char close) {
  return std::string(depth, open) + std::string(depth, close);
}

// The parsed value as compact JSON text, or "error: <reason>".
std::string read(const std::string& text) {
  std::string error;
  auto value = parseJsonArguments(text, error);
  return value ? value->dump() : "error: " + error;
}

}  // namespace

TEST(JsonArguments, RefusesNestingPastTheLimitBeforeParsing) {
  EXPECT_EQ(read("{\"a\":" + nested(kMaxJsonDepth - 1, '[', ']') + "}"),
            "{\"a\":" + nested(kMaxJsonDepth - 1, '[', ']') + "}");
  const std::string tooDeep = "error: nested deeper than 512 levels";
  EXPECT_EQ(read("{\"a\":" + nested(kMaxJsonDepth, '[', ']') + "}"), tooDeep);
  EXPECT_EQ(read(nested(1000000, '[', ']')), tooDeep);
  // Unbalanced input is refused as soon as the limit is passed, whatever follows.
  EXPECT_EQ(read(std::string(1000000, '{')), tooDeep);
  // Brackets inside strings are text, not nesting.
  std::string inText = "{\"name\":\"" + std::string(5000, '[') + "\\\"" + std::string(5000, '{') + "\"}";
  std::string error;
  auto value = parseJsonArguments(inText, error);
  ASSERT_TRUE(value) << error;
  EXPECT_EQ((*value)["name"].get<std::string>().size(), 10001u);
}

TEST(JsonArguments, ReplacesLoneSurrogateEscapes) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"name":"\ud800"})", "{\"name\":\"\xEF\xBF\xBD\"}"},
      {R"({"name":"a\udc00b"})",
       "{\"name\":\"a\xEF\xBF\xBD"
       "b\"}"},
      {R"({"name":"\ud800\ud800"})", "{\"name\":\"\xEF\xBF\xBD\xEF\xBF\xBD\"}"},
      {R"({"name":"\udbff"})", "{\"name\":\"\xEF\xBF\xBD\"}"},
      {R"({"name":"\ud800x"})", "{\"name\":\"\xEF\xBF\xBDx\"}"},
      // A proper pair stays one character; an escaped backslash before "ud800" is no escape.
      {R"({"name":"\ud83d\ude00"})", "{\"name\":\"\xF0\x9F\x98\x80\"}"},
      {R"({"name":"\\ud800"})", R"({"name":"\\ud800"})"},
      {R"({"\ud800":1})", "{\"\xEF\xBF\xBD\":1}"},
      {R"(["\u0041\ud800"])", "[\"A\xEF\xBF\xBD\"]"},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.text), c.expected) << c.text;
}

TEST(JsonArguments, RefusesWhatIsNotJson) {
  for (const char* text : {"{", "{\"a\":}", "nul", "{\"a\":\"\\u12\"}", "[1,]"})
    EXPECT_EQ(read(text), "error: not JSON") << text;
}
