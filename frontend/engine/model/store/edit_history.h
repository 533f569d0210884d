#pragma once
// The undo and redo stacks of one document: transactions are grouped into named actions, and
// undo and redo work on whole actions. Listeners hear of every transaction, finished action,
// undo and redo, always after the history has recorded it (record first, then notify), so a
// listener that throws or re-enters the history cannot lose a change.
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "core/disposable.h"
#include "core/event_emitter.h"
#include "engine_constants.h"
#include "model/store/bounded_stack.h"
#include "model/store/edit_action.h"
#include "model/store/transaction.h"

namespace velmo {

class ObjectStore;

class EditHistory {
 public:
  using ActionPtr = std::shared_ptr<EditAction>;

  // Each stack keeps at most depth actions (the oldest is dropped).
  explicit EditHistory(ObjectStore& store, std::size_t depth = kDefaultDepth);
  ~EditHistory();
  EditHistory(const EditHistory&) = delete;
  EditHistory& operator=(const EditHistory&) = delete;

  static constexpr std::size_t kDefaultDepth = HISTORY_DEPTH;

  ObjectStore& store() const { return *store_; }
  // The open action, or null.
  const EditAction* action() const { return action_.get(); }
  const BoundedStack<ActionPtr>& undoHistory() const { return undo_; }
  const BoundedStack<ActionPtr>& redoHistory() const { return redo_; }

  // Opens an action; an open one is ended first when it holds transactions, dropped when not.
  void startAction(std::string_view name);
  // Runs fn with a new transaction that applies its changes as fn makes them. When fn fails, the
  // changes it made are unapplied (last first) and the failure is raised: nothing is recorded or
  // emitted. A transaction that changed nothing is dropped silently. Otherwise it joins the open
  // action, or, with none open, becomes an action "unknown" of its own. Called from inside fn, it
  // runs the inner fn on the same transaction.
  void transact(const std::function<void(Transaction&)>& fn);
  // Closes the open action, recording it (emptying the redo stack) when it holds transactions.
  // Throws std::logic_error "No action started" when none is open.
  void endAction();
  // Closes the open action and unapplies it; no event, the stacks are untouched.
  void cancelAction();
  // Appends the top action's transactions to the action below it (which keeps its name).
  void mergeAction();
  // Drops the open action (without unapplying) and both stacks: the document was replaced.
  void clear();
  // Drops the redo stack (an undone action that must not come back).
  void clearRedo() { redo_.clear(); }

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  // Undo and redo do nothing (false) while an action is open: unapplying an older action beneath
  // changes still being made would corrupt both. A failure to unapply (or apply) keeps the
  // action where it was and is raised.
  bool undo();
  bool redo();

  EventEmitter<Transaction> onTransaction;
  EventEmitter<EditAction> onAction;
  EventEmitter<EditAction> onUndo;
  EventEmitter<EditAction> onRedo;

 private:
  // Emits with compaction held off: listeners see whole transactions.
  template <class T>
  void notify(const EventEmitter<T>& emitter, const T& value);
  void record(ActionPtr action);
  void compactOpenAction();

  ObjectStore* store_;
  ActionPtr action_;
  BoundedStack<ActionPtr> undo_;
  BoundedStack<ActionPtr> redo_;
  Transaction* running_ = nullptr;  // the transaction whose fn is running
  int notifying_ = 0;
  Disposable storeReset_;
};

}  // namespace velmo
