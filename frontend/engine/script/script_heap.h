#pragma once
// The arena of one evaluation: owns every value and environment it made, interns symbols and
// keywords, and charges a memory budget.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/script_value.h"

namespace velmo {

// Symbols and keywords by name; the keys view into the values' own names.
using ScriptSymbolTable = std::unordered_map<std::string_view, ScriptSymbol*>;
using ScriptKeywordTable = std::unordered_map<std::string_view, ScriptKeyword*>;

// What a map entry costs beyond its text key: the key, the value and the index that finds them.
inline constexpr std::size_t kScriptMapEntryBytes = 64;
std::size_t mapEntryBytes(const ScriptHashMap& map);

class ScriptHeap {
 public:
  explicit ScriptHeap(std::size_t maxBytes);
  ~ScriptHeap();
  ScriptHeap(const ScriptHeap&) = delete;
  ScriptHeap& operator=(const ScriptHeap&) = delete;

  ScriptNil* nil() { return nil_; }
  ScriptBoolean* boolean(bool v) { return v ? true_ : false_; }
  ScriptSymbol* symbol(std::string_view name);
  ScriptKeyword* keyword(std::string_view name);

  ScriptNumber* number(double v);
  ScriptString* string(std::string v);
  ScriptSequence* list(ScriptItems items = {});
  ScriptSequence* vector(ScriptItems items = {});
  ScriptSequence* sequence(ScriptType type, ScriptItems items);
  ScriptHashMap* map();
  ScriptFunction* function();
  ScriptFunction* builtin(ScriptBuiltin func);
  ScriptAtom* atom(ScriptValue* v);
  ScriptHostObject* host(std::shared_ptr<ScriptBridgeObject> obj);
  ScriptEnv* env(ScriptEnv* outer);

  // A copy of any value except nil, symbols and keywords, for with-meta (metadata included).
  ScriptValue* copy(const ScriptValue* v);

  // Charges bytes the heap cannot see (map entries); fails once the budget is spent.
  void charge(std::size_t bytes);
  std::size_t usedBytes() const { return used_; }

  // Symbols and keywords a parent heap (the prelude, a cached parse) already interned are used as
  // they are, so that equal names stay identical across heaps. Parents must outlive this heap.
  void addParent(const ScriptHeap* parent) { parents_.push_back(parent); }

 private:
  // Values are placed in large blocks and destroyed together with the heap: an evaluation makes
  // many short-lived values and frees none of them early.
  void* allocate(std::size_t size, std::size_t align);
  template <class T, class... Args>
  T* make(std::size_t extraBytes, Args&&... args);

  std::size_t maxBytes_;
  std::size_t used_ = 0;
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::vector<const std::byte*> oversized_;  // blocks of one large allocation, not pooled
  std::byte* cursor_ = nullptr;
  std::byte* limit_ = nullptr;
  std::vector<ScriptValue*> destroyValues_;
  std::vector<ScriptEnv*> destroyEnvs_;
  ScriptSymbol* findSymbol(std::string_view name) const;
  ScriptKeyword* findKeyword(std::string_view name) const;

  std::vector<const ScriptHeap*> parents_;
  ScriptSymbolTable symbols_;
  ScriptKeywordTable keywords_;
  ScriptNil* nil_;
  ScriptBoolean* true_;
  ScriptBoolean* false_;
};

}  // namespace velmo
