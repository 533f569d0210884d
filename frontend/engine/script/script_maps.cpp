#include "script/script_maps.h"

#include <string>

#include "script/script_context.h"

namespace velmo {

namespace {
// Entries cost more than their slots: the key, the value and the index that finds them.
constexpr std::size_t kEntryBytes = 64;
}

void assocScriptMap(ScriptContext& ctx, ScriptHashMap* map, ScriptArgs kv) {
  if (kv.size() % 2 != 0) throw ScriptError("unexpected hash length");
  ctx.heap.charge(kv.size() / 2 * kEntryBytes);
  for (std::size_t i = 0; i < kv.size(); i += 2) {
    ScriptValue* key = kv[i];
    if (key->type == ScriptType::Keyword) {
      map->set(static_cast<ScriptKeyword*>(key), kv[i + 1]);
    } else if (key->type == ScriptType::String) {
      const std::string& text = static_cast<ScriptString*>(key)->v;
      ctx.heap.charge(text.size());
      map->set(text, kv[i + 1]);
    } else {
      throw ScriptError("unexpected key symbol: " + std::to_string(static_cast<int>(key->type)) +
                        ", expected: keyword or string");
    }
  }
}

ScriptHashMap* buildScriptMap(ScriptContext& ctx, ScriptArgs kv) {
  ScriptHashMap* map = ctx.heap.map();
  assocScriptMap(ctx, map, kv);
  return map;
}

ScriptHashMap* copyScriptMap(ScriptContext& ctx, const ScriptHashMap* source) {
  ScriptHashMap* map = ctx.heap.map();
  ctx.heap.charge((source->keywordMap.size() + source->stringMap.size()) * kEntryBytes);
  for (const auto& [k, v] : source->keywordMap) map->set(k, v);
  for (const auto& [k, v] : source->stringMap) {
    ctx.heap.charge(k.size());
    map->set(k, v);
  }
  return map;
}

}  // namespace velmo
