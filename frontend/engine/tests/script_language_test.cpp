// The reader, the evaluator's special forms, macros, closures and failures.
#include <gtest/gtest.h>

#include "script/script_reader.h"
#include "script_test_support.h"

namespace velmo {
namespace {

using script_test::expectAll;
using script_test::run;

// Follows source text through tokenizer, reader and evaluator. The first test looks at raw tokens;
// the later ones compare printed results, and a leading quote in a source stops evaluation so that
// the form built by the reader shows. A failure prints as "error: " with its message, while a
// thrown value such as 1 prints as "thrown: 1".
TEST(ScriptReader, TokenizesByPrecedence) {
  // ~@ must be tried before ~ or it would split in two, yet inside a symbol it does not split at
  // all, so x~@y stays whole. Commas and comments vanish like blanks. The unclosed string is kept
  // as a token, which lets the reader report it.
  auto tokens = tokenizeScript("(a ~@b ~c, @d ^e \"x\\\"y\" ; note\n x~@y) \"open");
  std::vector<std::string> texts(tokens.begin(), tokens.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"(", "a", "~@", "b", "~", "c", "@", "d", "^", "e", "\"x\\\"y\"",
                                             "x~@y", ")", "\"open"}));
}

// 1e3, 1., .5 and a lone - are not numbers but symbols; they are quoted here because evaluating
// them would look the name up. An unknown escape such as \q keeps just its letter.
TEST(ScriptReader, ReadsAtomsAndCollections) {
  // The shorthand marks expand to ordinary lists, and ^ swaps its two operands: the metadata is
  // written first but becomes the last argument of with-meta. A closing bracket that does not
  // match the open collection is read as a symbol.
  expectAll({
      {"12.5", "12.5"},
      {"0.5", "0.5"},
      {"-7", "-7"},
      {"-0.25", "-0.25"},
      {"'1e3", "1e3"},
      {"'1.", "1."},
      {"'.5", ".5"},
      {"'-", "-"},
      {"\"a\\nb\\\\c\\\"d\\qe\"", "\"a\\nb\\\\c\\\"dqe\""},
      {":key", ":key"},
      {"nil", "nil"},
      {"true", "true"},
      {"'(1 [2 {:a 3}])", "(1 [2 {:a 3}])"},
      {"'(1, 2,,3)", "(1 2 3)"},
      {"'[a ; comment )\n b]", "[a b]"},
      {"''x", "(quote x)"},
      {"'`(a ~b ~@c)", "(quasiquote (a (unquote b) (splice-unquote c)))"},
      {"'@a", "(deref a)"},
      {"'^{:m 1} [1]", "(with-meta [1] {:m 1})"},
      {"')", ")"},
      {"'[1 )]", "[1 )]"},
  });
}

// In the second string case the final quote is escaped, so the string is still open when the text
// ends. Source with nothing but a comment fails just like empty source.
TEST(ScriptReader, ReportsMalformedSource) {
  expectAll({
      {"(1 2", "error: unexpected EOF"},
      {"[1", "error: unexpected EOF"},
      {"{:a 1", "error: unexpected EOF"},
      {"\"abc", "error: expected '\"', got EOF"},
      {"\"abc\\\"", "error: expected '\"', got EOF"},
      {"", "error: unexpected EOF"},
      {"  ; only a comment", "error: unexpected EOF"},
      {"{:a}", "error: unexpected hash length"},
      {"{1 2}", "error: unexpected key symbol: 2, expected: keyword or string"},
  });
}

// Text after the first form is ignored, so the second source returns the value of def!, 1. Several
// steps need a do around them.
TEST(ScriptEvaluator, ReadsOnlyTheFirstForm) {
  expectAll({
      {"(do (def! a 1) (+ a 1))", "2"},
      {"(def! a 1) (+ a 1)", "1"},
      {"1e3", "error: '1e3' not found"},
  });
}

