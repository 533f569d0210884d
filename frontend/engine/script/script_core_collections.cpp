// Lists, vectors and maps.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/utf.h"
#include "script/script_context.h"
#include "script/script_core_args.h"
#include "script/script_core_builtins.h"
#include "script/script_eval.h"
#include "script/script_maps.h"

namespace velmo::script_core {

namespace a = script_args;

namespace {

ScriptItems itemsOf(ScriptArgs args) { return ScriptItems(args.begin(), args.end()); }

// The map argument of get and contains?: nil stands for "no map".
const ScriptHashMap* optionalMap(ScriptArgs args) {
  // Only a nil that was passed counts as no map; a missing argument fails in the check below.
  if (a::isNil(args, 0)) return nullptr;
  return a::map(args, 0);
}

// Returns nullptr when the key is absent, which differs from an entry that holds nil. For a map
// whose :a is nil, contains? gives true and get gives nil.
ScriptValue* lookup(const ScriptHashMap* map, ScriptArgs args) {
  if (a::is(args, 1, ScriptType::Keyword)) return map->find(static_cast<ScriptKeyword*>(args[1]));
  if (a::is(args, 1, ScriptType::String)) return map->find(static_cast<ScriptString*>(args[1])->v);
  a::wrongType(args, 1, "string or keyword");
}

// A list or vector, or nil read as empty (first, rest, count).
const ScriptItems* optionalItems(ScriptArgs args, std::size_t i) {
  // Callers must test for nullptr before they look at the items.
  if (a::isNil(args, i)) return nullptr;
  return &a::sequence(args, i)->list;
}

}  // namespace

ScriptValue* list(ScriptContext& ctx, ScriptArgs args) { return ctx.heap.list(itemsOf(args)); }
ScriptValue* vector(ScriptContext& ctx, ScriptArgs args) { return ctx.heap.vector(itemsOf(args)); }
ScriptValue* hashMap(ScriptContext& ctx, ScriptArgs args) { return buildScriptMap(ctx, args); }

ScriptValue* assoc(ScriptContext& ctx, ScriptArgs args) {
  // The changes go into a copy, because other values may still refer to the map that was passed.
  ScriptHashMap* out = copyScriptMap(ctx, a::map(args, 0));
  // Skipping the first argument cannot run past the end: the map check above has already failed on
  // an empty call.
  assocScriptMap(ctx, out, args.subspan(1));
  return out;
}

ScriptValue* dissoc(ScriptContext& ctx, ScriptArgs args) {
  const ScriptHashMap* source = a::map(args, 0);
  // Every key is checked before the map is copied, so a bad key costs no copy. It also lets the
  // second loop treat whatever is not a keyword as a string.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (!a::is(args, i, ScriptType::Keyword) && !a::is(args, i, ScriptType::String)) {
      a::wrongType(args, i, "keyword or string");
    }
  }
  ScriptHashMap* out = copyScriptMap(ctx, source);
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i]->type == ScriptType::Keyword) {
      out->erase(static_cast<ScriptKeyword*>(args[i]));
    } else {
      out->erase(static_cast<ScriptString*>(args[i])->v);
    }
  }
  return out;
}

ScriptValue* get(ScriptContext& ctx, ScriptArgs args) {
  const ScriptHashMap* m = optionalMap(args);
  if (!m) return ctx.heap.nil();
  ScriptValue* found = lookup(m, args);
  return found ? found : ctx.heap.nil();
}

ScriptValue* contains(ScriptContext& ctx, ScriptArgs args) {
  const ScriptHashMap* m = optionalMap(args);
  // Without a map the answer is nil, not false.
  if (!m) return ctx.heap.nil();
  return ctx.heap.boolean(lookup(m, args) != nullptr);
}

// Lists keyword keys first and text keys after them, the same order vals uses, so the two results
// match position by position: {:a 1 "b" 2} gives (:a "b") and (1 2). Text keys are stored as plain
// strings and need a new script value each. A change of order here must be made in vals too.
ScriptValue* keys(ScriptContext& ctx, ScriptArgs args) {
  const ScriptHashMap* m = a::map(args, 0);
  ScriptItems out;
  for (const auto& entry : m->keywordMap) out.push_back(entry.first);
  for (const auto* entry : m->orderedStringEntries()) out.push_back(ctx.heap.string(entry->first));
  return ctx.heap.list(std::move(out));
}

