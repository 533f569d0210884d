#include "script/script_root.h"

#include <numbers>

#include "script/script_context.h"
#include "script/script_core.h"
#include "script/script_env.h"

namespace velmo {

ScriptEnv* createScriptRootEnv(ScriptContext& ctx) {
  ScriptEnv* env = ctx.heap.env(nullptr);
  env->set(ctx.heap.symbol("pi"), ctx.heap.number(std::numbers::pi));
  for (const ScriptCoreFunction& entry : scriptCoreFunctions()) {
    env->set(ctx.heap.symbol(entry.name), ctx.heap.builtin(entry.func));
  }
  return env;
}

}  // namespace velmo