// Only nil and false choose the else branch; 0, the empty string and the empty vector count as
// true. A missing else gives nil.
TEST(ScriptEvaluator, TruthAndConditionals) {
  expectAll({
      {"(if nil 1 2)", "2"},
      {"(if false 1 2)", "2"},
      {"(if 0 1 2)", "1"},
      {"(if \"\" 1 2)", "1"},
      {"(if [] 1 2)", "1"},
      {"(if false 1)", "nil"},
  });
}

TEST(ScriptEvaluator, EvaluatesCollectionsAndSymbols) {
  expectAll({
      {"[(+ 1 1) (* 2 2)]", "[2 4]"},
      {"{:a (+ 1 1) \"b\" (- 5 2)}", "{:a 2 \"b\" 3}"},
      {"()", "()"},
      {"pi", "3.141592653589793"},
      {"undefinedName", "error: 'undefinedName' not found"},
      {"(1 2)", "error: unexpected token: 2, expected: function"},
      {"(\"f\")", "error: unexpected token: 3, expected: function"},
  });
}

// let* binds in order, so b can use a: 1 * (1 + 1) is 2. Its names end with the form, and an inner
// binding hides an outer one.
TEST(ScriptEvaluator, DefAndLet) {
  expectAll({
      {"(let* (a 1 b (+ a 1)) (* a b))", "2"},
      {"(let* [a 2] a)", "2"},
      {"(let* (a 1) (let* (a 5) a))", "5"},
      {"(do (let* (x 1) x) x)", "error: 'x' not found"},
      {"(def! 1 2)", "error: unexpected token type: 2, expected: symbol"},
      {"(def! a)", "error: unexpected syntax"},
      {"(let* 5 1)", "error: unexpected token type: 2, expected: list or vector"},
      {"(let* (a) a)", "error: unexpected syntax"},
      {"(let* (1 2) 3)", "error: unexpected token type: 2, expected: symbol"},
  });
}

// A parameter without an argument is left unbound, so the call fails only when the body reads it:
// (f) works when the body uses just r, which is then (). Surplus arguments are dropped. A closure
// keeps the scope it was made in, which is how counter still finds n as 41.
TEST(ScriptEvaluator, FunctionsAndRestParameters) {
  expectAll({
      {"((fn* (a b) (+ a b)) 2 3)", "5"},
      {"(let* (f (fn* (a & r) r)) (f 1 2 3))", "(2 3)"},
      {"(let* (f (fn* (a & r) r)) (f))", "()"},
      {"(let* (f (fn* (a & r) a)) (f))", "error: 'a' not found"},
      {"(let* (f (fn* [a] a)) (f 7 8))", "7"},
      {"(let* (x 10 f (fn* (y) (+ x y))) (f 1))", "11"},
      {"(do (def! counter (let* (n 41) (fn* () (+ n 1)))) (counter))", "42"},
      {"(fn* 1 2)", "error: unexpected return type: 2, expected: list or vector"},
      {"(fn* (a 1) 2)", "error: unexpected return type: 2, expected: symbol"},
      {"(fn* (a) a)", "#<function>"},
  });
}

// The first loop is in tail position through if, the second through if, do and let* together, so
// each of these forms must hand over its last expression without nesting.
TEST(ScriptEvaluator, TailCallsDoNotGrowTheStack) {
  // Far deeper than the depth limit: a tail call that recursed would fail.
  expectAll({
      {"(do (def! loop (fn* (n acc) (if (= n 0) acc (loop (- n 1) (+ acc 1))))) (loop 5000 0))", "5000"},
      {"(do (def! f (fn* (n) (if (= n 0) :done (do 1 (let* (m (- n 1)) (f m)))))) (f 5000))", ":done"},
  });
}

// A quasiquoted list becomes nested cons and concat calls ending in (), and a vector template
// wraps the same chain in vec. With b as 2 and c as (3 4), the template (1 ~b ~@c 5) gives (1 2 3
// 4 5). Maps and plain atoms come back as written.
TEST(ScriptEvaluator, QuoteAndQuasiquote) {
  expectAll({
      {"(quote (a b))", "(a b)"},
      {"(let* (b 2 c (list 3 4)) `(1 ~b ~@c 5))", "(1 2 3 4 5)"},
      {"(let* (c [1 2]) `[0 ~@c])", "[0 1 2]"},
      {"`a", "a"},
      {"`{:a b}", "{:a b}"},
      {"`7", "7"},
      {"(quasiquoteexpand (a ~b ~@c))", "(cons (quote a) (cons b (concat c ())))"},
      {"(quasiquoteexpand [a])", "(vec (cons (quote a) ()))"},
  });
}

