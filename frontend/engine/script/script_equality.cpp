/*
 * Decides whether two script values are equal by walking them in parallel. scriptEquals handles
 * sequences and scalars and hands maps to mapEquals, which calls back for each value. Each level
 * takes a DepthGuard, so deep nesting counts against the depth budget.
 */
#include "script/script_equality.h"

#include "script/script_context.h"

namespace velmo {

namespace {

bool mapEquals(ScriptContext& ctx, const ScriptHashMap* a, const ScriptHashMap* b) {
  // Keyword and string keys are counted apart, so one kind cannot make up for the other.
  if (a->keywordMap.size() != b->keywordMap.size() || a->stringMap.size() != b->stringMap.size()) {
    return false;
  }
  // A key the second map lacks compares against nil.
  for (const auto& [k, v] : a->keywordMap) {
    ScriptValue* other = b->find(k);
    if (!scriptEquals(ctx, v, other ? other : ctx.heap.nil())) return false;
  }
  for (const auto& [k, v] : a->stringMap) {
    ScriptValue* other = b->find(k);
    if (!scriptEquals(ctx, v, other ? other : ctx.heap.nil())) return false;
  }
  return true;
}

}  // namespace

bool scriptEquals(ScriptContext& ctx, const ScriptValue* a, const ScriptValue* b) {
  ScriptContext::DepthGuard guard(ctx);
  // This must precede the type check below, or the list (1 2) would differ from the vector [1 2].
  if (isSequence(a) && isSequence(b)) {
    const auto& x = static_cast<const ScriptSequence*>(a)->list;
    const auto& y = static_cast<const ScriptSequence*>(b)->list;
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
      if (!scriptEquals(ctx, x[i], y[i])) return false;
    }
    return true;
  }
  if (a->type != b->type) return false;
  switch (a->type) {
    case ScriptType::Nil:
      return true;
    case ScriptType::Number:
      // Double comparison: NaN differs from itself, while -0 equals +0.
      return static_cast<const ScriptNumber*>(a)->v == static_cast<const ScriptNumber*>(b)->v;
    case ScriptType::String:
      return static_cast<const ScriptString*>(a)->v == static_cast<const ScriptString*>(b)->v;
    case ScriptType::Boolean:
      return static_cast<const ScriptBoolean*>(a)->v == static_cast<const ScriptBoolean*>(b)->v;
    case ScriptType::Symbol:
    case ScriptType::Keyword:
      return a == b;  // interned
    case ScriptType::HashMap:
      return mapEquals(ctx, static_cast<const ScriptHashMap*>(a), static_cast<const ScriptHashMap*>(b));
    // Even the same function or atom compared with itself ends here.
    default:
      return false;
  }
}

}  // namespace velmo
