#pragma once
// Lexical environments of the script language.

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "script/script_value.h"

namespace velmo {

class ScriptEnv {
 public:
  explicit ScriptEnv(ScriptEnv* outer) : outer_(outer) {}

  // A root environment also holds the prelude's built-ins, below its own entries.
  void holdPrelude() { holdsPrelude_ = true; }

  // Binds params to args by position; "&" binds the symbol after it to a list of the rest.
  // A parameter without an argument is held with an absent value.
  void bind(ScriptContext& ctx, const std::vector<ScriptSymbol*>& params, ScriptArgs args);

  ScriptValue* set(ScriptSymbol* symbol, ScriptValue* value);
  // The nearest environment, this one first, that holds the symbol.
  ScriptEnv* find(const ScriptSymbol* symbol);
  // Fails with "'name' not found" when no environment holds the symbol or its value is absent.
  ScriptValue* get(const ScriptSymbol* symbol);
  // The value get would give, or nullptr where get would fail.
  ScriptValue* lookup(const ScriptSymbol* symbol);
  // Whether this environment itself holds the symbol; its value (possibly absent) goes to *value.
  bool holds(const ScriptSymbol* symbol, ScriptValue** value) const;

 private:
  // Closure environments are small: a linear scan beats hashing until the root's size.
  static constexpr std::size_t kIndexThreshold = 12;
  ScriptEnv* outer_;
  bool holdsPrelude_ = false;
  std::vector<std::pair<const ScriptSymbol*, ScriptValue*>> entries_;
  std::unique_ptr<std::unordered_map<const ScriptSymbol*, std::size_t>> index_;
};

}  // namespace velmo
