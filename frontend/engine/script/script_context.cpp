#include "script/script_context.h"

#include "script/script_prelude.h"

namespace velmo {

ScriptContext::ScriptContext(const ScriptLimits& limits, ScriptLogSink log)
    : heap(limits.maxMemoryBytes, &scriptPrelude().heap.symbols()), limits(limits), log(std::move(log)) {}

}  // namespace velmo
