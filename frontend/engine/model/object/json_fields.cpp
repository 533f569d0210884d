/*
 * Decides whether a JSON value fits a field kind, and reads fields with a fallback. acceptsValue
 * holds the rules; the readers that return Json go through readAccepted, which looks the key up,
 * applies those rules and hands back the stored value or the default. The readers that return
 * ObjRef, double or bool test the value themselves. On the way out, setJson omits a value whose
 * text equals the default's, so a later read needs the same default to restore it.
 */
#include "model/object/json_fields.h"

#include "core/json_write.h"

namespace velmo {
namespace {

// The test is a member function of Json, such as &Json::isNumber, run on each item. An empty array
// passes.
bool isArrayOf(const Json& value, bool (Json::*test)() const) {
  if (!value.isArray()) return false;
  for (const Json& item : value.asArray()) {
    if (!(item.*test)()) return false;
  }
  return true;
}

bool isPoint(const Json& value) {
  return value.isArray() && value.size() == 2 && value[0].isNumber() && value[1].isNumber();
}

// Without a required length, any size passes. Callers check that the value is an array first.
bool hasLength(const Json& value, std::optional<std::size_t> length) {
  return !length || value.size() == *length;
}

Json readAccepted(const Json& json, std::string_view key, const Json& def, FieldKind kind,
                  const TextEnum* table = nullptr, std::optional<std::size_t> length = std::nullopt) {
  const Json* value = json.find(key);
  // A missing key and a refused value both end in def, which is returned without being checked
  // itself.
  return value && acceptsValue(kind, *value, table, length) ? *value : def;
}

}  // namespace

bool acceptsValue(FieldKind kind, const Json& value, const TextEnum* enumTable,
                  std::optional<std::size_t> length) {
  switch (kind) {
    case FieldKind::Any:
      return true;
    case FieldKind::ArrayAny:
      return value.isArray();
    case FieldKind::Number:
      return value.isNumber();
    case FieldKind::ArrayNumber:
      // Null passes here even when a length is set, unlike in ArrayBoolean, where it is refused.
      return value.isNull() || (isArrayOf(value, &Json::isNumber) && hasLength(value, length));
    case FieldKind::String:
      return value.isString();
    case FieldKind::ArrayString:
      return isArrayOf(value, &Json::isString);
    case FieldKind::Boolean:
      return value.isBool();
    case FieldKind::ArrayBoolean:
      return isArrayOf(value, &Json::isBool) && hasLength(value, length);
    case FieldKind::Color:
      // Only the first character is examined, so "#" alone passes. The emptiness test has to come
      // before the index.
      return value.isString() && !value.asString().empty() &&
             (value.asString()[0] == '#' || value.asString()[0] == '$');
    case FieldKind::Enum:
      // Without a table, no value is accepted.
      return value.isString() && enumTable && enumTable->contains(value.asString());
    case FieldKind::Ref:
      return value.isString() || value.isNull();
    case FieldKind::Point:
      return isPoint(value);
    case FieldKind::PointOrNull:
      return value.isNull() || isPoint(value);
    case FieldKind::ArrayPoint:
      if (!value.isArray()) return false;
      for (const Json& item : value.asArray()) {
        if (!isPoint(item)) return false;
      }
      return true;
  }
  return false;
}

// A null pointer means there is nothing to write, even under enforce. Otherwise enforce writes the
// value although it equals the default.
void setJson(JsonObject& json, std::string_view key, const Json* value, const Json& def, bool enforce) {
  if (!value) return;
  if (enforce || !sameJsonText(*value, def)) json.set(std::string(key), *value);
}

Json readAny(const Json& json, std::string_view key, const Json& def) {
  return readAccepted(json, key, def, FieldKind::Any);
}
Json readArrayAny(const Json& json, std::string_view key, const Json& def) {
  return readAccepted(json, key, def, FieldKind::ArrayAny);
}
Json readNumber(const Json& json, std::string_view key, const Json& def) {
  return readAccepted(json, key, def, FieldKind::Number);
}
// With length 4, an array of three numbers gives def, while a stored null is returned as null.
Json readArrayNumber(const Json& json, std::string_view key, const Json& def,
                     std::optional<std::size_t> length) {
  return readAccepted(json, key, def, FieldKind::ArrayNumber, nullptr, length);
}
Json readString(const Json& json, std::string_view key, const Json& def) {
  return readAccepted(json, key, def, FieldKind::String);
}
Json readArrayString(const Json& json, std::string_view key, const Json& def) {
  return readAccepted(json, key, def, FieldKind::ArrayString);
}
Json readBoolean(const Json& json, std::string_view key, const Json& def) {
  return readAccepted(json, key, def, FieldKind::Boolean);
}
Json readArrayBoolean(const Json& json, std::string_view key, const Json& def,
                      std::optional<std::size_t> length) {
  return readAccepted(json, key, def, FieldKind::ArrayBoolean, nullptr, length);
}
Json readColor(const Json& json, std::string_view key, const Json& def) {
  return readAccepted(json, key, def, FieldKind::Color);
}
Json readEnum(const Json& json, std::string_view key, const TextEnum& table, const Json& def) {
  return readAccepted(json, key, def, FieldKind::Enum, &table);
}
// Arrays are values here, so the points returned are always fresh copies.
Json readPoint(const Json& json, std::string_view key, const Json& def) {
  return readAccepted(json, key, def, FieldKind::Point);
}
Json readPointOrNull(const Json& json, std::string_view key, const Json& def) {
  return readAccepted(json, key, def, FieldKind::PointOrNull);
}
Json readArrayPoint(const Json& json, std::string_view key, const Json& def) {
  return readAccepted(json, key, def, FieldKind::ArrayPoint);
}

// Anything but a string, null included, gives a default ObjRef.
ObjRef readRef(const Json& json, std::string_view key) {
  const Json& value = json.get(key);
  return value.isString() ? ObjRef::toId(value.asString()) : ObjRef();
}

// The type of the default selects this overload: a double comes back directly instead of wrapped
// in Json.
double readNumber(const Json& json, std::string_view key, double def) {
  const Json& value = json.get(key);
  return value.isNumber() ? value.asNumber() : def;
}

bool readBoolean(const Json& json, std::string_view key, bool def) {
  const Json& value = json.get(key);
  return value.isBool() ? value.asBool() : def;
}

Json pointToJson(const Point& point) { return Json::array({point.x, point.y}); }

// Does no checking of its own, so the value must already have the two-number form that
// FieldKind::Point accepts.
Point pointFromJson(const Json& value) { return Point{value[0].asNumber(), value[1].asNumber()}; }

}  // namespace velmo
