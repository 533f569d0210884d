/*
 * Looks up command arguments by name in a JSON object and checks their types, throwing a
 * CommandError that names the argument and the command. All lookups go through find, which treats
 * an explicit null like an absent key. On top of it, required readers throw when nothing is found,
 * while optional ones return a fallback or nullopt; both refuse a value of the wrong type. A
 * reader points into the caller's JSON and copies none of it, so that JSON must outlive the
 * reader.
 */
#include "shell/command_args.h"

namespace velmo::shell {

namespace {
// Static, so a reader may keep a pointer to it for as long as it likes.
const Json& emptyObject() {
  static const Json empty = Json::object();
  return empty;
}
}  // namespace

ArgReader::ArgReader(std::string command, const Json& object)
    : command_(std::move(command)), object_(object.is_object() ? &object : &emptyObject()) {}

// The returned pointer leads into the caller's JSON and is valid only while that is alive and
// unchanged.
const Json* ArgReader::find(const char* key) const {
  auto it = object_->find(key);
  if (it == object_->end() || it->is_null()) return nullptr;
  return &*it;
}

void ArgReader::invalid(const char* key, const char* expected) const {
  throw CommandError(std::string("invalid argument `") + key + "` for command " + command_ + ": expected " +
                     expected);
}

bool ArgReader::has(const char* key) const { return find(key) != nullptr; }

const Json& ArgReader::required(const char* key) const {
  const Json* value = find(key);
  if (!value)
    throw CommandError(std::string("missing required argument `") + key + "` for command " + command_);
  return *value;
}

std::string ArgReader::string(const char* key) const {
  const Json* value = &required(key);
  if (!value->is_string()) invalid(key, "a string");
  return value->get<std::string>();
}

std::string ArgReader::string(const char* key, std::string fallback) const {
  auto value = optionalString(key);
  return value ? std::move(*value) : std::move(fallback);
}

std::optional<std::string> ArgReader::optionalString(const char* key) const {
  const Json* value = find(key);
  if (!value) return std::nullopt;
  if (!value->is_string()) invalid(key, "a string");
  return value->get<std::string>();
}

// Negative and fractional numbers are not unsigned in the JSON library, so -1 and 5.0 are refused.
// The value is read as 64 bits first: 4294967296 is caught here instead of being cut down to 0.
uint32_t ArgReader::uint32(const char* key) const {
  const Json* value = &required(key);
  if (!value->is_number_unsigned() || value->get<uint64_t>() > UINT32_MAX) invalid(key, "a number");
  return static_cast<uint32_t>(value->get<uint64_t>());
}

double ArgReader::number(const char* key) const {
  const Json* value = &required(key);
  if (!value->is_number()) invalid(key, "a number");
  return value->get<double>();
}

// Does not use required, so a missing list gets the "expected a list of strings" text too. An
// empty list is accepted, and one item of another type refuses the whole list.
std::vector<std::string> ArgReader::strings(const char* key) const {
  const Json* value = find(key);
  if (!value || !value->is_array()) invalid(key, "a list of strings");
  std::vector<std::string> out;
  for (const auto& item : *value) {
    if (!item.is_string()) invalid(key, "a list of strings");
    out.push_back(item.get<std::string>());
  }
  return out;
}

bool ArgReader::flag(const char* key, bool fallback) const {
  const Json* value = find(key);
  if (!value) return fallback;
  if (!value->is_boolean()) invalid(key, "true or false");
  return value->get<bool>();
}

std::optional<uint64_t> ArgReader::optionalUnsigned(const char* key) const {
  const Json* value = find(key);
  if (!value) return std::nullopt;
  if (!value->is_number_unsigned()) invalid(key, "a whole number of zero or more");
  return value->get<uint64_t>();
}

std::optional<int64_t> ArgReader::optionalInteger(const char* key) const {
  const Json* value = find(key);
  if (!value) return std::nullopt;
  // The library also counts unsigned values as integers, so the check further down would let 2^63
  // through and the conversion would turn it negative. The range must be tested first.
  if (value->is_number_unsigned() && value->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
    invalid(key, "a whole number");
  if (!value->is_number_integer()) invalid(key, "a whole number");
  return value->get<int64_t>();
}

const Json& ArgReader::value(const char* key) const {
  // Static because a reference is returned; a local null would be gone by then.
  static const Json null;
  const Json* value = find(key);
  return value ? *value : null;
}

ArgReader ArgReader::object(const char* key) const {
  const Json* value = find(key);
  if (value && !value->is_object()) invalid(key, "an object");
  // Both branches are lvalues that outlive this call, so the new reader never points at a
  // temporary. The command name is passed on, and errors in the nested object still name the
  // command.
  return ArgReader(command_, value ? *value : emptyObject());
}

}  // namespace velmo::shell
