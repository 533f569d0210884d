#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace velmo {

template <class Value>
struct EnumEntry {
  std::string_view key;
  Value value;
};

// A fixed, ordered table of upper-case keys to values. Code names an entry by key; documents and
// events store the value, and readers accept a stored value only when the table holds it.
template <class Value>
class EnumTable {
 public:
  constexpr EnumTable(std::string_view name, std::span<const EnumEntry<Value>> entries)
      : name_(name), entries_(entries) {}

  constexpr std::string_view name() const { return name_; }
  constexpr std::span<const EnumEntry<Value>> entries() const { return entries_; }
  constexpr std::size_t size() const { return entries_.size(); }

  constexpr std::optional<Value> get(std::string_view key) const {
    for (const auto& entry : entries_) {
      if (entry.key == key) return entry.value;
    }
    return std::nullopt;
  }

  // Values in table order; distinct keys may share a value, which then appears once per key.
  std::vector<Value> values() const {
    std::vector<Value> result;
    result.reserve(entries_.size());
    for (const auto& entry : entries_) result.push_back(entry.value);
    return result;
  }

  constexpr bool contains(const Value& value) const {
    for (const auto& entry : entries_) {
      if (entry.value == value) return true;
    }
    return false;
  }

 private:
  std::string_view name_;
  std::span<const EnumEntry<Value>> entries_;
};

using TextEnum = EnumTable<std::string_view>;
using NumberEnum = EnumTable<int>;

}  // namespace velmo
