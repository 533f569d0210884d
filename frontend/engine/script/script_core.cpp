/*
 * Ties the names scripts write to the native functions behind them, in one constant table handed
 * out as a span. Each row pairs a name with a function taking the context and the evaluated call's
 * arguments, so a new built-in needs a row here besides its definition. The using directive makes
 * the script_core names visible at the level of velmo, where lookup finds them before the C
 * library's global ones: floor and cos in the table mean the script versions.
 */
#include "script/script_core.h"

#include "script/script_core_builtins.h"

namespace velmo {

namespace {

using namespace script_core;

// Table order is the order scripts see in listings and the order the root environment is built.
constexpr ScriptCoreFunction kCoreFunctions[] = {
    {"=", equals},
    {"throw", throwValue},
    {"not", notValue},
    {"nil?", isNil},
    {"true?", isTrue},
    {"false?", isFalse},
    {"string?", isString},
    {"symbol", symbol},
    {"symbol?", isSymbol},
    {"keyword", keyword},
    {"keyword?", isKeyword},
    {"number?", isNumber},
    {"fn?", isFn},
    {"macro?", isMacro},
    {"pr-str", prStr},
    {"str", str},
    {"prn", prn},
    {"println", println},
    {"read-string", readString},
    {"<", less},
    {"<=", lessOrEqual},
    {">", greater},
    {">=", greaterOrEqual},
    {"+", add},
    {"-", subtract},
    {"*", multiply},
    {"/", divide},
    {"time-ms", timeMs},
    {"list", list},
    {"list?", isList},
    {"vector", vector},
    {"vector?", isVector},
    {"hash-map", hashMap},
    {"map?", isMap},
    {"assoc", assoc},
    {"dissoc", dissoc},
    {"get", get},
    {"contains?", contains},
    {"keys", keys},
    {"vals", vals},
    {"sequential?", isSequential},
    {"cons", cons},
    {"concat", concat},
    {"vec", vec},
    {"nth", nth},
    {"first", first},
    {"rest", rest},
    {"empty?", isEmpty},
    {"count", count},
    {"apply", apply},
    {"map", map},
    {"conj", conj},
    {"seq", seq},
    {"reverse", reverse},
    {"meta", meta},
    {"with-meta", withMeta},
    {"atom", atom},
    {"atom?", isAtom},
    {"deref", deref},
    {"reset!", reset},
    {"swap!", swap},
    {"cond", cond},
    {".", hostMember},
    {"abs", abs},
    {"ceil", ceil},
    {"floor", floor},
    {"trunc", trunc},
    {"cos", cos},
    {"sin", sin},
    {"tan", tan},
    {"acos", acos},
    {"asin", asin},
    {"atan", atan},
    {"pow", pow},
    {"sqrt", sqrt},
    {"max", max},
    {"min", min},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole program, and its length
// follows the number of rows.
std::span<const ScriptCoreFunction> scriptCoreFunctions() { return kCoreFunctions; }

}  // namespace velmo
