/*
 * Allocates script values and environments by advancing a cursor through large blocks, and frees
 * them together when the heap is destroyed. Each factory charges an estimated size against the
 * heap's limit before it constructs anything. Symbols and keywords are interned, looking in parent
 * heaps first, so equal names share one pointer. Standard-size blocks return to a per-thread pool
 * for the next heap, while objects that own outside memory are listed so that their destructors
 * run.
 */
#include "script/script_heap.h"

#include "script/script_env.h"
#include "script/script_error.h"
#include "script/script_limits.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <type_traits>

namespace velmo {

namespace {
// NOLINTNEXTLINE(bugprone-sizeof-expression): a slot is a pointer
constexpr std::size_t kSlot = sizeof(ScriptValue*);
}  // namespace

// An estimate for charging: a fixed share per entry plus the text of string keys. Keyword keys add
// nothing beyond the fixed share.
std::size_t mapEntryBytes(const ScriptHashMap& map) {
  std::size_t bytes = (map.keywordMap.size() + map.stringMap.size()) * kScriptMapEntryBytes;
  for (const auto& entry : map.stringMap) bytes += entry.first.size();
  return bytes;
}

constexpr std::size_t kBlockBytes = 64 * 1024;

// Standard-size blocks released by finished evaluations, kept for the next ones: a shape render
// runs many short evaluations, and handing fresh memory back and forth to the system each time
// costs more than the evaluation itself.
class BlockPool {
 public:
  std::unique_ptr<std::byte[]> take() {
    if (free_.empty()) return std::unique_ptr<std::byte[]>(new std::byte[kBlockBytes]);  // uninitialised
    auto block = std::move(free_.back());
    free_.pop_back();
    return block;
  }
  void give(std::unique_ptr<std::byte[]> block) {
    // At most 8 blocks are kept, 512 KiB per thread; further ones are freed on return.
    if (free_.size() < kKept) free_.push_back(std::move(block));
  }

