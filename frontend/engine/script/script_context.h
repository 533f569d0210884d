#pragma once
// Everything one evaluation owns: its heap, its budgets and the sink of the developer log.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "script/script_error.h"
#include "script/script_heap.h"
#include "script/script_limits.h"

namespace velmo {

using ScriptLogSink = std::function<void(std::string_view line)>;

class ScriptContext {
 public:
  ScriptContext(const ScriptLimits& limits, ScriptLogSink log);

  ScriptHeap heap;
  const ScriptLimits limits;
  const ScriptLogSink log;

  void step(std::uint64_t count = 1) {
    steps_ += count;
    if (steps_ > limits.maxSteps) throw ScriptLimitError(kScriptStepLimitMessage);
  }
  std::uint64_t steps() const { return steps_; }

  // Held by every recursive walk (evaluation, reading, printing, equality, conversion), so the
  // nesting a script controls can never exhaust the native stack.
  class DepthGuard {
   public:
    explicit DepthGuard(ScriptContext& ctx) : ctx_(ctx) {
      if (++ctx_.depth_ > ctx_.limits.maxDepth) {
        --ctx_.depth_;
        throw ScriptLimitError(kScriptDepthLimitMessage);
      }
    }
    ~DepthGuard() { --ctx_.depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

   private:
    ScriptContext& ctx_;
  };

 private:
  std::uint64_t steps_ = 0;
  int depth_ = 0;
};

}  // namespace velmo
