#pragma once
// The evaluator: special forms, macros, tail calls and function application.

#include "script/script_value.h"

namespace velmo {

ScriptValue* evalScript(ScriptContext& ctx, ScriptValue* ast, ScriptEnv* env);

// Calls any function with already evaluated arguments (built-ins, closures and macros alike).
ScriptValue* applyScript(ScriptContext& ctx, ScriptFunction* fn, ScriptArgs args);

// The expansion of a quasiquoted form, before evaluation.
ScriptValue* quasiquoteScript(ScriptContext& ctx, ScriptValue* ast);

// Expands macro calls at the head of ast until it is no longer one.
ScriptValue* macroexpandScript(ScriptContext& ctx, ScriptValue* ast, ScriptEnv* env);

}  // namespace velmo
