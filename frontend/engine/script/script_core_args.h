/*
 * Gives built-ins typed access to their arguments by position. The typed getters test the argument
 * count and the type tag before they cast, so a built-in need not check args.size() first, and a
 * mismatch leaves by exception. Apart from number, they hand out pointers or references into the
 * script's own value, not copies, so a change made through them is seen by every holder of that
 * value.
 */
#pragma once
// Argument checks shared by the built-in functions. A wrong or missing argument fails with
// "unexpected symbol: <type>, expected: <kind>"; a missing one shows its type as "undefined".

#include <string>

#include "script/script_context.h"
#include "script/script_value.h"

namespace velmo::script_args {

std::string typeText(ScriptArgs args, std::size_t i);

[[noreturn]] void wrongType(ScriptArgs args, std::size_t i, const char* expected);

// For optional arguments: a missing one reads as nil and does not fail.
inline ScriptValue* any(ScriptContext& ctx, ScriptArgs args, std::size_t i) {
  return i < args.size() ? args[i] : ctx.heap.nil();
}

inline bool is(ScriptArgs args, std::size_t i, ScriptType type) {
  return i < args.size() && args[i]->type == type;
}

// T must be the struct that the type tag stands for, since the cast relies on the caller's
// pairing.
template <class T>
T* require(ScriptArgs args, std::size_t i, ScriptType type, const char* expected) {
  if (!is(args, i, type)) wrongType(args, i, expected);
  return static_cast<T*>(args[i]);
}

inline double number(ScriptArgs args, std::size_t i) {
  return require<ScriptNumber>(args, i, ScriptType::Number, "number")->v;
}

inline const std::string& string(ScriptArgs args, std::size_t i) {
  return require<ScriptString>(args, i, ScriptType::String, "string")->v;
}

inline ScriptHashMap* map(ScriptArgs args, std::size_t i) {
  return require<ScriptHashMap>(args, i, ScriptType::HashMap, "hash-map");
}

inline ScriptFunction* function(ScriptArgs args, std::size_t i) {
  return require<ScriptFunction>(args, i, ScriptType::Function, "function");
}

inline ScriptAtom* atom(ScriptArgs args, std::size_t i) {
  return require<ScriptAtom>(args, i, ScriptType::Atom, "atom");
}

inline ScriptSequence* sequence(ScriptArgs args, std::size_t i) {
  if (i >= args.size() || !isSequence(args[i])) wrongType(args, i, "list or vector");
  return static_cast<ScriptSequence*>(args[i]);
}

// A missing argument is not nil: this gives false for it, and callers then go on to their type
// error.
inline bool isNil(ScriptArgs args, std::size_t i) { return is(args, i, ScriptType::Nil); }

}  // namespace velmo::script_args
