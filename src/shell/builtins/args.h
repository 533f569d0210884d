#pragma once
// Short forms of the ArgReader for commands that take one or two plain values.
#include <string>

#include "shell/command_args.h"
#include "shell/invocation.h"

namespace velmo::shell {

inline const Json& requiredArg(const Invocation& in, const char* key) { return ArgReader(in).required(key); }

inline std::string stringArgOf(const Invocation& in, const char* key) { return ArgReader(in).string(key); }

inline std::string optionalString(const Json& object, const char* key, std::string fallback = {}) {
  if (object.is_object() && object.contains(key) && object[key].is_string())
    return object[key].get<std::string>();
  return fallback;
}

inline uint32_t uintArgOf(const Invocation& in, const char* key) { return ArgReader(in).uint32(key); }

}  // namespace velmo::shell
