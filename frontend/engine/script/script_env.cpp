/*
 * Stores the bindings of one scope and resolves names through the chain of enclosing scopes.
 * Symbols are compared by pointer, which relies on the heap interning them. Writes touch this
 * scope only, while reads go outward from it, asking each scope through holds. Entries live in a
 * vector that is scanned until it outgrows a threshold; from then on a hash index of vector
 * positions is kept in step with it.
 */
#include "script/script_env.h"

#include <string>

#include "script/script_context.h"

namespace velmo {

void ScriptEnv::bind(ScriptContext& ctx, const std::vector<ScriptSymbol*>& params, ScriptArgs args) {
  for (std::size_t i = 0; i < params.size(); ++i) {
    // For parameters (x & more) and arguments 1, 2, 3, i is 1 here, so more becomes (2 3). With
    // fewer arguments it becomes an empty list, not an absent value.
    if (params[i]->v == "&") {
      if (i + 1 < params.size()) {
        ScriptItems rest;
        if (i < args.size()) rest.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
        set(params[i + 1], ctx.heap.list(std::move(rest)));
      }
      return;
    }
    set(params[i], i < args.size() ? args[i] : nullptr);
  }
}

ScriptValue* ScriptEnv::set(ScriptSymbol* symbol, ScriptValue* value) {
  if (index_) {
    // The size before the append is the position the new entry will get.
    auto [it, inserted] = index_->try_emplace(symbol, entries_.size());
    if (inserted) {
      entries_.emplace_back(symbol, value);
    } else {
      entries_[it->second].second = value;
    }
    return value;
  }
  for (auto& entry : entries_) {
    if (entry.first == symbol) {
      entry.second = value;
      return value;
    }
  }
  entries_.emplace_back(symbol, value);
  // The 13th distinct symbol triggers the index, which must cover the entries already present.
  if (entries_.size() > kIndexThreshold) {
    index_ = std::make_unique<std::unordered_map<const ScriptSymbol*, std::size_t>>();
    for (std::size_t i = 0; i < entries_.size(); ++i) index_->emplace(entries_[i].first, i);
  }
  return value;
}

bool ScriptEnv::holds(const ScriptSymbol* symbol, ScriptValue** value) const {
  if (index_) {
    auto it = index_->find(symbol);
    if (it != index_->end()) {
      *value = entries_[it->second].second;
      return true;
    }
  } else {
    for (const auto& entry : entries_) {
      if (entry.first == symbol) {
        *value = entry.second;
        return true;
      }
    }
  }
  // Checked last, so a script's own definition hides a built-in of the same name.
  if (holdsPrelude_ && symbol->preludeValue) {
    *value = symbol->preludeValue;
    return true;
  }
  return false;
}

ScriptEnv* ScriptEnv::find(const ScriptSymbol* symbol) {
  ScriptValue* ignored = nullptr;
  for (ScriptEnv* env = this; env; env = env->outer_) {
    if (env->holds(symbol, &ignored)) return env;
  }
  return nullptr;
}

ScriptValue* ScriptEnv::lookup(const ScriptSymbol* symbol) {
  ScriptValue* value = nullptr;
  for (ScriptEnv* env = this; env; env = env->outer_) {
    // A symbol held with an absent value ends the search: a missing argument hides an outer
    // variable of the same name.
    if (env->holds(symbol, &value)) return value;
  }
  return nullptr;
}

ScriptValue* ScriptEnv::get(const ScriptSymbol* symbol) {
  if (ScriptValue* value = lookup(symbol)) return value;
  throw ScriptError("'" + symbol->v + "' not found");
}

}  // namespace velmo
