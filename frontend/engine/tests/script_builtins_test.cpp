// The built-in function library and the printer.
#include <gtest/gtest.h>

#include "script/script_core.h"
#include "script_test_support.h"

namespace velmo {
namespace {

using script_test::expectAll;
using script_test::run;

// Evaluates short scripts that call the built-in functions and compares the printed result, so a
// case checks the function and the printer together. Failures are part of the contract and come
// back as text beginning with "error: ". The number after "unexpected symbol" follows the type of
// the refused value: 2 for a number, 3 for a string, 4 for nil, 8 for a vector, while "undefined"
// marks an argument that was not given. The print test at the end of the setup-free cases builds
// its own context, because it has to capture what the script logs.
TEST(ScriptBuiltins, EveryBuiltInIsBoundUnderItsName) {
  const char* names[] = {
      "=",           "throw",   "not",         "nil?",    "true?", "false?",    "string?", "symbol",
      "symbol?",     "keyword", "keyword?",    "number?", "fn?",   "macro?",    "pr-str",  "str",
      "prn",         "println", "read-string", "<",       "<=",    ">",         ">=",      "+",
      "-",           "*",       "/",           "time-ms", "list",  "list?",     "vector",  "vector?",
      "hash-map",    "map?",    "assoc",       "dissoc",  "get",   "contains?", "keys",    "vals",
      "sequential?", "cons",    "concat",      "vec",     "nth",   "first",     "rest",    "empty?",
      "count",       "apply",   "map",         "conj",    "seq",   "reverse",   "meta",    "with-meta",
      "atom",        "atom?",   "deref",       "reset!",  "swap!", "cond",      ".",       "abs",
      "ceil",        "floor",   "trunc",       "cos",     "sin",   "tan",       "acos",    "asin",
      "atan",        "pow",     "sqrt",        "max",     "min"};
  // An unbound name would give a "not found" error text here instead of "true".
  for (const char* name : names) EXPECT_EQ(run(std::string("(fn? ") + name + ")"), "true") << name;
  std::vector<std::string> table;
  for (const ScriptCoreFunction& entry : scriptCoreFunctions()) table.emplace_back(entry.name);
  // The vectors are compared element by element, so the order counts too: adding, removing or
  // moving an entry in scriptCoreFunctions() needs the same edit in names.
  EXPECT_EQ(table, std::vector<std::string>(std::begin(names), std::end(names)));
}

// Operands past the second are ignored, so (- 10 4 100) is 6. Arguments are evaluated before their
// types are checked, which is why (+ "1" x) reports the unbound x and not the string. Division by
// zero is no failure: it gives an infinity or NaN.
TEST(ScriptBuiltins, ArithmeticReadsTwoArguments) {
  expectAll({
      {"(+ 1 2 3)", "3"},
      {"(- 10 4 100)", "6"},
      {"(* 3 4 0)", "12"},
      {"(/ 1 4)", "0.25"},
      {"(/ 1 0)", "Infinity"},
      {"(/ -1 0)", "-Infinity"},
      {"(/ 0 0)", "NaN"},
      {"(< 1 2 0)", "true"},
      {"(<= 2 2)", "true"},
      {"(> 1 2)", "false"},
      {"(>= 1 2)", "false"},
      {"(+ 1 \"2\")", "error: unexpected symbol: 3, expected: number"},
      {"(+ \"1\" x)", "error: 'x' not found"},
      {"(+ 1)", "error: unexpected symbol: undefined, expected: number"},
      {"(< nil 1)", "error: unexpected symbol: 4, expected: number"},
  });
}

// max and min take any number of arguments, and with none they return the value that loses every
// comparison, -Infinity or Infinity. A NaN operand makes max return NaN, which a plain comparison
// loop could drop. (pow 1 (/ 1 0)) must be NaN although C++ std::pow gives 1 there, so pow cannot
// simply forward.
TEST(ScriptBuiltins, Mathematics) {
  expectAll({
      {"(max)", "-Infinity"},
      {"(min)", "Infinity"},
      {"(max 1 5 3)", "5"},
      {"(min 4 -2 9)", "-2"},
      {"(max 1 (/ 0 0))", "NaN"},
      {"(max 1 \"a\")", "error: unexpected symbol: 3, expected: number"},
      {"(abs -3)", "3"},
      {"(ceil 1.2)", "2"},
      {"(floor -1.2)", "-2"},
      {"(trunc -1.7)", "-1"},
      {"(sqrt 16)", "4"},
      {"(pow 2 10)", "1024"},
      {"(pow 1 (/ 1 0))", "NaN"},
      {"(cos 0)", "1"},
      {"(sin 0)", "0"},
      {"(atan 1)", "0.7853981633974483"},
      {"(number? (time-ms))", "true"},
      {"(> (time-ms) 1600000000000)", "true"},
  });
}

// not answers true for false but false for nil, unlike if, which sends nil to the else branch.
// list? and vector? tell the two kinds apart, while sequential? accepts both and refuses maps and
// nil.
TEST(ScriptBuiltins, Predicates) {
  expectAll({
      {"(not nil)", "false"},
      {"(not false)", "true"},
      {"(not 0)", "false"},
      {"(nil? nil)", "true"},
      {"(nil? false)", "false"},
      {"(true? 1)", "false"},
      {"(true? true)", "true"},
      {"(false? nil)", "false"},
      {"[(string? \"a\") (string? :a) (symbol? 'a) (keyword? :a) (number? 1)]",
       "[true false true true true]"},
      {"[(fn? +) (fn? (fn* () 1)) (fn? 1)]", "[true true false]"},
      {"[(list? '(1)) (list? [1]) (vector? [1]) (map? {}) (atom? (atom 1))]", "[true false true true true]"},
      {"[(sequential? '()) (sequential? []) (sequential? {}) (sequential? nil)]", "[true true false false]"},
  });
}

// Lists and vectors with equal elements are equal, and the entry order of maps does not matter.
// Atoms and functions compare unequal even to themselves. The keyword :a and the string "a" are
// different keys.
TEST(ScriptBuiltins, Equality) {
  expectAll({
      {"(= [1 2] (list 1 2))", "true"},
      {"(= [1 2] [1 2 3])", "false"},
      {"(= 1 \"1\")", "false"},
      {"(= nil nil)", "true"},
      {"(= nil false)", "false"},
      {"(= :a :a)", "true"},
      {"(= 'a 'a)", "true"},
      {"(= \"a\" \"a\")", "true"},
      {"(= {:a 1 \"b\" [2]} {\"b\" (list 2) :a 1})", "true"},
      {"(= {:a 1} {:a 2})", "false"},
      {"(= {:a nil} {:b nil})", "true"},  // a key the other map lacks compares as nil
      {"(= {:a 1} {\"a\" 1})", "false"},
      {"(let* (a (atom 1)) (= a a))", "false"},
      {"(= + +)", "false"},
  });
}

// Names built at run time must equal the ones the reader produces, or a map lookup with a computed
// keyword would miss. keyword passes an existing keyword through, whereas symbol insists on a
// string.
TEST(ScriptBuiltins, SymbolsAndKeywords) {
  expectAll({
      {"(symbol \"abc\")", "abc"},
      {"(= (symbol \"abc\") 'abc)", "true"},
      {"(symbol 1)", "error: unexpected symbol: 2, expected: string"},
      {"(keyword \"k\")", ":k"},
      {"(keyword :k)", ":k"},
      {"(= (keyword \"k\") :k)", "true"},
  });
}

// nil and false skip a clause but 0 selects one, as with if. The number of forms is checked first:
// (cond true 1 2) fails although its first clause would already match.
TEST(ScriptBuiltins, Cond) {
  expectAll({
      {"(cond false 1 :else 2)", "2"},
      {"(cond nil 1 0 2)", "2"},
      {"(cond false 1)", "nil"},
      {"(cond)", "nil"},
      {"(cond true 1 2)", "error: odd number of forms to cond"},
  });
}

// pr-str quotes and escapes strings and puts spaces between its arguments; str writes strings raw,
// also inside collections, and joins without a separator.
TEST(ScriptBuiltins, Printing) {
  // Numbers print with the shortest digits that read back the same, in exponent form from 1e21
  // upwards and below 0.000001, and -0.0 prints as 0. Map entries do not keep source order:
  // keywords come first, then whole-number strings by value ("2" before "10"), then other strings.
  expectAll({
      {"(pr-str \"a\\nb\")", "\"\\\"a\\\\nb\\\"\""},
      {"(str \"a\" 1 :k)", "\"a1:k\""},
      {"(pr-str nil true :k)", "\"nil true :k\""},
      {"(str)", "\"\""},
      {"(str [1 \"x\"] '(a) {:k \"v\"})", "\"[1 x](a){:k v}\""},
      {"(pr-str (atom \"s\"))", "\"(atom \\\"s\\\")\""},
      {"(pr-str 1000000000000000000000 0.000001 1e-7x)", "error: '1e-7x' not found"},
      {"[1000000000000000000000 100000000000000000000 0.000001 0.0000001 -0.0 1.5 123456789.125]",
       "[1e+21 100000000000000000000 0.000001 1e-7 0 1.5 123456789.125]"},
      {"[0.1 (+ 0.1 0.2) (/ 1 3)]", "[0.1 0.30000000000000004 0.3333333333333333]"},
      {"{\"b\" 1 \"10\" 2 :k 3 \"2\" 4}", "{:k 3 \"2\" 4 \"10\" 2 \"b\" 1}"},
  });
}

// Only the first form is read, and it is returned unevaluated: "(+ 1 2)" gives the list, not 3.
// Malformed text fails with the same message as malformed source.
TEST(ScriptBuiltins, ReadString) {
  expectAll({
      {"(read-string \"(+ 1 2)\")", "(+ 1 2)"},
      {"(read-string \"7 8\")", "7"},
      {"(read-string \"(1\")", "error: unexpected EOF"},
      {"(read-string 1)", "error: unexpected symbol: 2, expected: string"},
  });
}

TEST(ScriptBuiltins, DeveloperLogReceivesPrints) {
  std::vector<std::string> lines;
  // The callback holds a reference to lines, so lines is declared first and outlives the context.
  // Each view is copied into a string because a view does not own its text.
  ScriptContext ctx(ScriptLimits{}, [&](std::string_view line) { lines.emplace_back(line); });
  ScriptEnv* env = createScriptRootEnv(ctx);
  ScriptValue* result =
      evalScript(ctx, readScript(ctx, "(do (prn \"a\" 1 [:k]) (println \"a\" 1 [\"s\"]))"), env);
  EXPECT_EQ(result->type, ScriptType::Nil);
  // One call makes one line. prn writes strings in their quoted form and println writes them raw,
  // down into the vector.
  EXPECT_EQ(lines, (std::vector<std::string>{"\"a\" 1 [:k]", "a 1 [s]"}));
}

// assoc and dissoc return a new map, so m is still {:a 1} after (assoc m :b 2). A repeated key
// takes the later value, and dissoc ignores a key that is absent. keys and vals follow the same
// order as the printer, so (2 3 1) lines up with (:k "1" "z"). On nil, contains? answers nil and
// not false.
TEST(ScriptBuiltins, Maps) {
  expectAll({
      {"(hash-map :a 1 \"b\" 2)", "{:a 1 \"b\" 2}"},
      {"(hash-map :a 1 :a 2)", "{:a 2}"},
      {"(hash-map :a)", "error: unexpected hash length"},
      {"(hash-map 1 2)", "error: unexpected key symbol: 2, expected: keyword or string"},
      {"(assoc {:a 1} :b 2 \"c\" 3)", "{:a 1 :b 2 \"c\" 3}"},
      {"(assoc {:a 1} :a 5)", "{:a 5}"},
      {"(let* (m {:a 1}) (do (assoc m :b 2) m))", "{:a 1}"},
      {"(assoc [] :a 1)", "error: unexpected symbol: 8, expected: hash-map"},
      {"(dissoc {:a 1 \"a\" 2 :b 3} :a \"missing\")", "{:b 3 \"a\" 2}"},
      {"(dissoc {:a 1} 1)", "error: unexpected symbol: 2, expected: keyword or string"},
      {"(get {:a 1} :a)", "1"},
      {"(get {\"a\" 1} :a)", "nil"},
      {"(get {\"a\" 1} \"a\")", "1"},
      {"(get nil :a)", "nil"},
      {"(get {:a 1} 1)", "error: unexpected symbol: 2, expected: string or keyword"},
      {"(get [1] 0)", "error: unexpected symbol: 8, expected: hash-map"},
      {"(contains? {:a nil} :a)", "true"},
      {"(contains? {:a 1} :b)", "false"},
      {"(contains? nil :a)", "nil"},
      {"(keys {\"z\" 1 :k 2 \"1\" 3})", "(:k \"1\" \"z\")"},
      {"(vals {\"z\" 1 :k 2 \"1\" 3})", "(2 3 1)"},
      {"(keys {})", "()"},
  });
}

// Treatment of nil differs by function: first gives nil, rest gives (), count gives 0, empty?
// gives false, and cons refuses it. nth accepts only whole indexes inside the sequence, so -1 and
// 0.5 fail like an index past the end.
TEST(ScriptBuiltins, Sequences) {
  // conj adds one item at a time, at the front of a list and at the end of a vector, hence (4 3 1
  // 2) against [1 2 3 4]. apply spreads only its last argument, which must be a list or vector.
  // map passes one element per call, so + in (map + [1]) lacks its second operand.
  expectAll({
      {"(list 1 2)", "(1 2)"},
      {"(vector 1 2)", "[1 2]"},
      {"(cons 0 [1 2])", "(0 1 2)"},
      {"(cons 0 nil)", "error: unexpected symbol: 4, expected: list or vector"},
      {"(concat [1] '(2 3) [])", "(1 2 3)"},
      {"(concat)", "()"},
      {"(concat [1] 2)", "error: unexpected symbol: 2, expected: list or vector"},
      {"(vec '(1 2))", "[1 2]"},
      {"(nth [1 2] 1)", "2"},
      {"(nth [1 2] 2)", "error: nth: index out of range"},
      {"(nth [1 2] -1)", "error: nth: index out of range"},
      {"(nth [1 2] 0.5)", "error: nth: index out of range"},
      {"(nth {} 0)", "error: unexpected symbol: 9, expected: list or vector"},
      {"(first nil)", "nil"},
      {"(first [])", "nil"},
      {"(first '(7 8))", "7"},
      {"(rest nil)", "()"},
      {"(rest [1 2 3])", "(2 3)"},
      {"(empty? nil)", "false"},
      {"(empty? [])", "true"},
      {"(empty? '(1))", "false"},
      {"(count nil)", "0"},
      {"(count [1 2 3])", "3"},
      {"(count \"ab\")", "error: unexpected symbol: 3"},
      {"(count)", "error: unexpected symbol: undefined"},
      {"(apply + 1 [2])", "3"},
      {"(apply list 1 2 [3 4])", "(1 2 3 4)"},
      {"(apply + [1 2])", "3"},
      {"(apply + 1 2)", "error: unexpected symbol: 2, expected: list or vector"},
      {"(map (fn* (x) (* x x)) [1 2 3])", "(1 4 9)"},
      {"(map + [1])", "error: unexpected symbol: undefined, expected: number"},
      {"(conj (list 1 2) 3 4)", "(4 3 1 2)"},
      {"(conj [1 2] 3 4)", "[1 2 3 4]"},
      {"(seq \"ab\")", "(\"a\" \"b\")"},
      {"(seq \"\")", "nil"},
      {"(seq [])", "nil"},
      {"(seq nil)", "nil"},
      {"(seq [1 2])", "(1 2)"},
      {"(seq :k)", "error: unexpected symbol: 7, expected: list or vector or string"},
      {"(reverse [1 2 3])", "[3 2 1]"},
      {"(reverse '(1 2 3))", "(3 2 1)"},
  });
}

}  // namespace
}  // namespace velmo
