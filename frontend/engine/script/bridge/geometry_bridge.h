#pragma once
// The `geometry` namespace as scripts see it: every member of the geometry library, nothing more.

#include <memory>

#include "script/script_bridge.h"

namespace velmo {

// One shared, stateless object; bind it as "geometry".
std::shared_ptr<ScriptBridgeObject> geometryScriptObject();

// Most points one call may generate (ellipse and arc counts, curve flattening): results become
// script values, so an unbounded count from a document could exhaust memory before any budget
// sees it.
inline constexpr std::size_t kMaxGeneratedPoints = 100000;

}  // namespace velmo
