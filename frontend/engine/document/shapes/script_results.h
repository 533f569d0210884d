#pragma once
// Checks of what outline and viewport scripts return. Scripts come from documents: a result
// that is not the expected shape of data counts as a failed script.
#include <optional>

#include "core/json.h"
#include "model/geometry/types.h"

namespace velmo {

// A list of points, each a list of exactly two finite numbers (an empty list is an outline too).
std::optional<Path> outlineFromScript(const Json& result);
// A rectangle: two points of finite numbers.
std::optional<Rect> viewportFromScript(const Json& result);

}  // namespace velmo
