#include "script/script_root.h"

#include "script/script_context.h"
#include "script/script_env.h"
#include "script/script_prelude.h"

namespace velmo {

ScriptEnv* createScriptRootEnv(ScriptContext& ctx) {
  ScriptEnv* env = ctx.heap.env(nullptr);
  env->setFallback(&scriptPrelude().bindings);
  return env;
}

}  // namespace velmo
