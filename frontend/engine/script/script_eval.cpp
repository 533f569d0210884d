/*
 * Evaluates script forms by walking their syntax tree directly. evalScript expands macros at the
 * head of a list, then runs a special form or evaluates the items and calls the first one. Tail
 * positions replace the current form and environment and loop, while other subforms recurse.
 * applyScript is the entry for code that already has its arguments, such as macro expansion and
 * built-ins that take functions. Steps and depth are charged to the context along the way, so
 * runaway scripts end in a limit error.
 */
#include "script/script_eval.h"

#include <string>

#include "script/script_context.h"
#include "script/script_env.h"
#include "script/script_maps.h"

namespace velmo {

namespace {

// Error texts carry the enum's number, so reordering ScriptType changes messages that scripts can
// catch.
std::string typeCode(const ScriptValue* v) { return std::to_string(static_cast<int>(v->type)); }

// Forms read from source can lack operands: a missing one evaluates to nil.
ScriptValue* operand(ScriptContext& ctx, const ScriptItems& items, std::size_t i) {
  return i < items.size() ? items[i] : ctx.heap.nil();
}

// The value of the head symbol of a list, when the environment holds one.
ScriptValue* headValue(ScriptValue* ast, ScriptEnv* env) {
  if (ast->type != ScriptType::List) return nullptr;
  const auto& items = static_cast<ScriptSequence*>(ast)->list;
  if (items.empty() || items[0]->type != ScriptType::Symbol) return nullptr;
  // lookup is used because get would throw: special form names such as "if" usually have no
  // binding.
  return env->lookup(static_cast<ScriptSymbol*>(items[0]));
}

// Accepts null so that the result of headValue can be passed straight in.
ScriptFunction* asMacro(ScriptValue* value) {
  if (!value || value->type != ScriptType::Function) return nullptr;
  auto* fn = static_cast<ScriptFunction*>(value);
  return fn->isMacro ? fn : nullptr;
}

// Evaluates a form without calling anything at this level: symbols are looked up, and sequences
// and maps have their contents evaluated.
ScriptValue* evalPlain(ScriptContext& ctx, ScriptValue* ast, ScriptEnv* env) {
  switch (ast->type) {
    case ScriptType::Symbol:
      return env->get(static_cast<ScriptSymbol*>(ast));
    case ScriptType::List:
    case ScriptType::Vector: {
      const auto& items = static_cast<ScriptSequence*>(ast)->list;
      ScriptItems out;
      out.reserve(items.size());
      for (ScriptValue* item : items) out.push_back(evalScript(ctx, item, env));
      // A new sequence is built because the source form may be a function body that will be
      // evaluated again.
      return ctx.heap.sequence(ast->type, std::move(out));
    }
    case ScriptType::HashMap: {
      const auto* m = static_cast<ScriptHashMap*>(ast);
      // Values are replaced in a copy, for the same reason as with sequences. Keys are kept as
      // written and not evaluated.
      ScriptHashMap* out = copyScriptMap(ctx, m);
      for (auto& entry : out->keywordMap) entry.second = evalScript(ctx, entry.second, env);
      for (auto& entry : out->stringMap) entry.second = evalScript(ctx, entry.second, env);
      return out;
    }
    default:
      return ast;
  }
}

// Builds code that rebuilds the list, working from the last item to the first. For (1
// (splice-unquote xs)), the last item gives (concat xs ()), then 1 wraps it as (cons 1 (concat xs
// ())).
ScriptValue* quasiquoteItems(ScriptContext& ctx, const ScriptItems& items) {
  ScriptValue* acc = ctx.heap.list();
  for (std::size_t k = items.size(); k-- > 0;) {
    ScriptValue* e = items[k];
    if (e->type == ScriptType::List) {
      const auto& inner = static_cast<ScriptSequence*>(e)->list;
      if (inner.size() == 2 && isSymbolNamed(inner[0], "splice-unquote")) {
        acc = ctx.heap.list({ctx.heap.symbol("concat"), inner[1], acc});
        continue;
      }
    }
    acc = ctx.heap.list({ctx.heap.symbol("cons"), quasiquoteScript(ctx, e), acc});
  }
  return acc;
}

// "&" is a symbol too and passes through here; ScriptEnv::bind gives it its meaning when the
// function is called.
std::vector<ScriptSymbol*> parameterList(ScriptValue* params) {
  if (!isSequence(params)) {
    throw ScriptError("unexpected return type: " + typeCode(params) + ", expected: list or vector");
  }
  std::vector<ScriptSymbol*> out;
  for (ScriptValue* p : static_cast<ScriptSequence*>(params)->list) {
    if (p->type != ScriptType::Symbol) {
      throw ScriptError("unexpected return type: " + typeCode(p) + ", expected: symbol");
    }
    out.push_back(static_cast<ScriptSymbol*>(p));
  }
  return out;
}

// Returning normally promises at least three items, so callers may read items[2]. Items beyond the
// third are ignored.
ScriptSymbol* definedName(const ScriptItems& items) {
  if (items.size() < 2) throw ScriptError("unexpected syntax");
  if (items[1]->type != ScriptType::Symbol) {
    throw ScriptError("unexpected token type: " + typeCode(items[1]) + ", expected: symbol");
  }
  if (items.size() < 3) throw ScriptError("unexpected syntax");
  return static_cast<ScriptSymbol*>(items[1]);
}

}  // namespace

ScriptValue* quasiquoteScript(ScriptContext& ctx, ScriptValue* ast) {
  ScriptContext::DepthGuard guard(ctx);
  switch (ast->type) {
    // Quoting keeps the later evaluation from looking the symbol up or evaluating the map.
    // Unquotes inside a map are therefore left as they are.
    case ScriptType::Symbol:
    case ScriptType::HashMap:
      return ctx.heap.list({ctx.heap.symbol("quote"), ast});
    case ScriptType::List: {
      const auto& items = static_cast<ScriptSequence*>(ast)->list;
      // The operand is returned bare, so it is evaluated when the generated code runs.
      if (items.size() == 2 && isSymbolNamed(items[0], "unquote")) return items[1];
      return quasiquoteItems(ctx, items);
    }
    case ScriptType::Vector:
      // The items are assembled as a list, and the generated call to vec turns the result back
      // into a vector.
      return ctx.heap.list(
          {ctx.heap.symbol("vec"), quasiquoteItems(ctx, static_cast<ScriptSequence*>(ast)->list)});
    default:
      return ast;
  }
}

// Only the head is expanded, not nested calls. Each round costs a step, so a macro that keeps
// expanding to itself runs out of budget.
ScriptValue* macroexpandScript(ScriptContext& ctx, ScriptValue* ast, ScriptEnv* env) {
  while (ScriptFunction* macro = asMacro(headValue(ast, env))) {
    ctx.step();
    const auto& items = static_cast<ScriptSequence*>(ast)->list;
    ast = applyScript(ctx, macro, ScriptArgs(items).subspan(1));
  }
  return ast;
}

ScriptValue* applyScript(ScriptContext& ctx, ScriptFunction* fn, ScriptArgs args) {
  ctx.step();
  // Counted as a level of its own: recursion through map, apply or swap! stacks the built-in's
  // frame and this one between evaluator frames.
  ScriptContext::DepthGuard guard(ctx);
  // A function without an ast is a built-in, called directly with no environment.
  if (!fn->ast) return fn->func(ctx, args);
  ScriptEnv* callEnv = ctx.heap.env(fn->env);
  callEnv->bind(ctx, fn->params, args);
  return evalScript(ctx, fn->ast, callEnv);
}

ScriptValue* evalScript(ScriptContext& ctx, ScriptValue* ast, ScriptEnv* env) {
  // Taken once, outside the loop, so a tail call uses no further depth. The step inside the loop
  // is what bounds endless tail recursion.
  ScriptContext::DepthGuard guard(ctx);
  while (true) {
    ctx.step();
    if (ast->type != ScriptType::List) return evalPlain(ctx, ast, env);
    if (static_cast<ScriptSequence*>(ast)->list.empty()) return ast;

    // Macro expansion, keeping the head's value for the application below.
    ScriptValue* head = headValue(ast, env);
    // The macro receives its operands unevaluated, and its result is looked at again because it
    // may be another macro call.
    while (ScriptFunction* macro = asMacro(head)) {
      ctx.step();
      ast = applyScript(ctx, macro, ScriptArgs(static_cast<ScriptSequence*>(ast)->list).subspan(1));
      head = headValue(ast, env);
    }
    // An expansion may be a bare symbol or number, which needs no call.
    if (!isSequence(ast)) return evalPlain(ctx, ast, env);
    const ScriptItems& items = static_cast<ScriptSequence*>(ast)->list;
    if (items.empty()) return ast;

    if (items[0]->type == ScriptType::Symbol) {
      // The form was determined when the symbol was created, so no names are compared here. It
      // takes precedence over an ordinary function bound to the same name.
      switch (static_cast<ScriptSymbol*>(items[0])->special) {
        case ScriptSpecialForm::None:
          break;
        case ScriptSpecialForm::Def: {
          ScriptSymbol* name = definedName(items);
          return env->set(name, evalScript(ctx, items[2], env));
        }
        case ScriptSpecialForm::Let: {
          ScriptEnv* inner = ctx.heap.env(env);
          if (items.size() < 2) throw ScriptError("unexpected syntax");
          if (!isSequence(items[1])) {
            throw ScriptError("unexpected token type: " + typeCode(items[1]) + ", expected: list or vector");
          }
          const ScriptItems& bindings = static_cast<ScriptSequence*>(items[1])->list;
          for (std::size_t i = 0; i < bindings.size(); i += 2) {
            if (i + 1 >= bindings.size()) throw ScriptError("unexpected syntax");
            if (bindings[i]->type != ScriptType::Symbol) {
              throw ScriptError("unexpected token type: " + typeCode(bindings[i]) + ", expected: symbol");
            }
            // Each value is evaluated in the new scope, so later bindings see earlier ones: (let*
            // (x 1 y x) y) gives 1. A function bound here can also call itself by name.
            inner->set(static_cast<ScriptSymbol*>(bindings[i]), evalScript(ctx, bindings[i + 1], inner));
          }
          ast = operand(ctx, items, 2);
          env = inner;
          continue;
        }
        case ScriptSpecialForm::Quote:
          return operand(ctx, items, 1);
        case ScriptSpecialForm::QuasiquoteExpand:
          return quasiquoteScript(ctx, operand(ctx, items, 1));
        case ScriptSpecialForm::Quasiquote: {
          // The generated code is evaluated on the next turn of the loop.
          ast = quasiquoteScript(ctx, operand(ctx, items, 1));
          continue;
        }
        case ScriptSpecialForm::DefMacro: {
          ScriptSymbol* name = definedName(items);
          ScriptValue* value = evalScript(ctx, items[2], env);
          if (value->type != ScriptType::Function) {
            throw ScriptError("unexpected token type: " + typeCode(value) + ", expected: function");
          }
          // The flag is set on a copy; otherwise a function also reachable under another name
          // would turn into a macro there.
          auto* macro = static_cast<ScriptFunction*>(ctx.heap.copy(value));
          macro->isMacro = true;
          return env->set(name, macro);
        }
        case ScriptSpecialForm::MacroExpand:
          return macroexpandScript(ctx, operand(ctx, items, 1), env);
        case ScriptSpecialForm::Try: {
          try {
            // The body cannot be a tail position: it has to finish inside this try block for its
            // failures to be caught.
            return evalScript(ctx, operand(ctx, items, 1), env);
          } catch (const ScriptLimitError&) {
            // This handler must come first, since ScriptLimitError is a std::exception as well and
            // would be caught below.
            throw;
          } catch (const std::exception& failure) {
            // Catching costs extra steps, so a script looping over failures uses up its budget
            // sooner.
            ctx.step(kScriptCatchSteps);
            // Without a catch clause the original failure goes on unchanged.
            if (items.size() < 3) throw;
            ScriptValue* clause = items[2];
            if (!isSequence(clause)) {
              throw ScriptError("unexpected return type: " + typeCode(clause) + ", expected: list or vector");
            }
            const ScriptItems& parts = static_cast<ScriptSequence*>(clause)->list;
            if (parts.empty() || !isSymbolNamed(parts[0], "catch*")) throw;
            ScriptValue* name = operand(ctx, parts, 1);
            if (name->type != ScriptType::Symbol) {
              throw ScriptError("unexpected return type: " + typeCode(name) + ", expected: symbol");
            }
            // A value raised by throw reaches the handler as it was; any other failure arrives as
            // a string with its text.
            const auto* thrown = dynamic_cast<const ScriptThrow*>(&failure);
            ScriptValue* caught = thrown ? thrown->value : ctx.heap.string(failure.what());
            ScriptEnv* handlerEnv = ctx.heap.env(env);
            handlerEnv->set(static_cast<ScriptSymbol*>(name), caught);
            ast = operand(ctx, parts, 2);
            env = handlerEnv;
            // Leaving the catch block here releases the exception before the handler form runs.
            // The caught value belongs to the script heap and outlives it.
            continue;
          }
        }
        case ScriptSpecialForm::Do: {
          if (items.size() == 1) return ctx.heap.nil();
          // Stops before the last item, which is left to the loop as a tail position.
          for (std::size_t i = 1; i + 1 < items.size(); ++i) evalScript(ctx, items[i], env);
          ast = items.back();
          continue;
        }
        case ScriptSpecialForm::If: {
          ScriptValue* test = evalScript(ctx, operand(ctx, items, 1), env);
          // A missing else branch yields nil through operand.
          ast = isTruthy(test) ? operand(ctx, items, 2) : operand(ctx, items, 3);
          continue;
        }
        case ScriptSpecialForm::Fn: {
          std::vector<ScriptSymbol*> params = parameterList(operand(ctx, items, 1));
          ScriptFunction* fn = ctx.heap.function();
          fn->params = std::move(params);
          fn->ast = operand(ctx, items, 2);
          // The defining environment is captured by pointer, so the function sees later changes to
          // it. Only the first body form is kept.
          fn->env = env;
          return fn;
        }
      }
    }

    // Most calls have few arguments: keep them on the stack rather than allocate per call.
    constexpr std::size_t kInline = 8;
    // The function takes one slot, so up to seven arguments fit.
    ScriptValue* inlineItems[kInline];
    ScriptItems spilled;
    ScriptValue** evaluated = inlineItems;
    if (items.size() > kInline) {
      spilled.resize(items.size());
      evaluated = spilled.data();
    }
    // A null head means either an expression in head position, evaluated here, or an unbound
    // symbol, for which this evaluation throws "not found".
    evaluated[0] = head ? head : evalScript(ctx, items[0], env);
    for (std::size_t i = 1; i < items.size(); ++i) evaluated[i] = evalScript(ctx, items[i], env);
    if (evaluated[0]->type != ScriptType::Function) {
      throw ScriptError("unexpected token: " + typeCode(evaluated[0]) + ", expected: function");
    }
    auto* fn = static_cast<ScriptFunction*>(evaluated[0]);
    // A view of the local buffer: a built-in must copy what it wants to keep beyond its return.
    ScriptArgs args(evaluated + 1, items.size() - 1);
    if (!fn->ast) {
      ctx.step();
      return fn->func(ctx, args);
    }
    ctx.step();  // a call is a step of its own, as for built-ins
    // The parent is the function's own environment, not the caller's, which makes scoping lexical.
    // bind copies the argument pointers before the next turn drops the buffer.
    ScriptEnv* callEnv = ctx.heap.env(fn->env);
    callEnv->bind(ctx, fn->params, args);
    ast = fn->ast;
    env = callEnv;
  }
}

}  // namespace velmo
