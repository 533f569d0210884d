/*
 * Links the live budgets into a stack through one static pointer: each restores its predecessor
 * when destroyed, so scopes must end in reverse order.
 */
#include "document/shapes/script_budget.h"

namespace velmo {
namespace {

ScriptRenderBudget*& innermost() {
  static ScriptRenderBudget* budget = nullptr;
  return budget;
}

}  // namespace

ScriptRenderBudget::ScriptRenderBudget(std::uint64_t steps) : remaining_(steps), outer_(innermost()) {
  innermost() = this;
}

ScriptRenderBudget::~ScriptRenderBudget() { innermost() = outer_; }

ScriptRenderBudget* ScriptRenderBudget::current() { return innermost(); }

}  // namespace velmo
