/*
 * Runs a group of transactions forwards or backwards as one step and thins it out while it is
 * still growing. apply and unapply walk the list in opposite orders and, on a failure, retrace
 * what was done before rethrowing. compact carries assigned_ and compacted_ from call to call, so
 * it starts where the last call stopped.
 */
#include "model/store/edit_action.h"

#include <exception>
#include <string>

#include "core/log_failure.h"

namespace velmo {
namespace {

// Reverting after a failure must not replace the failure being raised.
template <class Step>
void revertQuietly(Step step) noexcept {
  try {
    step();
  } catch (...) {
    logFailure("Error reverting an edit", std::current_exception());
  }
}

}  // namespace

void EditAction::apply() {
  for (std::size_t i = 0; i < transactions_.size(); ++i) {
    try {
      transactions_[i]->apply();
    } catch (...) {
      // The transaction at i has already reverted itself, so only those before it are undone: a
      // failure at 2 unapplies 1, then 0.
      for (std::size_t j = i; j-- > 0;) revertQuietly([&] { transactions_[j]->unapply(); });
      throw;
    }
  }
}

void EditAction::unapply() {
  for (std::size_t i = transactions_.size(); i-- > 0;) {
    try {
      transactions_[i]->unapply();
    } catch (...) {
      for (std::size_t j = i + 1; j < transactions_.size(); ++j)
        revertQuietly([&] { transactions_[j]->apply(); });
      throw;
    }
  }
}

void EditAction::compact() {
  std::size_t kept = compacted_;
  for (std::size_t t = compacted_; t < transactions_.size(); ++t) {
    Transaction& transaction = *transactions_[t];
    std::vector<std::size_t> merged;
    const auto& mutations = transaction.mutations();
    for (std::size_t i = 0; i < mutations.size(); ++i) {
      if (!mutations[i].isAssignment()) continue;
      // insert reports false when an earlier assignment in this action already covers the field.
      // That one holds the value from before the action, so this one, with an in-between value,
      // can go.
      if (!assigned_.insert({&mutations[i].obj(), mutations[i].field()}).second) merged.push_back(i);
    }
    transaction.dropMutations(merged);
    if (!transaction.empty()) transactions_[kept++] = std::move(transactions_[t]);
  }
  transactions_.resize(kept);
  compacted_ = kept;
}

void EditAction::absorb(EditAction& other) {
  for (auto& transaction : other.transactions_) transactions_.push_back(std::move(transaction));
  other.transactions_.clear();
  compacted_ = transactions_.size();
}

Json EditAction::toJSON() const {
  JsonArray transactions;
  transactions.reserve(transactions_.size());
  for (const auto& transaction : transactions_) transactions.push_back(transaction->toJSON());
  return Json(JsonObject{{"name", name_}, {"transactions", Json(std::move(transactions))}});
}

}  // namespace velmo
