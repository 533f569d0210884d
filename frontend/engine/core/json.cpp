/*
 * Stores JSON objects as a vector of entries in JavaScript property order and gives strict or
 * forgiving access to values. Small objects are searched linearly; from 16 entries on, a hash map
 * from key to position answers instead, so a change to the vector has to keep those positions
 * right. set puts a key in its place at once, while fromEntries appends in the order given and
 * sorts the index keys once at the end. Lookups that find nothing share one static null, whereas
 * the typed accessors throw on a mismatch.
 */
#include "core/json.h"

#include <algorithm>
#include <stdexcept>

namespace velmo {
namespace {

constexpr std::size_t kLookupThreshold = 16;

[[noreturn]] void wrongType(const char* wanted) {
  throw std::logic_error(std::string("JSON value is not ") + wanted);
}

}  // namespace

const Json& jsonNull() {
  // A function-local static is built on first use, so it is ready even for a call made during
  // static initialization.
  static const Json null;
  return null;
}

// ---- JsonObject ----

JsonObject::JsonObject() = default;
JsonObject::~JsonObject() = default;
JsonObject::JsonObject(JsonObject&& other) noexcept = default;
JsonObject& JsonObject::operator=(JsonObject&& other) noexcept = default;

JsonObject::JsonObject(std::initializer_list<Entry> entries) {
  for (const Entry& entry : entries) set(entry.first, entry.second);
}

JsonObject::JsonObject(const JsonObject& other)
    : entries_(other.entries_), arrayIndexKeys_(other.arrayIndexKeys_) {
  // The map holds positions, not pointers, so a plain copy of it is right for the copied entries
  // too.
  if (other.lookup_) lookup_ = std::make_unique<Lookup>(*other.lookup_);
}

JsonObject& JsonObject::operator=(const JsonObject& other) {
  if (this != &other) {
    // Copying first and moving afterwards leaves this object as it was if the copy throws.
    JsonObject copy(other);
    *this = std::move(copy);
  }
  return *this;
}

// Ten digits give at most 9999999999, so the length check keeps the 64-bit sum from overflowing
// before the range check. "0" and "4294967294" pass; "", "01", "-1" and "4294967295" do not. index
// is written only on success.
bool JsonObject::isArrayIndex(std::string_view key, std::uint32_t* index) {
  if (key.empty() || key.size() > 10) return false;
  if (key[0] == '0' && key.size() > 1) return false;
  std::uint64_t value = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value > 4294967294ULL) return false;
  if (index) *index = static_cast<std::uint32_t>(value);
  return true;
}

std::ptrdiff_t JsonObject::indexOf(std::string_view key) const {
  if (lookup_) {
    const auto found = lookup_->find(key);
    return found == lookup_->end() ? -1 : static_cast<std::ptrdiff_t>(found->second);
  }
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].first == key) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

void JsonObject::rebuildLookup() {
  // An object that has shrunk below the threshold drops its map and goes back to the linear
  // search.
  if (entries_.size() < kLookupThreshold) {
    lookup_.reset();
    return;
  }
  if (!lookup_) lookup_ = std::make_unique<Lookup>();
  lookup_->clear();
  lookup_->reserve(entries_.size() * 2);
  for (std::size_t i = 0; i < entries_.size(); ++i) lookup_->emplace(entries_[i].first, i);
}

const Json* JsonObject::find(std::string_view key) const {
  const std::ptrdiff_t i = indexOf(key);
  return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)].second;
}

Json* JsonObject::find(std::string_view key) {
  const std::ptrdiff_t i = indexOf(key);
  return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)].second;
}

const Json& JsonObject::get(std::string_view key) const {
  const Json* found = find(key);
  return found ? *found : jsonNull();
}

// The key must be new: a duplicate would become a second entry that the map's emplace ignores. The
// map copies the key from the stored entry because the parameter has been moved from by then.
void JsonObject::append(std::string key, Json value) {
  entries_.emplace_back(std::move(key), std::move(value));
  if (lookup_) {
    lookup_->emplace(entries_.back().first, entries_.size() - 1);
  } else if (entries_.size() >= kLookupThreshold) {
    rebuildLookup();
  }
}

Json& JsonObject::set(std::string key, Json value) {
  const std::ptrdiff_t existing = indexOf(key);
  if (existing >= 0) {
    Json& slot = entries_[static_cast<std::size_t>(existing)].second;
    slot = std::move(value);
    return slot;
  }
  std::uint32_t index = 0;
  // A key that is no array index belongs behind all present entries, so appending keeps the order.
  if (!isArrayIndex(key, &index)) {
    append(std::move(key), std::move(value));
    return entries_.back().second;
  }
  // Its place among the leading index keys, which are in ascending order.
  const auto run = entries_.begin() + arrayIndexKeys_;
  // With "1", "5", "a" stored, setting "3" searches only the two leading keys and finds the place
  // before "5", position 1.
  const auto place =
      std::upper_bound(entries_.begin(), run, index, [](std::uint32_t wanted, const Entry& entry) {
        std::uint32_t other = 0;
        isArrayIndex(entry.first, &other);
        return wanted < other;
      });
  // Kept as a number because inserting may reallocate the vector and invalidate place.
  const std::size_t at = static_cast<std::size_t>(place - entries_.begin());
  ++arrayIndexKeys_;
  if (at == entries_.size()) {
    append(std::move(key), std::move(value));
    return entries_.back().second;
  }
  entries_.emplace(place, std::move(key), std::move(value));
  if (lookup_) {
    // Entries from at onward have moved one to the right. Their positions are raised before the
    // new key joins the map, or it would be raised as well. This makes an insertion in the middle
    // linear in the object's size.
    for (auto& slot : *lookup_) {
      if (slot.second >= at) ++slot.second;
    }
    lookup_->emplace(entries_[at].first, at);
  } else if (entries_.size() >= kLookupThreshold) {
    rebuildLookup();
  }
  return entries_[at].second;
}

