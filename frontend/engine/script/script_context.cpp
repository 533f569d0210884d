#include "script/script_context.h"

namespace velmo {

ScriptContext::ScriptContext(const ScriptLimits& limits, ScriptLogSink log)
    : heap(limits.maxMemoryBytes), limits(limits), log(std::move(log)) {}

}  // namespace velmo
