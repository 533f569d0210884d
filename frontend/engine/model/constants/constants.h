#pragma once
// The engine's numeric constants and enumeration tables. The tables are generated at build time
// from frontend/engine/gen/constants.json, the same source as the TypeScript copy.
#include <string>
#include <string_view>

#include "engine_constants.h"
#include "model/constants/enum_table.h"

namespace velmo {

// The table of the given name (e.g. "FillStyle"), or null.
const TextEnum* findTextEnum(std::string_view name);
const NumberEnum* findNumberEnum(std::string_view name);

// A cursor text with its first "{{angle}}" placeholder replaced by the angle's number text.
std::string cursorWithAngle(std::string_view cursor, double degrees);

}  // namespace velmo
