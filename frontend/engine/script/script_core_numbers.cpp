// Arithmetic, comparison and mathematics. The binary operators read their first two arguments only.
#include <chrono>
#include <cmath>
#include <limits>

#include "script/script_context.h"
#include "script/script_core_args.h"
#include "script/script_core_builtins.h"

namespace velmo::script_core {

namespace a = script_args;

namespace {

// op is any callable taking two doubles, so each operator below supplies only its formula. Operand
// 0 is the left side, which matters for subtract, divide and pow.
template <class Op>
ScriptValue* arithmetic(ScriptContext& ctx, ScriptArgs args, Op op) {
  double x = a::number(args, 0);
  double y = a::number(args, 1);
  return ctx.heap.number(op(x, y));
}

// Comparisons follow IEEE rules: with a NaN operand, all four operators below give false. So "not
// less" does not imply "greater or equal", and one cannot be written as the negation of the other.
template <class Op>
ScriptValue* compare(ScriptContext& ctx, ScriptArgs args, Op op) {
  double x = a::number(args, 0);
  double y = a::number(args, 1);
  return ctx.heap.boolean(op(x, y));
}

template <class Op>
ScriptValue* unary(ScriptContext& ctx, ScriptArgs args, Op op) {
  return ctx.heap.number(op(a::number(args, 0)));
}

// Math.max/Math.min: NaN wins, and +0 ranks above -0.
template <bool kMax>
ScriptValue* extreme(ScriptContext& ctx, ScriptArgs args) {
  // The start value loses to every ordinary number and is also the answer for no arguments: max()
  // is -infinity and min() is +infinity.
  double result = kMax ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  bool sawNaN = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    double v = a::number(args, i);
    // NaN fails each comparison below, so it could never become the result by itself; the flag
    // remembers it while the remaining arguments are still read.
    if (std::isnan(v)) sawNaN = true;
    // Since -0 == +0, the sign bit has to break the tie. For max(-0, +0), -0 beats -infinity
    // first, then +0 replaces it because its sign bit is clear; for max(+0, -0) the second value
    // is refused.
    if (kMax ? (v > result || (v == 0 && result == 0 && !std::signbit(v)))
             : (v < result || (v == 0 && result == 0 && std::signbit(v)))) {
      result = v;
    }
  }
  return ctx.heap.number(sawNaN ? std::numeric_limits<double>::quiet_NaN() : result);
}

}  // namespace

ScriptValue* less(ScriptContext& ctx, ScriptArgs args) {
  return compare(ctx, args, [](double x, double y) { return x < y; });
}
ScriptValue* lessOrEqual(ScriptContext& ctx, ScriptArgs args) {
  return compare(ctx, args, [](double x, double y) { return x <= y; });
}
ScriptValue* greater(ScriptContext& ctx, ScriptArgs args) {
  return compare(ctx, args, [](double x, double y) { return x > y; });
}
ScriptValue* greaterOrEqual(ScriptContext& ctx, ScriptArgs args) {
  return compare(ctx, args, [](double x, double y) { return x >= y; });
}

// Not variadic: given 1, 2 and 3 it returns 3.
ScriptValue* add(ScriptContext& ctx, ScriptArgs args) {
  return arithmetic(ctx, args, [](double x, double y) { return x + y; });
}
ScriptValue* subtract(ScriptContext& ctx, ScriptArgs args) {
  return arithmetic(ctx, args, [](double x, double y) { return x - y; });
}
ScriptValue* multiply(ScriptContext& ctx, ScriptArgs args) {
  return arithmetic(ctx, args, [](double x, double y) { return x * y; });
}
// Division by zero raises no script error where doubles are IEEE: 1/0 is infinity and 0/0 is NaN.
ScriptValue* divide(ScriptContext& ctx, ScriptArgs args) {
  return arithmetic(ctx, args, [](double x, double y) { return x / y; });
}

// Wall-clock time in whole milliseconds, which can jump backwards when the system clock is
// adjusted. Present-day counts are far below 2^53, so the double holds them exactly.
ScriptValue* timeMs(ScriptContext& ctx, ScriptArgs) {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return ctx.heap.number(
      static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
}

ScriptValue* abs(ScriptContext& ctx, ScriptArgs args) {
  return unary(ctx, args, [](double x) { return std::fabs(x); });
}
ScriptValue* ceil(ScriptContext& ctx, ScriptArgs args) {
  return unary(ctx, args, [](double x) { return std::ceil(x); });
}
ScriptValue* floor(ScriptContext& ctx, ScriptArgs args) {
  return unary(ctx, args, [](double x) { return std::floor(x); });
}
// Rounds toward zero: -2.7 gives -2, where floor gives -3.
ScriptValue* trunc(ScriptContext& ctx, ScriptArgs args) {
  return unary(ctx, args, [](double x) { return std::trunc(x); });
}
// Angles are in radians, here and in the functions that follow.
ScriptValue* cos(ScriptContext& ctx, ScriptArgs args) {
  return unary(ctx, args, [](double x) { return std::cos(x); });
}
ScriptValue* sin(ScriptContext& ctx, ScriptArgs args) {
  return unary(ctx, args, [](double x) { return std::sin(x); });
}
ScriptValue* tan(ScriptContext& ctx, ScriptArgs args) {
  return unary(ctx, args, [](double x) { return std::tan(x); });
}
// Arguments outside -1 to 1 give NaN, as they do for asin.
ScriptValue* acos(ScriptContext& ctx, ScriptArgs args) {
  return unary(ctx, args, [](double x) { return std::acos(x); });
}
ScriptValue* asin(ScriptContext& ctx, ScriptArgs args) {
  return unary(ctx, args, [](double x) { return std::asin(x); });
}
ScriptValue* atan(ScriptContext& ctx, ScriptArgs args) {
  return unary(ctx, args, [](double x) { return std::atan(x); });
}
ScriptValue* sqrt(ScriptContext& ctx, ScriptArgs args) {
  return unary(ctx, args, [](double x) { return std::sqrt(x); });
}

ScriptValue* pow(ScriptContext& ctx, ScriptArgs args) {
  return arithmetic(ctx, args, [](double x, double y) {
    // JavaScript gives NaN where C gives 1 for these two.
    if (std::isnan(y) || (std::fabs(x) == 1 && std::isinf(y)))
      return std::numeric_limits<double>::quiet_NaN();
    // The remaining cases agree with C, including an exponent of 0, which gives 1 even when x is
    // NaN.
    return std::pow(x, y);
  });
}

ScriptValue* max(ScriptContext& ctx, ScriptArgs args) { return extreme<true>(ctx, args); }
ScriptValue* min(ScriptContext& ctx, ScriptArgs args) { return extreme<false>(ctx, args); }

}  // namespace velmo::script_core