// Macro arguments arrive unevaluated and the returned form is then evaluated, so a returned list
// (+ 1 2) gives 3. macroexpand stops before that second step, which is why the unbound x does no
// harm. defmacro! leaves the function it was given alone: f is still a function after m is made
// from it.
TEST(ScriptEvaluator, Macros) {
  expectAll({
      {"(do (defmacro! unless (fn* (p a b) `(if ~p ~b ~a))) (unless false 7 8))", "7"},
      {"(do (defmacro! unless (fn* (p a b) `(if ~p ~b ~a))) (macroexpand (unless x 1 2)))", "(if x 2 1)"},
      {"(do (defmacro! m (fn* () 5)) (m))", "5"},
      {"(do (defmacro! m (fn* () ())) (m))", "()"},
      {"(do (defmacro! m (fn* () (list (symbol \"+\") 1 2))) (m))", "3"},
      {"(defmacro! m 5)", "error: unexpected token type: 2, expected: function"},
      {"(do (defmacro! m (fn* () 1)) [(macro? m) (fn? m)])", "[true false]"},
      {"(do (def! f (fn* () 1)) (defmacro! m f) (fn? f))", "true"},
  });
}

// Engine errors reach the handler as strings, while thrown values arrive as they are. A second
// form headed by something other than catch* handles nothing, so the throw passes through. In the
// nested case the inner handler throws 1 + 1 and the outer one returns 2 * 10.
TEST(ScriptEvaluator, TryCatch) {
  expectAll({
      {"(try* (throw {:a 1}) (catch* e (get e :a)))", "1"},
      {"(try* (nth [] 0) (catch* e e))", "\"nth: index out of range\""},
      {"(try* (undefinedName) (catch* e e))", "\"'undefinedName' not found\""},
      {"(try* 5 (catch* e 6))", "5"},
      {"(try* (throw 1))", "thrown: 1"},
      {"(try* (throw 1) 5)", "error: unexpected return type: 2, expected: list or vector"},
      {"(try* (throw 1) (catch* 5 6))", "error: unexpected return type: 2, expected: symbol"},
      {"(try* (throw 1) (other e 6))", "thrown: 1"},
      {"(try* (try* (throw 1) (catch* e (throw (+ e 1)))) (catch* e (* e 10)))", "20"},
  });
}

// with-meta returns a new value: v keeps no metadata, and equality ignores it. swap! passes the
// current value first and its extra arguments after it, so 1 and 2 give 3. The atom is stored to
// only after the function returns, so one that throws leaves the old value.
TEST(ScriptEvaluator, MetadataAndAtoms) {
  expectAll({
      {"(meta (with-meta [1] {:k 1}))", "{:k 1}"},
      {"(meta [1])", "nil"},
      {"(let* (v [1 2] w (with-meta v :m)) [(= v w) (meta v)])", "[true nil]"},
      {"(meta (with-meta (fn* () 1) 5))", "5"},
      {"(with-meta nil 1)", "error: not supported"},
      {"(with-meta 'a 1)", "error: not supported"},
      {"(with-meta :k 1)", "error: not supported"},
      {"(let* (a (atom 1)) (do (swap! a (fn* (x y) (+ x y)) 2) @a))", "3"},
      {"(let* (a (atom 1)) (swap! a (fn* (x y) (+ x y)) 2))", "3"},
      {"(let* (a (atom 1)) [(reset! a 5) (deref a)])", "[5 5]"},
      {"(let* (a (atom 1)) (do (try* (swap! a (fn* (x) (throw x))) (catch* e e)) @a))", "1"},
      {"(atom [1 \"s\"])", "(atom [1 \"s\"])"},
      {"(deref 1)", "error: unexpected symbol: 2, expected: atom"},
  });
}

}  // namespace
}  // namespace velmo
