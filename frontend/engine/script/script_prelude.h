#pragma once
// What every evaluation starts from: the built-in functions, "pi" and the special-form symbols.
// Made once and shared read-only, so an evaluation does not rebuild them: none of these values is
// ever changed (with-meta and defmacro! work on copies).

#include "script/script_env.h"
#include "script/script_heap.h"

namespace velmo {

struct ScriptPrelude {
  ScriptHeap heap;
  ScriptPrelude();
};

const ScriptPrelude& scriptPrelude();

}  // namespace velmo
