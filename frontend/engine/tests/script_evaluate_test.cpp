// evaluateScript: bindings in, results out, the host member call and the budgets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/json_write.h"
#include "script/evaluate_script.h"
#include "script/script_member_table.h"

namespace velmo {
namespace {

// A host object with one field and one method, standing in for a shape.
class FakeShape final : public ScriptTableObject<FakeShape> {
 public:
  double left = 12.5;
  std::vector<std::string> calls;

  static const ScriptMemberTable<FakeShape>& members() {
    static const auto table =
        ScriptMemberTable<FakeShape>()
            .field("left", [](const FakeShape& s) { return ScriptHostValue(Json(s.left)); })
            .method("describe", [](FakeShape& s, ScriptHostArgs args) {
              std::string text;
              for (const auto& arg : args) text += writeJson(arg.json) + ";";
              s.calls.push_back(text);
              return ScriptHostValue(Json(static_cast<double>(args.size())));
            });
    return table;
  }
};

std::string evaluateToJson(const std::vector<ScriptBinding>& bindings, const std::string& source) {
  return writeJson(evaluateScript(bindings, source).json);
}

std::string failureOf(const std::vector<ScriptBinding>& bindings, const std::string& source,
                      ScriptLimits limits = {}) {
  try {
    evaluateScript(bindings, source, ScriptOptions{limits, [](std::string_view) {}});
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no failure";
}

TEST(ScriptEvaluate, BindingsInResultOut) {
  std::vector<ScriptBinding> x{{"x", Json(2)}};
  EXPECT_EQ(evaluateToJson(x, "(+ x 3)"), "5");
  EXPECT_EQ(evaluateToJson(x, "(+ 1 2 3)"), "3");
  EXPECT_EQ(evaluateToJson({}, "[[0 0] [10 0] [10 10]]"), "[[0,0],[10,0],[10,10]]");
  EXPECT_EQ(evaluateToJson({}, "(list :k 'sym nil \"t\" true)"), "[\"k\",\"sym\",null,\"t\",true]");
  // A keyword and a text of the same name collide; the text entry, listed later, wins.
  EXPECT_EQ(evaluateToJson({}, "{\"a\" 1 :a 2 :b {:c [1]}}"), "{\"a\":1,\"b\":{\"c\":[1]}}");
  EXPECT_EQ(evaluateToJson({}, "(atom [1 2])"), "[1,2]");
  EXPECT_EQ(evaluateToJson({}, "[(fn* () 1)]"), "[null]");
}

TEST(ScriptEvaluate, HostDataBecomesScriptValues) {
  std::vector<ScriptBinding> bindings{
      {"points", Json::array({Json::array({1, 2}), Json::array({3, 4})})},
      {"record", Json::object({{"name", "box"}, {"size", Json::array({5, 6})}})},
      {"nothing", Json()},
  };
  EXPECT_EQ(evaluateToJson(bindings, "[(vector? points) (nth (nth points 1) 0) (nil? nothing)]"),
            "[true,3,true]");
  EXPECT_EQ(evaluateToJson(bindings, "[(. record \"name\") (. record :size) (. record \"other\")]"),
            "[\"box\",[5,6],null]");
  EXPECT_EQ(evaluateToJson(bindings, "(pr-str record)"), "\"(js-object [object Object])\"");
  // A plain object passed back inside a list keeps its data.
  EXPECT_EQ(evaluateToJson(bindings, "[record]"), "[{\"name\":\"box\",\"size\":[5,6]}]");
}

TEST(ScriptEvaluate, HostMemberCall) {
  auto shape = std::make_shared<FakeShape>();
  std::vector<ScriptBinding> bindings{{"shape", ScriptHostValue(shape)}};
  EXPECT_EQ(evaluateToJson(bindings, "(. shape \"left\")"), "12.5");
  EXPECT_EQ(evaluateToJson(bindings, "(. shape :left)"), "12.5");
  EXPECT_EQ(evaluateToJson(bindings, "(. shape \"top\")"), "null");
  EXPECT_EQ(evaluateToJson(bindings, "(. shape \"describe\" 1 :k [\"s\" nil] {:a 1})"), "4");
  EXPECT_EQ(shape->calls, (std::vector<std::string>{"1;\"k\";[\"s\",null];{\"a\":1};"}));
  // The host object itself comes back out as the result.
  EXPECT_EQ(evaluateScript(bindings, "shape").object, shape);
  EXPECT_EQ(failureOf(bindings, "(. 5 \"x\")"), "unexpected symbol: 2, expected: js-object");
  EXPECT_EQ(failureOf(bindings, "(. shape 1)"), "unexpected symbol: 2, expected: string or keyword");
}

// A script evaluated again reuses its parsed form; names made at run time must still be the same
// symbols and keywords as those in the form, and nothing of one run may reach the next.
TEST(ScriptEvaluate, RepeatedEvaluationsShareTheFormOnly) {
  const std::string source =
      "(if (= x 1) (do (def! kept :first) [(= 'abc (symbol \"abc\")) (get {:a x} (keyword \"a\")) kept]) "
      "kept)";
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(evaluateToJson({{"x", Json(1)}}, source), "[true,1,\"first\"]") << run;
    EXPECT_EQ(failureOf({{"x", Json(2)}}, source), "'kept' not found") << run;
  }
  // The same text read under another depth limit is read again under that limit.
  ScriptLimits shallow;
  shallow.maxDepth = 3;
  EXPECT_EQ(evaluateToJson({}, "[[[1]]]"), "[[[1]]]");
  EXPECT_EQ(failureOf({}, "[[[1]]]", shallow), kScriptDepthLimitMessage);
}

TEST(ScriptEvaluate, FailuresReachTheCaller) {
  EXPECT_EQ(failureOf({}, "(throw {:a [1 \"x\"]})"), "{:a [1 \"x\"]}");
  EXPECT_EQ(failureOf({}, "(nth [] 0)"), "nth: index out of range");
  EXPECT_EQ(failureOf({}, "1e3"), "'1e3' not found");
  EXPECT_EQ(failureOf({}, "(+ 1"), "unexpected EOF");
}

// Scripts come from documents: none may run forever, exhaust the stack or take all memory.
TEST(ScriptEvaluate, BudgetsStopHostileScripts) {
  struct Case {
    const char* source;
    const char* message;
  };
  const Case cases[] = {
      {"(do (def! f (fn* () (f))) (f))", kScriptStepLimitMessage},
      {"(do (def! f (fn* (n) (+ 1 (f n)))) (f 0))", kScriptDepthLimitMessage},
      {"(do (def! f (fn* (n) (try* (+ 1 (f n)) (catch* e (f n))))) (f 0))", kScriptDepthLimitMessage},
      // A handler cannot catch the budget running out and carry on.
      {"(do (def! f (fn* () (try* (throw 1) (catch* e (f))))) (f))", kScriptStepLimitMessage},
      {"(do (def! f (fn* (x) (f (concat x x)))) (f [1]))", kScriptMemoryLimitMessage},
      {"(do (def! f (fn* (s) (f (str s s)))) (f \"ab\"))", kScriptMemoryLimitMessage},
      {"(do (def! f (fn* (n acc) (if (= n 0) acc (f (- n 1) [acc])))) (pr-str (f 5000 1)))",
       kScriptDepthLimitMessage},
      {"(do (def! f (fn* (n acc) (if (= n 0) acc (f (- n 1) [acc])))) (f 5000 1))", kScriptDepthLimitMessage},
      {"(do (def! f (fn* (n acc) (if (= n 0) acc (f (- n 1) [acc])))) (= (f 5000 1) (f 5000 1)))",
       kScriptDepthLimitMessage},
  };
  for (const Case& c : cases) EXPECT_EQ(failureOf({}, c.source), c.message) << c.source;

  std::string deepSource(100000, '(');
  EXPECT_EQ(failureOf({}, deepSource), kScriptDepthLimitMessage);
  std::string deepQuote(100000, '\'');
  EXPECT_EQ(failureOf({}, deepQuote + "x"), kScriptDepthLimitMessage);
}

TEST(ScriptEvaluate, LimitsAreConfigurable) {
  ScriptLimits tight;
  tight.maxSteps = 50;
  EXPECT_EQ(failureOf({}, "(map (fn* (x) x) [1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20])", tight),
            kScriptStepLimitMessage);
  ScriptLimits shallow;
  shallow.maxDepth = 10;
  EXPECT_EQ(failureOf({}, "[[[[[[[[[[[[1]]]]]]]]]]]", shallow), kScriptDepthLimitMessage);
  EXPECT_EQ(failureOf({}, "[[[1]]]", shallow), "no failure");
}

}  // namespace
}  // namespace velmo
