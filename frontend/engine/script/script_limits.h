#pragma once
// Budgets that keep a script from a document from freezing or crashing its host.

#include <cstddef>
#include <cstdint>

namespace velmo {

struct ScriptLimits {
  // Evaluator iterations plus built-in calls.
  std::uint64_t maxSteps = 1'000'000;
  // Nested C++ frames of the evaluator, reader, printer, equality and conversions. Sized so the
  // deepest chain stays well inside the 1 MiB stack of the wasm build.
  int maxDepth = 400;
  // Approximate bytes of values, element lists and texts made by one evaluation.
  std::size_t maxMemoryBytes = 32u << 20;
};

inline constexpr const char* kScriptStepLimitMessage = "Script step limit exceeded";
inline constexpr const char* kScriptDepthLimitMessage = "Script nesting too deep";
inline constexpr const char* kScriptMemoryLimitMessage = "Script memory limit exceeded";

}  // namespace velmo