JsonObject JsonObject::fromEntries(std::vector<Entry> entries) {
  JsonObject object;
  object.entries_.reserve(entries.size());
  for (Entry& entry : entries) {
    if (Json* existing = object.find(entry.first)) {
      *existing = std::move(entry.second);
    } else {
      // append does not count index keys, so arrayIndexKeys_ stays 0 until sortIndexKeys runs; set
      // relies on that count and cannot be used in this loop.
      object.append(std::move(entry.first), std::move(entry.second));
    }
  }
  object.sortIndexKeys();
  return object;
}

void JsonObject::sortIndexKeys() {
  // The partition must be stable to keep the named keys in insertion order: "b", "10", "a", "2"
  // becomes "10", "2", "b", "a", and the sort then puts "2" before "10".
  const auto named = std::stable_partition(entries_.begin(), entries_.end(),
                                           [](const Entry& entry) { return isArrayIndex(entry.first); });
  const auto numeric = [](const Entry& entry) {
    std::uint32_t index = 0;
    isArrayIndex(entry.first, &index);
    return index;
  };
  // Keys are unique and leading zeros are not accepted, so no two numbers tie and the sort need
  // not be stable.
  std::sort(entries_.begin(), named, [&](const Entry& a, const Entry& b) { return numeric(a) < numeric(b); });
  arrayIndexKeys_ = static_cast<std::uint32_t>(named - entries_.begin());
  if (lookup_) rebuildLookup();
}

Json& JsonObject::operator[](std::string_view key) {
  if (Json* found = find(key)) return *found;
  return set(std::string(key), Json());
}

bool JsonObject::erase(std::string_view key) {
  const std::ptrdiff_t i = indexOf(key);
  if (i < 0) return false;
  // Must be decided while i still names the entry, since the count covers only the leading index
  // keys.
  if (static_cast<std::size_t>(i) < arrayIndexKeys_) --arrayIndexKeys_;
  entries_.erase(entries_.begin() + i);
  // Later entries have moved one to the left, so the stored positions are stale.
  if (lookup_) rebuildLookup();
  return true;
}

void JsonObject::clear() {
  entries_.clear();
  arrayIndexKeys_ = 0;
  lookup_.reset();
}

bool operator==(const JsonObject& a, const JsonObject& b) {
  // The sizes are compared first because std::equal reads as many entries from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

// ---- Json ----

bool Json::asBool() const {
  // Checking before std::get gives callers the documented std::logic_error; std::get alone would
  // throw std::bad_variant_access, which is not derived from it.
  if (!isBool()) wrongType("a boolean");
  return std::get<bool>(value_);
}

double Json::asNumber() const {
  if (!isNumber()) wrongType("a number");
  return std::get<double>(value_);
}

const std::string& Json::asString() const {
  if (!isString()) wrongType("a string");
  return std::get<std::string>(value_);
}

std::string& Json::asString() {
  if (!isString()) wrongType("a string");
  return std::get<std::string>(value_);
}

const JsonArray& Json::asArray() const {
  if (!isArray()) wrongType("an array");
  return std::get<JsonArray>(value_);
}

JsonArray& Json::asArray() {
  if (!isArray()) wrongType("an array");
  return std::get<JsonArray>(value_);
}

const JsonObject& Json::asObject() const {
  if (!isObject()) wrongType("an object");
  return std::get<JsonObject>(value_);
}

JsonObject& Json::asObject() {
  if (!isObject()) wrongType("an object");
  return std::get<JsonObject>(value_);
}

const Json* Json::find(std::string_view key) const {
  return isObject() ? std::get<JsonObject>(value_).find(key) : nullptr;
}

Json* Json::find(std::string_view key) {
  return isObject() ? std::get<JsonObject>(value_).find(key) : nullptr;
}

const Json& Json::get(std::string_view key) const {
  const Json* found = find(key);
  // A miss gives a null value whose own lookups miss too, so a chain such as
  // get("a").at(0).get("b") needs no checks in between.
  return found ? *found : jsonNull();
}

const Json& Json::at(std::size_t index) const {
  if (!isArray()) return jsonNull();
  const JsonArray& items = std::get<JsonArray>(value_);
  return index < items.size() ? items[index] : jsonNull();
}

std::size_t Json::size() const {
  if (isArray()) return std::get<JsonArray>(value_).size();
  if (isObject()) return std::get<JsonObject>(value_).size();
  return 0;
}

}  // namespace velmo
