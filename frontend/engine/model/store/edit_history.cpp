/*
 * Groups transactions into actions and moves those actions between an undo and a redo stack.
 * transact runs the caller's function on a fresh transaction, then pushes the result onto the open
 * action or records it as an action of its own; endAction records the open one. undo and redo pop
 * an action, run it and push it onto the other stack. While listeners run, notifying_ is above
 * zero and compaction is skipped.
 */
#include "model/store/edit_history.h"

#include <stdexcept>
#include <utility>

#include "model/constants/constants.h"
#include "model/store/object_store.h"

namespace velmo {

EditHistory::EditHistory(ObjectStore& store, std::size_t depth) : store_(&store), undo_(depth), redo_(depth) {
  storeReset_ = store.onReset.addListener([this](const ObjectStore&) { clear(); });
}

// The listener captured this, so it must not outlive the history.
EditHistory::~EditHistory() { storeReset_.dispose(); }

template <class T>
void EditHistory::notify(const EventEmitter<T>& emitter, const T& value) {
  // A counter, not a flag: a listener may call transact, which notifies again, and compaction must
  // stay off until the outermost emit returns.
  ++notifying_;
  emitter.emit(value);  // listeners are isolated: emit does not throw
  --notifying_;
}

void EditHistory::compactOpenAction() {
  if (action_ && notifying_ == 0) action_->compact();
}

void EditHistory::startAction(std::string_view name) {
  if (action_ && !action_->empty()) endAction();
  action_ = std::make_shared<EditAction>(name);
}

void EditHistory::transact(const std::function<void(Transaction&)>& fn) {
  if (running_) {
    fn(*running_);
    return;
  }
  auto transaction = std::make_shared<Transaction>(*store_);
  running_ = transaction.get();
  try {
    fn(*transaction);
  } catch (...) {
    running_ = nullptr;
    transaction->rollback();
    throw;
  }
  // Cleared before listeners run, so that a transact called from one gets its own transaction
  // instead of joining this finished one.
  running_ = nullptr;
  if (transaction->empty()) return;
  if (action_) {
    action_->push(transaction);
    notify(onTransaction, *transaction);
    compactOpenAction();
    return;
  }
  auto action = std::make_shared<EditAction>(ActionKind::UNKNOWN);
  action->push(transaction);
  action->close();
  record(action);
  notify(onTransaction, *transaction);
  notify(onAction, *action);
}

void EditHistory::record(ActionPtr action) {
  undo_.push(std::move(action));
  // Undone actions expect the document as it was before this change, so they cannot be redone
  // after it.
  redo_.clear();
}

void EditHistory::endAction() {
  if (!action_) throw std::logic_error("No action started");
  // Emptied before listeners run, so that they find no open action and may start another.
  ActionPtr action = std::exchange(action_, nullptr);
  if (action->empty()) return;
  if (notifying_ == 0) action->compact();
  action->close();
  record(action);
  notify(onAction, *action);
}

void EditHistory::cancelAction() {
  if (!action_) return;
  ActionPtr action = std::exchange(action_, nullptr);
  try {
    action->unapply();
  } catch (...) {
    action_ = action;  // unapply reverted itself: the action stays open and applied
    throw;
  }
}

void EditHistory::mergeAction() {
  if (undo_.size() < 2) return;
  ActionPtr top = *undo_.pop();
  (*undo_.get())->absorb(*top);
}

void EditHistory::clear() {
  action_.reset();
  undo_.clear();
  redo_.clear();
}

bool EditHistory::undo() {
  if (action_ || undo_.empty()) return false;
  ActionPtr action = *undo_.pop();
  try {
    action->unapply();
  } catch (...) {
    undo_.push(action);
    throw;
  }
  redo_.push(action);
  notify(onUndo, *action);
  return true;
}

bool EditHistory::redo() {
  if (action_ || redo_.empty()) return false;
  ActionPtr action = *redo_.pop();
  try {
    action->apply();
  } catch (...) {
    redo_.push(action);
    throw;
  }
  undo_.push(action);
  notify(onRedo, *action);
  return true;
}

}  // namespace velmo
