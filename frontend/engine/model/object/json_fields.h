#pragma once
// The JSON write and read helpers every document class uses for its fields. Readers never fail:
// a missing or wrongly typed value gives the default. The acceptance tests behind the readers are
// exposed too (`acceptsValue`), so that field tables check assigned values with the same rules.
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/json.h"
#include "model/constants/enum_table.h"
#include "model/geometry/types.h"
#include "model/object/obj_ref.h"

namespace velmo {

// What a field holds, which fixes its reader.
enum class FieldKind {
  Any,           // readAny
  ArrayAny,      // readArrayAny
  Number,        // readNumber
  ArrayNumber,   // readArrayNumber (null kept)
  String,        // readString
  ArrayString,   // readArrayString
  Boolean,       // readBoolean
  ArrayBoolean,  // readArrayBoolean
  Color,         // readColor
  Enum,          // readEnum
  Ref,           // readRef
  Point,         // readPoint
  PointOrNull,   // readPointOrNull
  ArrayPoint,    // readArrayPoint
};

// Whether the reader of kind would take value. enumTable is used by Enum; length, when given,
// by ArrayNumber and ArrayBoolean. A Ref accepts an id text or null (objects never sit in JSON).
bool acceptsValue(FieldKind kind, const Json& value, const TextEnum* enumTable = nullptr,
                  std::optional<std::size_t> length = std::nullopt);

// Writes key into json unless value is absent (nullptr) or, without enforce, writes the same JSON
// text as def. The value is copied.
void setJson(JsonObject& json, std::string_view key, const Json* value, const Json& def,
             bool enforce = false);
inline void setJson(JsonObject& json, std::string_view key, const Json& value, const Json& def,
                    bool enforce = false) {
  setJson(json, key, &value, def, enforce);
}

// Readers: the stored value of key in the record json when it passes the test, else def.
Json readAny(const Json& json, std::string_view key, const Json& def);
Json readArrayAny(const Json& json, std::string_view key, const Json& def);
Json readNumber(const Json& json, std::string_view key, const Json& def);
Json readArrayNumber(const Json& json, std::string_view key, const Json& def,
                     std::optional<std::size_t> length = std::nullopt);
Json readString(const Json& json, std::string_view key, const Json& def);
Json readArrayString(const Json& json, std::string_view key, const Json& def);
Json readBoolean(const Json& json, std::string_view key, const Json& def);
Json readArrayBoolean(const Json& json, std::string_view key, const Json& def,
                      std::optional<std::size_t> length = std::nullopt);
Json readColor(const Json& json, std::string_view key, const Json& def);
Json readEnum(const Json& json, std::string_view key, const TextEnum& table, const Json& def);
Json readPoint(const Json& json, std::string_view key, const Json& def);
Json readPointOrNull(const Json& json, std::string_view key, const Json& def);
Json readArrayPoint(const Json& json, std::string_view key, const Json& def);
// An id text becomes an unresolved reference; anything else is null.
ObjRef readRef(const Json& json, std::string_view key);

// Typed forms of the scalar readers.
double readNumber(const Json& json, std::string_view key, double def);
bool readBoolean(const Json& json, std::string_view key, bool def);

// [x, y] and back.
Json pointToJson(const Point& point);
Point pointFromJson(const Json& value);  // a value readPoint accepted

}  // namespace velmo
