#include "script/script_prelude.h"

#include <cstddef>
#include <limits>
#include <numbers>

#include "script/script_core.h"

namespace velmo {

ScriptPrelude::ScriptPrelude() : heap(std::numeric_limits<std::size_t>::max()) {
  heap.symbol("pi")->preludeValue = heap.number(std::numbers::pi);
  for (const ScriptCoreFunction& entry : scriptCoreFunctions()) {
    heap.symbol(entry.name)->preludeValue = heap.builtin(entry.func);
  }
  // Interned here so that every evaluation shares them; the evaluator and quasiquote use them.
  for (const char* name : {"def!",
                           "let*",
                           "quote",
                           "quasiquoteexpand",
                           "quasiquote",
                           "defmacro!",
                           "macroexpand",
                           "try*",
                           "do",
                           "if",
                           "fn*",
                           "&",
                           "catch*",
                           "unquote",
                           "splice-unquote",
                           "deref",
                           "with-meta",
                           "cons",
                           "concat",
                           "vec"}) {
    heap.symbol(name);
  }
}

const ScriptPrelude& scriptPrelude() {
  // Never destroyed: evaluations may run during static destruction of other objects.
  static const ScriptPrelude* prelude = new ScriptPrelude();
  return *prelude;
}

}  // namespace velmo