 private:
  static constexpr std::size_t kKept = 8;
  std::vector<std::unique_ptr<std::byte[]>> free_;
};

// One pool per thread needs no lock. A heap destroyed on another thread gives its blocks to that
// thread's pool.
BlockPool& blockPool() {
  // Never destroyed: heaps kept in other long-lived objects may still return blocks at exit.
  thread_local BlockPool* pool = new BlockPool();
  return *pool;
}

// These three values are charged like any others, so a limit too small for them makes the
// constructor throw.
ScriptHeap::ScriptHeap(std::size_t maxBytes) : maxBytes_(maxBytes) {
  nil_ = make<ScriptNil>(0);
  true_ = make<ScriptBoolean>(0, true);
  false_ = make<ScriptBoolean>(0, false);
}

// Values were built with placement new, so their destructors are called by hand, and before the
// blocks holding them are given away.
ScriptHeap::~ScriptHeap() {
  for (ScriptValue* v : destroyValues_) v->~ScriptValue();
  for (ScriptEnv* e : destroyEnvs_) e->~ScriptEnv();
  for (auto& block : blocks_) {
    // Oversized blocks stay out of the pool, which hands out kBlockBytes only; they are freed
    // along with blocks_.
    if (std::find(oversized_.begin(), oversized_.end(), block.get()) == oversized_.end()) {
      blockPool().give(std::move(block));
    }
  }
}

// align must be a power of two for the mask to work: with the cursor at 13 and align 8, (13 + 7) &
// ~7 gives 16. Single objects are never given back.
void* ScriptHeap::allocate(std::size_t size, std::size_t align) {
  auto fits = [&] {
    if (!cursor_) return false;
    auto at = reinterpret_cast<std::uintptr_t>(cursor_);
    auto aligned = (at + align - 1) & ~(static_cast<std::uintptr_t>(align) - 1);
    return aligned + size <= reinterpret_cast<std::uintptr_t>(limit_);
  };
  if (!fits()) {
    // Adding align leaves room for padding at the start of a new block. Whatever remained of the
    // previous block is abandoned.
    std::size_t blockSize = size + align > kBlockBytes ? size + align : kBlockBytes;
    if (blockSize == kBlockBytes) {
      blocks_.push_back(blockPool().take());
    } else {
      blocks_.push_back(std::unique_ptr<std::byte[]>(new std::byte[blockSize]));  // left uninitialised
      oversized_.push_back(blocks_.back().get());
    }
    cursor_ = blocks_.back().get();
    limit_ = cursor_ + blockSize;
  }
  auto at = reinterpret_cast<std::uintptr_t>(cursor_);
  auto aligned = (at + align - 1) & ~(static_cast<std::uintptr_t>(align) - 1);
  cursor_ = reinterpret_cast<std::byte*>(aligned + size);
  return reinterpret_cast<void*>(aligned);
}

// The total is not rolled back on failure, so once the limit is passed, later charges fail too.
void ScriptHeap::charge(std::size_t bytes) {
  used_ += bytes;
  if (used_ > maxBytes_) throw ScriptLimitError(kScriptMemoryLimitMessage);
}

template <class T, class... Args>
T* ScriptHeap::make(std::size_t extraBytes, Args&&... args) {
  // extraBytes stands for memory the object holds outside the block, such as string text. Charging
  // comes first, so a refused object is never constructed.
  charge(sizeof(T) + extraBytes);
  T* value = new (allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
  // Numbers and atoms own nothing: skipping their destructor is safe and saves the bookkeeping.
  if constexpr (!std::is_same_v<T, ScriptNumber> && !std::is_same_v<T, ScriptAtom>) {
    destroyValues_.push_back(value);
  }
  return value;
}

namespace {

// The keys view string literals, which live as long as the static table.
ScriptSpecialForm specialFormNamed(std::string_view name) {
  static const std::unordered_map<std::string_view, ScriptSpecialForm> forms = {
      {"def!", ScriptSpecialForm::Def},
      {"let*", ScriptSpecialForm::Let},
      {"quote", ScriptSpecialForm::Quote},
      {"quasiquoteexpand", ScriptSpecialForm::QuasiquoteExpand},
      {"quasiquote", ScriptSpecialForm::Quasiquote},
      {"defmacro!", ScriptSpecialForm::DefMacro},
      {"macroexpand", ScriptSpecialForm::MacroExpand},
      {"try*", ScriptSpecialForm::Try},
      {"do", ScriptSpecialForm::Do},
      {"if", ScriptSpecialForm::If},
      {"fn*", ScriptSpecialForm::Fn},
  };
  auto it = forms.find(name);
  return it == forms.end() ? ScriptSpecialForm::None : it->second;
}

}  // namespace

// Parents are searched first, and recursively, so a name known there keeps one pointer across
// heaps.
ScriptSymbol* ScriptHeap::findSymbol(std::string_view name) const {
  for (const ScriptHeap* parent : parents_) {
    if (ScriptSymbol* s = parent->findSymbol(name)) return s;
  }
  auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : it->second;
}

ScriptKeyword* ScriptHeap::findKeyword(std::string_view name) const {
  for (const ScriptHeap* parent : parents_) {
    if (ScriptKeyword* k = parent->findKeyword(name)) return k;
  }
  auto it = keywords_.find(name);
  return it == keywords_.end() ? nullptr : it->second;
}

ScriptSymbol* ScriptHeap::symbol(std::string_view name) {
  if (ScriptSymbol* found = findSymbol(name)) return found;
  auto* s = make<ScriptSymbol>(name.size(), std::string(name), specialFormNamed(name));
  // The key comes from the symbol's own text, so it does not depend on how long the caller's
  // string lives.
  symbols_.emplace(s->v, s);
  return s;
}

ScriptKeyword* ScriptHeap::keyword(std::string_view name) {
  if (ScriptKeyword* found = findKeyword(name)) return found;
  auto* k = make<ScriptKeyword>(name.size(), std::string(name));
  keywords_.emplace(k->v, k);
  return k;
}

ScriptNumber* ScriptHeap::number(double v) { return make<ScriptNumber>(0, v); }

ScriptString* ScriptHeap::string(std::string v) {
  // The size must be read before v is moved from.
  std::size_t size = v.size();
  return make<ScriptString>(size, std::move(v));
}

ScriptSequence* ScriptHeap::sequence(ScriptType type, ScriptItems items) {
  std::size_t size = items.size() * kSlot;
  return make<ScriptSequence>(size, type, std::move(items));
}

ScriptSequence* ScriptHeap::list(ScriptItems items) { return sequence(ScriptType::List, std::move(items)); }

ScriptSequence* ScriptHeap::vector(ScriptItems items) {
  return sequence(ScriptType::Vector, std::move(items));
}

ScriptHashMap* ScriptHeap::map() { return make<ScriptHashMap>(0); }

ScriptFunction* ScriptHeap::function() { return make<ScriptFunction>(0); }

// Leaves ast unset, which is how the evaluator recognises a built-in.
ScriptFunction* ScriptHeap::builtin(ScriptBuiltin func) {
  auto* f = function();
  f->func = func;
  return f;
}

ScriptAtom* ScriptHeap::atom(ScriptValue* v) { return make<ScriptAtom>(0, v); }

ScriptHostObject* ScriptHeap::host(std::shared_ptr<ScriptBridgeObject> obj) {
  return make<ScriptHostObject>(0, std::move(obj));
}

ScriptEnv* ScriptHeap::env(ScriptEnv* outer) {
  // The surcharge covers four pairs of pointers, 64 bytes where a pointer takes 8.
  charge(sizeof(ScriptEnv) + 2 * sizeof(void*) * 4);  // and its first few entries
  auto* env = new (allocate(sizeof(ScriptEnv), alignof(ScriptEnv))) ScriptEnv(outer);
  // An environment owns a vector and perhaps an index, so its destructor has to run.
  destroyEnvs_.push_back(env);
  return env;
}

// A shallow copy: the new value refers to the same elements, function body or host object as the
// old one.
ScriptValue* ScriptHeap::copy(const ScriptValue* v) {
  switch (v->type) {
    case ScriptType::List:
    case ScriptType::Vector: {
      const auto* s = static_cast<const ScriptSequence*>(v);
      return sequence(v->type, s->list);
    }
    case ScriptType::Number:
      return number(static_cast<const ScriptNumber*>(v)->v);
    case ScriptType::String:
      return string(static_cast<const ScriptString*>(v)->v);
    case ScriptType::Boolean:
      return make<ScriptBoolean>(0, static_cast<const ScriptBoolean*>(v)->v);
    case ScriptType::HashMap: {
      const auto* m = static_cast<const ScriptHashMap*>(v);
      return make<ScriptHashMap>(mapEntryBytes(*m), *m);
    }
    case ScriptType::Function: {
      const auto* f = static_cast<const ScriptFunction*>(v);
      auto* out = function();
      out->func = f->func;
      out->ast = f->ast;
      out->env = f->env;
      out->params = f->params;
      out->isMacro = f->isMacro;
      return out;
    }
    case ScriptType::Atom:
      return atom(static_cast<const ScriptAtom*>(v)->v);
    case ScriptType::HostObject:
      return host(static_cast<const ScriptHostObject*>(v)->obj);
    // Symbols and keywords are compared by pointer, so a second instance would not equal the
    // first; these kinds end in the error below.
    case ScriptType::Nil:
    case ScriptType::Symbol:
    case ScriptType::Keyword:
      break;
  }
  throw ScriptError("not supported");
}

}  // namespace velmo
