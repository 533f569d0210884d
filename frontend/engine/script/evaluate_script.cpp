#include "script/evaluate_script.h"

#include <cstdio>

#include "script/script_convert.h"
#include "script/script_env.h"
#include "script/script_eval.h"
#include "script/script_printer.h"
#include "script/script_parse_cache.h"
#include "script/script_root.h"

namespace velmo {

namespace {

void writeToStandardOutput(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace

ScriptHostValue evaluateScript(std::span<const ScriptBinding> bindings, std::string_view source,
                               const ScriptOptions& options) {
  // Read first: names the evaluation interns must resolve to the ones the form already holds.
  std::shared_ptr<const ScriptParse> parsed = parseScriptCached(source, options.limits);
  ScriptContext ctx(options.limits, options.log ? options.log : ScriptLogSink(writeToStandardOutput));
  ctx.heap.addParent(&parsed->ctx.heap);
  struct StepReport {
    const ScriptContext& ctx;
    std::uint64_t* out;
    ~StepReport() {
      if (out) *out = ctx.steps();
    }
  } report{ctx, options.stepsUsed};
  try {
    ScriptEnv* env = createScriptRootEnv(ctx);
    for (const ScriptBinding& binding : bindings) {
      env->set(ctx.heap.symbol(binding.name), hostToScript(ctx, binding.value));
    }
    ScriptValue* result = evalScript(ctx, parsed->form, env);
    return scriptToHost(ctx, result);
  } catch (const ScriptThrow& thrown) {
    // The thrown value lives in this evaluation's heap: only its text may leave.
    std::string text;
    try {
      text = printScript(ctx, thrown.value);
    } catch (const ScriptLimitError&) {
      text = "(unprintable value)";
    }
    throw ScriptError(text);
  }
}

}  // namespace velmo
