#pragma once
// Arguments read from a constraint record. Records come from documents and are not checked: a
// missing argument, or one of the wrong kind, reads as the given default.
#include <cmath>
#include <string>
#include <string_view>

#include "core/json.h"

namespace velmo::constraint_args {

inline std::string text(const Json& record, std::string_view name, std::string_view fallback = "") {
  const Json* value = record.find(name);
  return value && value->isString() ? value->asString() : std::string(fallback);
}

inline double number(const Json& record, std::string_view name, double fallback = 0) {
  const Json* value = record.find(name);
  return value && value->isNumber() && std::isfinite(value->asNumber()) ? value->asNumber() : fallback;
}

inline bool flag(const Json& record, std::string_view name, bool fallback = false) {
  const Json* value = record.find(name);
  return value && value->isBool() ? value->asBool() : fallback;
}

// Halves round upwards (towards plus infinity).
inline double roundHalfUp(double value) { return std::floor(value + 0.5); }

}  // namespace velmo::constraint_args
