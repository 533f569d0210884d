#pragma once
// The per-class field table: one ordered list of a class's fields that drives every generic use
// of them: initial values, `toJSON` (order, written defaults, cut), `fromJSON` (readers),
// assignment by field name (edits and scripts), checks of value records, and reference
// resolution. A subclass's table starts with all of its base class's fields, so a field keeps its
// index (`FieldId`) in every subclass and typed accessors of a base class work on all of them.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/json.h"
#include "model/constants/enum_table.h"
#include "model/object/json_fields.h"

namespace velmo {

using FieldId = std::size_t;

struct FieldSpec {
  std::string key;
  FieldKind kind = FieldKind::Any;
  Json initial;          // the value of a new object
  Json writtenDefault;   // toJSON omits a value writing the same text; fromJSON's fallback
  int cutDecimals = -1;  // numbers (also inside lists) cut down to this many decimals when written
  const TextEnum* enumTable = nullptr;  // Enum fields
  std::optional<std::size_t> length;    // ArrayNumber / ArrayBoolean of a fixed length
  std::string declaredBy;               // the class whose table added the field

  // Index among all fields of the table, and among its Ref fields (Ref fields only).
  FieldId id = 0;
  std::size_t refSlot = 0;
};

// Concise construction of table rows: field("left", FieldKind::Number, 0).cut(2).
struct FieldBuilder {
  FieldSpec spec;
  FieldBuilder& writtenDefault(Json value) {
    spec.writtenDefault = std::move(value);
    return *this;
  }
  FieldBuilder& cut(int decimals) {
    spec.cutDecimals = decimals;
    return *this;
  }
  FieldBuilder& length(std::size_t count) {
    spec.length = count;
    return *this;
  }
  FieldBuilder& values(const TextEnum& table) {
    spec.enumTable = &table;
    return *this;
  }
  operator FieldSpec() const { return spec; }
};

// A field whose written default equals its initial value (change it with .writtenDefault()).
inline FieldBuilder field(std::string key, FieldKind kind, Json initial = Json()) {
  FieldBuilder builder;
  builder.spec.key = std::move(key);
  builder.spec.kind = kind;
  builder.spec.writtenDefault = initial;
  builder.spec.initial = std::move(initial);
  return builder;
}

class FieldTable {
 public:
  // The table of className: base's fields (when given) followed by own, in declaration order.
  // A key repeated in own or already in base throws std::logic_error.
  FieldTable(std::string className, const FieldTable* base, std::vector<FieldSpec> own);

  const std::string& className() const { return className_; }
  const FieldTable* base() const { return base_; }
  const std::vector<FieldSpec>& fields() const { return fields_; }
  std::size_t refCount() const { return refCount_; }

  const FieldSpec* find(std::string_view key) const;
  // The id of key; throws std::logic_error for a key the table lacks (typed accessors resolve
  // their ids once, so a misspelt key fails at start-up).
  FieldId id(std::string_view key) const;
  const FieldSpec& spec(FieldId id) const { return fields_[id]; }

  // Whether value is acceptable for key (the key exists and its reader would take the value).
  bool accepts(std::string_view key, const Json& value) const;
  // The keys of a value record that are unknown or whose values the readers would refuse.
  std::vector<std::string> rejectedKeys(const JsonObject& record) const;

  // The value as written: numbers, also inside lists, cut down (towards minus infinity).
  Json cutForWriting(const FieldSpec& spec, const Json& value) const;

 private:
  std::string className_;
  const FieldTable* base_;
  std::vector<FieldSpec> fields_;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>()(key); }
  };
  std::unordered_map<std::string, FieldId, KeyHash, std::equal_to<>> byKey_;
  std::size_t refCount_ = 0;
};

// floor(value × 10^decimals) / 10^decimals in double precision: the documents' number cut. It is
// not idempotent (0.29 cuts to 0.28, which stays). A value whose scaled form overflows (1e308) is
// kept uncut.
double cutNumber(double value, int decimals);

}  // namespace velmo
