/*
 * Takes a fresh environment from the context's heap and has it hold the prelude before returning
 * it.
 */
#include "script/script_root.h"

#include "script/script_context.h"
#include "script/script_env.h"

namespace velmo {

ScriptEnv* createScriptRootEnv(ScriptContext& ctx) {
  ScriptEnv* env = ctx.heap.env(nullptr);
  env->holdPrelude();
  return env;
}

}  // namespace velmo
