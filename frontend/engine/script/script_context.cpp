/*
 * Sets up one evaluation's budgets and log, with the prelude's heap as a parent of its own.
 */
#include "script/script_context.h"

#include "script/script_prelude.h"

namespace velmo {

ScriptContext::ScriptContext(const ScriptLimits& limits, ScriptLogSink log)
    : heap(limits.maxMemoryBytes), limits(limits), log(std::move(log)) {
  heap.addParent(&scriptPrelude().heap);
}

}  // namespace velmo