ScriptValue* vals(ScriptContext& ctx, ScriptArgs args) {
  const ScriptHashMap* m = a::map(args, 0);
  ScriptItems out;
  for (const auto& entry : m->keywordMap) out.push_back(entry.second);
  for (const auto* entry : m->orderedStringEntries()) out.push_back(entry->second);
  return ctx.heap.list(std::move(out));
}

ScriptValue* cons(ScriptContext& ctx, ScriptArgs args) {
  // A missing head becomes nil, but a missing tail fails on the next line, so calling cons without
  // arguments is an error.
  ScriptValue* head = a::any(ctx, args, 0);
  const ScriptItems& tail = a::sequence(args, 1)->list;
  ScriptItems out;
  out.reserve(tail.size() + 1);
  out.push_back(head);
  out.insert(out.end(), tail.begin(), tail.end());
  return ctx.heap.list(std::move(out));
}

ScriptValue* concat(ScriptContext& ctx, ScriptArgs args) {
  std::size_t total = 0;
  // This pass also checks every argument's type, which the unchecked cast in the copying loop
  // depends on. Joining a list of 1000 items with itself gives a total of 2000, charged as 2000
  // pointers.
  for (std::size_t i = 0; i < args.size(); ++i) total += a::sequence(args, i)->list.size();
  // Charged before building: a doubling loop fails fast.
  ctx.heap.charge(total * sizeof(ScriptValue*));  // NOLINT(bugprone-sizeof-expression)
  ScriptItems out;
  out.reserve(total);
  for (ScriptValue* arg : args) {
    const auto& items = static_cast<ScriptSequence*>(arg)->list;
    out.insert(out.end(), items.begin(), items.end());
  }
  return ctx.heap.list(std::move(out));
}

ScriptValue* vec(ScriptContext& ctx, ScriptArgs args) {
  ScriptSequence* s = a::sequence(args, 0);
  // A vector comes back as the same value, not a copy; a list has its items copied into a new
  // vector.
  return s->type == ScriptType::Vector ? s : ctx.heap.vector(s->list);
}

ScriptValue* nth(ScriptContext&, ScriptArgs args) {
  const ScriptItems& items = a::sequence(args, 0)->list;
  double index = a::number(args, 1);
  // Fractional indexes name no element, as a host list lookup would find none.
  if (!(index >= 0) || index >= static_cast<double>(items.size()) || index != std::floor(index)) {
    throw ScriptError("nth: index out of range");
  }
  return items[static_cast<std::size_t>(index)];
}

ScriptValue* first(ScriptContext& ctx, ScriptArgs args) {
  const ScriptItems* items = optionalItems(args, 0);
  // Nil and an empty sequence both give nil, so a caller cannot tell them from a first item that
  // is nil.
  return items && !items->empty() ? items->front() : ctx.heap.nil();
}

ScriptValue* rest(ScriptContext& ctx, ScriptArgs args) {
  const ScriptItems* items = optionalItems(args, 0);
  // Nil and an empty sequence give an empty list, never nil. The result is a list even when the
  // argument was a vector.
  if (!items || items->empty()) return ctx.heap.list();
  return ctx.heap.list(ScriptItems(items->begin() + 1, items->end()));
}

ScriptValue* isEmpty(ScriptContext& ctx, ScriptArgs args) {
  // Anything that is not a list or vector gives false without an error, nil included, although
  // count reports nil as 0.
  bool empty = !args.empty() && isSequence(args[0]) && static_cast<ScriptSequence*>(args[0])->list.empty();
  return ctx.heap.boolean(empty);
}

ScriptValue* count(ScriptContext& ctx, ScriptArgs args) {
  if (a::isNil(args, 0)) return ctx.heap.number(0);
  // Maps and strings are refused here as well: only lists, vectors and nil have a count.
  if (args.empty() || !isSequence(args[0])) throw ScriptError("unexpected symbol: " + a::typeText(args, 0));
  return ctx.heap.number(static_cast<double>(static_cast<ScriptSequence*>(args[0])->list.size()));
}

