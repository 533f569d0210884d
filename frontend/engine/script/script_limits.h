#pragma once
// Budgets that keep a script from a document from freezing or crashing its host.

#include <cstddef>
#include <cstdint>

namespace velmo {

struct ScriptLimits {
  // Evaluator iterations plus built-in calls; a caught failure costs kScriptCatchSteps more, since
  // unwinding is far dearer than a step. A render script takes a few thousand.
  std::uint64_t maxSteps = 250'000;
  // Nested C++ frames of the evaluator, reader, printer, equality and conversions. Sized so the
  // deepest chain stays well inside the 1 MiB stack of the wasm build.
  int maxDepth = 400;
  // Approximate bytes of values, element lists and texts made by one evaluation.
  std::size_t maxMemoryBytes = 16u << 20;
};

inline constexpr std::uint64_t kScriptCatchSteps = 100;

inline constexpr const char* kScriptStepLimitMessage = "Script step limit exceeded";
inline constexpr const char* kScriptDepthLimitMessage = "Script nesting too deep";
inline constexpr const char* kScriptMemoryLimitMessage = "Script memory limit exceeded";

}  // namespace velmo
