#pragma once
// The document the constraint benchmarks time, natively and in wasm: rectangles 40 × 40 in rows
// of 100 (60 apart), the first 2 × connectors of them joined in pairs by connectors that keep
// their routes ("adjust-route").
#include <string>

namespace velmo {

std::string connectorGridDocument(int shapes, int connectors);

}  // namespace velmo
