#pragma once
// Document texts the native and the wasm benchmarks of the file form both time.
#include <string>

namespace velmo {

// A document of one page with `count` shapes of the four box kinds, each with a position, a size,
// a name, a colour on every other one and a one-line text.
std::string benchDocumentText(int count);

// A document whose page holds `count` boxes with no "parent" in their records.
std::string parentlessDocumentText(int count);

}  // namespace velmo
