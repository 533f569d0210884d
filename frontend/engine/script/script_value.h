#pragma once
// Values of the shape-script language. Every value lives in the ScriptHeap of one evaluation and
// is released with it, so closures that reference their own environment cannot leak.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velmo {

// The numeric codes are visible to scripts through error messages.
enum class ScriptType : int {
  List = 1,
  Number = 2,
  String = 3,
  Nil = 4,
  Boolean = 5,
  Symbol = 6,
  Keyword = 7,
  Vector = 8,
  HashMap = 9,
  Function = 10,
  Atom = 11,
  HostObject = 12,
};

class ScriptContext;
class ScriptEnv;
class ScriptBridgeObject;

struct ScriptValue {
  explicit ScriptValue(ScriptType t) : type(t) {}
  virtual ~ScriptValue() = default;
  ScriptValue(const ScriptValue&) = default;
  ScriptValue& operator=(const ScriptValue&) = delete;

  const ScriptType type;
  ScriptValue* meta = nullptr;
};

using ScriptArgs = std::span<ScriptValue* const>;
using ScriptItems = std::vector<ScriptValue*>;

struct ScriptNumber final : ScriptValue {
  explicit ScriptNumber(double value) : ScriptValue(ScriptType::Number), v(value) {}
  double v;
};

struct ScriptString final : ScriptValue {
  explicit ScriptString(std::string value) : ScriptValue(ScriptType::String), v(std::move(value)) {}
  std::string v;
};

struct ScriptNil final : ScriptValue {
  ScriptNil() : ScriptValue(ScriptType::Nil) {}
};

struct ScriptBoolean final : ScriptValue {
  explicit ScriptBoolean(bool value) : ScriptValue(ScriptType::Boolean), v(value) {}
  bool v;
};

// The evaluator's special forms, recognised once when a symbol is interned.
enum class ScriptSpecialForm : unsigned char {
  None,
  Def,
  Let,
  Quote,
  QuasiquoteExpand,
  Quasiquote,
  DefMacro,
  MacroExpand,
  Try,
  Do,
  If,
  Fn,
};

// Symbols and keywords are interned per heap: equal names are the same object.
struct ScriptSymbol final : ScriptValue {
  ScriptSymbol(std::string name, ScriptSpecialForm form)
      : ScriptValue(ScriptType::Symbol), v(std::move(name)), special(form) {}
  std::string v;
  ScriptSpecialForm special;
  // The built-in (or "pi") bound to this name in every root environment; set once by the prelude.
  ScriptValue* preludeValue = nullptr;
};

struct ScriptKeyword final : ScriptValue {
  explicit ScriptKeyword(std::string name) : ScriptValue(ScriptType::Keyword), v(std::move(name)) {}
  std::string v;
};

// Lists and vectors share one layout; `type` tells them apart.
struct ScriptSequence final : ScriptValue {
  ScriptSequence(ScriptType t, ScriptItems items) : ScriptValue(t), list(std::move(items)) {}
  ScriptItems list;
};

// Keyword keys and text keys are kept apart. Entries keep insertion order; a replaced key keeps its
// place, as a host object's property would.
struct ScriptHashMap final : ScriptValue {
  ScriptHashMap() : ScriptValue(ScriptType::HashMap) {}

  std::vector<std::pair<ScriptKeyword*, ScriptValue*>> keywordMap;
  std::vector<std::pair<std::string, ScriptValue*>> stringMap;

  ScriptValue* find(const ScriptKeyword* key) const;
  ScriptValue* find(std::string_view key) const;
  void set(ScriptKeyword* key, ScriptValue* value);
  void set(std::string key, ScriptValue* value);
  bool erase(const ScriptKeyword* key);
  bool erase(std::string_view key);

  // Text entries in host property order: canonical array-index keys ascending, then the others in
  // insertion order.
  std::vector<const std::pair<std::string, ScriptValue*>*> orderedStringEntries() const;

 private:
  std::unordered_map<const ScriptKeyword*, std::size_t> keywordIndex_;
  std::unordered_map<std::string, std::size_t> stringIndex_;
};

using ScriptBuiltin = ScriptValue* (*)(ScriptContext&, ScriptArgs);

struct ScriptFunction final : ScriptValue {
  ScriptFunction() : ScriptValue(ScriptType::Function) {}
  // Built-ins carry `func`; functions made by fn* carry `ast`, `env` and `params` instead.
  ScriptBuiltin func = nullptr;
  ScriptValue* ast = nullptr;
  ScriptEnv* env = nullptr;
  std::vector<ScriptSymbol*> params;
  bool isMacro = false;
};

struct ScriptAtom final : ScriptValue {
  explicit ScriptAtom(ScriptValue* value) : ScriptValue(ScriptType::Atom), v(value) {}
  ScriptValue* v;
};

// A host object reached through the bridge (a shape, a canvas, the geometry namespace).
struct ScriptHostObject final : ScriptValue {
  explicit ScriptHostObject(std::shared_ptr<ScriptBridgeObject> object)
      : ScriptValue(ScriptType::HostObject), obj(std::move(object)) {}
  std::shared_ptr<ScriptBridgeObject> obj;
};

inline bool isTruthy(const ScriptValue* v) {
  if (v->type == ScriptType::Nil) return false;
  if (v->type == ScriptType::Boolean) return static_cast<const ScriptBoolean*>(v)->v;
  return true;
}

inline bool isSequence(const ScriptValue* v) {
  return v->type == ScriptType::List || v->type == ScriptType::Vector;
}

inline bool isSymbolNamed(const ScriptValue* v, std::string_view name) {
  return v->type == ScriptType::Symbol && static_cast<const ScriptSymbol*>(v)->v == name;
}

// True for the text of a non-negative integer below 2^32 - 1 without leading zeros: the keys a
// host object lists first.
bool isArrayIndexKey(std::string_view key);

}  // namespace velmo
