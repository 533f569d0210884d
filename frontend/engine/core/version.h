#pragma once
#include <string>

namespace velmo {
// The engine's version; the page shows that the wasm module answered by calling it.
std::string engineVersion();
}  // namespace velmo
