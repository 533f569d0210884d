#pragma once
// The engine's JSON value. It mirrors what JSON.parse gives in JavaScript: numbers are doubles,
// strings are UTF-8 (lone surrogates as WTF-8, see core/utf.h), and objects keep JavaScript's
// property order: keys that are array indices ("0", "1", ... up to 2^32 - 2, no leading zeros)
// first in ascending numeric order, then the other keys in insertion order. Replacing the value
// of an existing key keeps its place. Values are plain values: copying copies deeply.
// Entries are kept in that order as they are set, so reading never changes an object; a reference
// or pointer to a member stays valid until the object changes. Lookups do not allocate.
//
// Parsing: core/json_parse.h. Writing (equal to JSON.stringify): core/json_write.h.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace velmo {

class Json;
using JsonArray = std::vector<Json>;

// An ordered JSON object (see above for the order).
class JsonObject {
 public:
  using Entry = std::pair<std::string, Json>;
  using const_iterator = std::vector<Entry>::const_iterator;
  using iterator = std::vector<Entry>::iterator;

  JsonObject();
  JsonObject(std::initializer_list<Entry> entries);
  JsonObject(const JsonObject& other);
  JsonObject(JsonObject&& other) noexcept;
  JsonObject& operator=(const JsonObject& other);
  JsonObject& operator=(JsonObject&& other) noexcept;
  ~JsonObject();

  // Defined below Json: a body here would make some standard libraries instantiate Entry while
  // Json is still incomplete.
  std::size_t size() const;
  bool empty() const;
  const_iterator begin() const;
  const_iterator end() const;
  // Values may be changed through these; keys must not be.
  iterator begin();
  iterator end();

  // An object of entries in any order, as a reader meets them: a repeated key keeps its first
  // place and its last value. Orders once, so building a wide object stays linear.
  static JsonObject fromEntries(std::vector<Entry> entries);

  bool contains(std::string_view key) const { return find(key) != nullptr; }
  const Json* find(std::string_view key) const;
  Json* find(std::string_view key);
  // The value of key, or a null value when absent.
  const Json& get(std::string_view key) const;
  // Sets key to value; an existing key keeps its place, a new array-index key goes to its place
  // among the leading index keys. Returns the stored value.
  Json& set(std::string key, Json value);
  // The value of key, inserted as null when absent.
  Json& operator[](std::string_view key);
  // Removes key; returns whether it was present.
  bool erase(std::string_view key);
  void clear();

  // Whether the key is a JS array index (such keys come first, in numeric order).
  static bool isArrayIndex(std::string_view key, std::uint32_t* index = nullptr);

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>()(key); }
  };
  using Lookup = std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>>;

  std::ptrdiff_t indexOf(std::string_view key) const;
  void rebuildLookup();
  // Appends a new key after every entry (the order is restored by sortIndexKeys).
  void append(std::string key, Json value);
  void sortIndexKeys();

  std::vector<Entry> entries_;
  std::uint32_t arrayIndexKeys_ = 0;  // the leading entries whose keys are array indices
  // Built once an object grows large, so that lookups in a wide object stay constant-time.
  std::unique_ptr<Lookup> lookup_;
};

bool operator==(const JsonObject& a, const JsonObject& b);

class Json {
 public:
  enum class Type : std::uint8_t { Null, Boolean, Number, String, Array, Object };

  Json() = default;
  Json(std::nullptr_t) {}
  Json(bool value) : value_(value) {}
  template <typename T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, int> = 0>
  Json(T value) : value_(static_cast<double>(value)) {}
  Json(const char* value) : value_(std::string(value)) {}
  Json(std::string value) : value_(std::move(value)) {}
  Json(std::string_view value) : value_(std::string(value)) {}
  Json(JsonArray value) : value_(std::move(value)) {}
  Json(JsonObject value) : value_(std::move(value)) {}

  static Json array(std::initializer_list<Json> items = {}) { return Json(JsonArray(items)); }
  static Json object(std::initializer_list<JsonObject::Entry> entries = {}) {
    return Json(JsonObject(entries));
  }

  Type type() const { return static_cast<Type>(value_.index()); }
  bool isNull() const { return type() == Type::Null; }
  bool isBool() const { return type() == Type::Boolean; }
  bool isNumber() const { return type() == Type::Number; }
  bool isString() const { return type() == Type::String; }
  bool isArray() const { return type() == Type::Array; }
  bool isObject() const { return type() == Type::Object; }

  // Typed access; throws std::logic_error when the value has another type.
  bool asBool() const;
  double asNumber() const;
  const std::string& asString() const;
  std::string& asString();
  const JsonArray& asArray() const;
  JsonArray& asArray();
  const JsonObject& asObject() const;
  JsonObject& asObject();

  // Object member lookup; a non-object or a missing key gives nullptr / a null value.
  const Json* find(std::string_view key) const;
  Json* find(std::string_view key);
  const Json& get(std::string_view key) const;
  const Json& operator[](std::string_view key) const { return get(key); }
  // Array element; out of range or a non-array gives a null value.
  const Json& at(std::size_t index) const;
  const Json& operator[](std::size_t index) const { return at(index); }
  // Elements of an array or members of an object; 0 for other types.
  std::size_t size() const;

  // Structural equality: same types, numbers equal by ==, arrays and objects element by element
  // (object keys in the same order).
  friend bool operator==(const Json& a, const Json& b) { return a.value_ == b.value_; }
  friend bool operator!=(const Json& a, const Json& b) { return !(a == b); }

 private:
  std::variant<std::monostate, bool, double, std::string, JsonArray, JsonObject> value_;
};

inline std::size_t JsonObject::size() const { return entries_.size(); }
inline bool JsonObject::empty() const { return entries_.empty(); }
inline JsonObject::const_iterator JsonObject::begin() const { return entries_.begin(); }
inline JsonObject::const_iterator JsonObject::end() const { return entries_.end(); }
inline JsonObject::iterator JsonObject::begin() { return entries_.begin(); }
inline JsonObject::iterator JsonObject::end() { return entries_.end(); }

// A shared null value, returned by lookups that find nothing.
const Json& jsonNull();

}  // namespace velmo
