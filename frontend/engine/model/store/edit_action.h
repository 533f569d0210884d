#pragma once
// A named group of transactions, undone and redone as one (a drag, a paste, a text edit).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/json.h"
#include "model/store/transaction.h"

namespace velmo {

class EditAction {
 public:
  explicit EditAction(std::string_view name) : name_(name) {}
  EditAction(const EditAction&) = delete;
  EditAction& operator=(const EditAction&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<std::shared_ptr<Transaction>>& transactions() const { return transactions_; }
  bool empty() const { return transactions_.empty(); }

  void push(std::shared_ptr<Transaction> transaction) { transactions_.push_back(std::move(transaction)); }
  // Applies the transactions in order / unapplies them from the last to the first. Either is all
  // or nothing: when one fails, those already done are reverted and the failure is raised.
  void apply();
  void unapply();

  // Folds the assignments of the transactions pushed since the last call into the first
  // assignment of the same field in this action (which keeps the value from before the action;
  // the object holds the latest), and drops transactions left empty. An action then keeps one
  // old value per field however many moves a drag made. Sound because assignments of one field
  // are the only mutations that depend on each other's values.
  void compact();
  // Appends the transactions of other (mergeAction).
  void absorb(EditAction& other);
  // Frees what only compaction of an open action needs.
  void close() { assigned_ = {}; }

  // {"name": ..., "transactions": [the transactions' descriptions]}
  Json toJSON() const;

 private:
  struct FieldKey {
    const Obj* obj;
    FieldId field;
    bool operator==(const FieldKey& other) const { return obj == other.obj && field == other.field; }
  };
  struct FieldKeyHash {
    std::size_t operator()(const FieldKey& key) const {
      return std::hash<const Obj*>()(key.obj) ^ (std::hash<FieldId>()(key.field) * 0x9e3779b97f4a7c15ULL);
    }
  };

  std::string name_;
  std::vector<std::shared_ptr<Transaction>> transactions_;
  std::size_t compacted_ = 0;
  std::unordered_set<FieldKey, FieldKeyHash> assigned_;
};

}  // namespace velmo
