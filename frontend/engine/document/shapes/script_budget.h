#pragma once
// Budgets of shape scripts during rendering. Each evaluation has its own step limit; on top of
// that, one render pass over a page shares a budget among all of its scripts, so that ten
// thousand scripted shapes cannot each spend the per-evaluation maximum.
#include <cstdint>

namespace velmo {

// Steps one evaluation may take (a render script takes a few thousand).
inline constexpr std::uint64_t kShapeScriptSteps = 250'000;
// Steps all scripts of one page render may take together.
inline constexpr std::uint64_t kPageRenderScriptSteps = 4'000'000;

// While alive, every shape script evaluated charges this budget. Scopes nest: an inner scope
// charges itself and leaves the outer one alone until it ends.
class ScriptRenderBudget {
 public:
  explicit ScriptRenderBudget(std::uint64_t steps = kPageRenderScriptSteps);
  ~ScriptRenderBudget();
  ScriptRenderBudget(const ScriptRenderBudget&) = delete;
  ScriptRenderBudget& operator=(const ScriptRenderBudget&) = delete;

  std::uint64_t remaining() const { return remaining_; }
  void charge(std::uint64_t steps) { remaining_ = steps >= remaining_ ? 0 : remaining_ - steps; }

  // The innermost live budget, or nullptr.
  static ScriptRenderBudget* current();

 private:
  std::uint64_t remaining_;
  ScriptRenderBudget* outer_;
};

}  // namespace velmo
