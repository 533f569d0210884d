#pragma once
// Reading command arguments with the error texts the page sees.
#include <string>

#include "shell/invocation.h"

namespace velmo::shell {

inline const Json& requiredArg(const Invocation& in, const char* key) {
  if (!in.args.is_object() || !in.args.contains(key))
    throw CommandError(std::string("missing required argument `") + key + "` for command " + in.command);
  return in.args[key];
}

inline std::string stringArgOf(const Invocation& in, const char* key) {
  const Json& value = requiredArg(in, key);
  if (!value.is_string()) throw CommandError(std::string("invalid argument `") + key + "`: expected a string");
  return value.get<std::string>();
}

inline std::string optionalString(const Json& object, const char* key, std::string fallback = {}) {
  if (object.is_object() && object.contains(key) && object[key].is_string()) return object[key].get<std::string>();
  return fallback;
}

inline uint32_t uintArgOf(const Invocation& in, const char* key) {
  const Json& value = requiredArg(in, key);
  if (!value.is_number_unsigned()) throw CommandError(std::string("invalid argument `") + key + "`: expected a number");
  return value.get<uint32_t>();
}

}  // namespace velmo::shell
