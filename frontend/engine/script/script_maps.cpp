/*
 * Fills maps from flat runs of alternating keys and values, charging the heap for entries and key
 * text before storing them. A new map is an empty one filled the same way.
 */
#include "script/script_maps.h"

#include <string>

#include "script/script_context.h"

namespace velmo {

void assocScriptMap(ScriptContext& ctx, ScriptHashMap* map, ScriptArgs kv) {
  if (kv.size() % 2 != 0) throw ScriptError("unexpected hash length");
  // Counts each pair, even one whose key is already in the map: six items cost 3 * 64 = 192 bytes,
  // plus the text of string keys below.
  ctx.heap.charge(kv.size() / 2 * kScriptMapEntryBytes);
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
  auto* map = static_cast<ScriptHashMap*>(ctx.heap.copy(source));
  // heap.copy brings the metadata along, so it is dropped here to leave only the entries.
  map->meta = nullptr;
  return map;
}

}  // namespace velmo
