/*
 * Stores each half of a script hash map as an insertion-ordered vector plus an index from key to
 * position. Lookups go through the index, and set and erase update both, so adding or removing
 * entries directly in a vector would leave its index stale. Host property order is worked out on
 * request, from the array-index test.
 */
#include "script/script_value.h"

#include <algorithm>
#include <cstdint>

namespace velmo {

// Ten digits are enough for any value below 2^32 - 1, so the length check also keeps the 64-bit
// sum from overflowing. "0" and "4294967294" pass; "01" and "4294967295" do not.
bool isArrayIndexKey(std::string_view key) {
  if (key.empty() || key.size() > 10) return false;
  if (key.size() > 1 && key[0] == '0') return false;
  std::uint64_t n = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return n < 4294967295ull;
}

ScriptValue* ScriptHashMap::find(const ScriptKeyword* key) const {
  auto it = keywordIndex_.find(key);
  return it == keywordIndex_.end() ? nullptr : keywordMap[it->second].second;
}

ScriptValue* ScriptHashMap::find(std::string_view key) const {
  auto it = stringIndex_.find(std::string(key));
  return it == stringIndex_.end() ? nullptr : stringMap[it->second].second;
}

void ScriptHashMap::set(ScriptKeyword* key, ScriptValue* value) {
  auto [it, inserted] = keywordIndex_.try_emplace(key, keywordMap.size());
  if (inserted) {
    keywordMap.emplace_back(key, value);
  } else {
    keywordMap[it->second].second = value;
  }
}

void ScriptHashMap::set(std::string key, ScriptValue* value) {
  // The index takes a copy of the key, which leaves the original free to be moved into the vector.
  auto [it, inserted] = stringIndex_.try_emplace(key, stringMap.size());
  if (inserted) {
    stringMap.emplace_back(std::move(key), value);
  } else {
    stringMap[it->second].second = value;
  }
}

bool ScriptHashMap::erase(const ScriptKeyword* key) {
  auto it = keywordIndex_.find(key);
  if (it == keywordIndex_.end()) return false;
  keywordMap.erase(keywordMap.begin() + static_cast<std::ptrdiff_t>(it->second));
  // Every entry after the erased one has moved down a place, so the positions are rebuilt, at a
  // cost linear in the map's size.
  keywordIndex_.clear();
  for (std::size_t i = 0; i < keywordMap.size(); ++i) keywordIndex_[keywordMap[i].first] = i;
  return true;
}

bool ScriptHashMap::erase(std::string_view key) {
  auto it = stringIndex_.find(std::string(key));
  if (it == stringIndex_.end()) return false;
  stringMap.erase(stringMap.begin() + static_cast<std::ptrdiff_t>(it->second));
  stringIndex_.clear();
  for (std::size_t i = 0; i < stringMap.size(); ++i) stringIndex_[stringMap[i].first] = i;
  return true;
}

// The pointers lead into stringMap, so they hold only until a key is added or erased.
std::vector<const std::pair<std::string, ScriptValue*>*> ScriptHashMap::orderedStringEntries() const {
  std::vector<const std::pair<std::string, ScriptValue*>*> indexKeys;
  std::vector<const std::pair<std::string, ScriptValue*>*> others;
  for (const auto& entry : stringMap) {
    (isArrayIndexKey(entry.first) ? indexKeys : others).push_back(&entry);
  }
  // Without leading zeros a shorter key is a smaller number, so length and then text gives numeric
  // order: "9" before "10".
  std::sort(indexKeys.begin(), indexKeys.end(), [](const auto* a, const auto* b) {
    return a->first.size() != b->first.size() ? a->first.size() < b->first.size() : a->first < b->first;
  });
  indexKeys.insert(indexKeys.end(), others.begin(), others.end());
  return indexKeys;
}

}  // namespace velmo