ScriptValue* apply(ScriptContext& ctx, ScriptArgs args) {
  ScriptFunction* fn = a::function(args, 0);
  // The last argument is the sequence to spread and those between it and the function are passed
  // as they are. For (apply f 1 2 [3 4]) there are four arguments, last is 3, and f receives 1 2 3
  // 4. With the function alone, last is 1, so the sequence check reports a missing argument
  // instead of taking the function for the sequence.
  std::size_t last = args.size() < 2 ? 1 : args.size() - 1;
  const ScriptItems& spread = a::sequence(args, last)->list;
  ScriptItems callArgs(args.begin() + 1, args.begin() + static_cast<std::ptrdiff_t>(last));
  callArgs.insert(callArgs.end(), spread.begin(), spread.end());
  return applyScript(ctx, fn, callArgs);
}

// Calls the function once per item, in order, with that item as its only argument. The result is a
// list even for a vector, and arguments after the second are ignored. If a call throws, the
// results gathered so far are dropped.
ScriptValue* map(ScriptContext& ctx, ScriptArgs args) {
  ScriptFunction* fn = a::function(args, 0);
  const ScriptItems& items = a::sequence(args, 1)->list;
  ScriptItems out;
  out.reserve(items.size());
  for (ScriptValue* item : items) {
    ScriptValue* one[] = {item};
    out.push_back(applyScript(ctx, fn, one));
  }
  return ctx.heap.list(std::move(out));
}

ScriptValue* conj(ScriptContext& ctx, ScriptArgs args) {
  ScriptSequence* s = a::sequence(args, 0);
  ScriptItems out;
  // The sequence check has made sure of at least one argument, so the subtraction cannot wrap
  // around.
  out.reserve(s->list.size() + args.size() - 1);
  // The kind of sequence decides where new values go: adding 3 and 4 to the vector [1 2] gives [1
  // 2 3 4], while adding them to the list (1 2) gives (4 3 1 2).
  if (s->type == ScriptType::Vector) {
    out = s->list;
    out.insert(out.end(), args.begin() + 1, args.end());
    return ctx.heap.vector(std::move(out));
  }
  // Each value goes in front in turn, so the last one ends up first.
  for (std::size_t i = args.size(); i-- > 1;) out.push_back(args[i]);
  out.insert(out.end(), s->list.begin(), s->list.end());
  return ctx.heap.list(std::move(out));
}

ScriptValue* seq(ScriptContext& ctx, ScriptArgs args) {
  if (a::isNil(args, 0)) return ctx.heap.nil();
  if (!args.empty() && isSequence(args[0])) {
    const auto& items = static_cast<ScriptSequence*>(args[0])->list;
    // An empty sequence becomes nil, as an empty string does below, so a script can test the
    // result for nil to see whether there are items. A vector comes out as a list.
    return items.empty() ? static_cast<ScriptValue*>(ctx.heap.nil()) : ctx.heap.list(items);
  }
  if (!a::is(args, 0, ScriptType::String)) a::wrongType(args, 0, "list or vector or string");
  const std::string& text = static_cast<ScriptString*>(args[0])->v;
  if (text.empty()) return ctx.heap.nil();
  // One string per UTF-16 unit, as a host string splits: a pair becomes two lone surrogates.
  std::u16string units = toUtf16(text);
  ScriptItems out;
  out.reserve(units.size());
  for (char16_t unit : units) out.push_back(ctx.heap.string(fromUtf16(std::u16string_view(&unit, 1))));
  return ctx.heap.list(std::move(out));
}

ScriptValue* reverse(ScriptContext& ctx, ScriptArgs args) {
  ScriptSequence* s = a::sequence(args, 0);
  // Keeps the kind of its argument: a reversed vector is still a vector.
  return ctx.heap.sequence(s->type, ScriptItems(s->list.rbegin(), s->list.rend()));
}

}  // namespace velmo::script_core
