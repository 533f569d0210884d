/*
 * Drives an EditHistory over a small loaded document and checks the document, the undo and redo
 * stacks and the events that result. Session joins a store, a history on it and an event log;
 * edits enter through transact, which adds to the open action or, when idle, makes an action named
 * "unknown". Undo moves an action to the redo stack and redo moves it back, while loading a
 * document or setting the root empties the history. The document is compared as saved text or
 * through the left fields, and the event log is emptied as it is read.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/json_parse.h"
#include "core/json_write.h"
#include "core/log.h"
#include "model/store/edit_history.h"
#include "model/store/object_store.h"
#include "store_test_support.h"

namespace velmo {
namespace {

using namespace store_test;

// A loaded document, a history on it, and a log of its events ("transaction", "action:move",
// "undo:move", "redo:move").
struct Session {
  // The order of these members matters: the history is built on the store, so the store must exist
  // first, and destruction in reverse order ends the history before the store it refers to.
  ObjectStore store{registry()};
  EditHistory history{store};
  std::vector<std::string> events;
  std::vector<Disposable> listeners;

  // The document is loaded before the listeners are added, so a test starts with an empty event
  // log. The listeners capture this, so a Session must stay where it was built and not be copied
  // or moved.
  Session() {
    store.fromJSON(parseJson(kThreeBoxes));
    listeners.push_back(
        history.onTransaction.addListener([this](const Transaction&) { events.push_back("transaction"); }));
    listeners.push_back(history.onAction.addListener(
        [this](const EditAction& a) { events.push_back("action:" + a.name()); }));
    listeners.push_back(
        history.onUndo.addListener([this](const EditAction& a) { events.push_back("undo:" + a.name()); }));
    listeners.push_back(
        history.onRedo.addListener([this](const EditAction& a) { events.push_back("redo:" + a.name()); }));
  }
  // The id must be in the store: getById gives nullptr for an unknown id, and it is dereferenced
  // here without a check.
  Obj& get(const char* id) { return *store.getById(id); }
  double left(const char* id) { return get(id).getField("left")->asNumber(); }
  // Each call is a transaction of its own. It joins the open action if there is one and otherwise
  // becomes a complete action.
  void setLeft(const char* id, double value) {
    history.transact([&](Transaction& t) { t.assign(get(id), "left", value); });
  }
  // Reading empties the log, so each call returns just the events since the call before. An empty
  // result therefore proves that the last operation was silent.
  std::string joinedEvents() {
    std::string text;
    for (const std::string& event : events) text += (text.empty() ? "" : " ") + event;
    events.clear();
    return text;
  }
};

// A script of history operations and the document, stacks and events after each.
TEST(EditHistory, UndoRedoCancelAndMergeScripts) {
  struct Step {
    const char* op;     // "start:<name>", "left:<id>=<n>", "end", "cancel", "merge", "undo", "redo"
    const char* lefts;  // left of a, b, c after the step
    const char* events;
  };
  struct Script {
    const char* name;
    std::vector<Step> steps;
    // Stack sizes after the last step of the script, not after each step.
    std::size_t undoSize, redoSize;
  };
  // Left values start at 1 2 3. In the merge script "duplicate" sets a to 5 and "move" sets b to
  // 6; after the merge one undo restores both under the name "duplicate", leaving 0 actions to
  // undo and 1 to redo. In the script on refused undo and redo, the empty "resize" action ends
  // without a record and without emptying the redo stack, so the sizes stay 1 and 1.
  const Script scripts[] = {
      {"an action of two transactions undoes and redoes as one",
       {{"start:move", "1 2 3", ""},
        {"left:a=5", "5 2 3", "transaction"},
        {"left:b=6", "5 6 3", "transaction"},
        {"end", "5 6 3", "action:move"},
        {"undo", "1 2 3", "undo:move"},
        {"redo", "5 6 3", "redo:move"}},
       1,
       0},
      {"a transaction while idle is an action of its own",
       {{"left:a=5", "5 2 3", "transaction action:unknown"},
        {"left:a=7", "7 2 3", "transaction action:unknown"},
        {"undo", "5 2 3", "undo:unknown"}},
       1,
       1},
      {"a new action empties the redo stack at its end",
       {{"left:a=5", "5 2 3", "transaction action:unknown"},
        {"undo", "1 2 3", "undo:unknown"},
        {"start:move", "1 2 3", ""},
        {"left:b=9", "1 9 3", "transaction"},
        {"end", "1 9 3", "action:move"}},
       1,
       0},
      {"cancel unapplies the open action silently",
       {{"start:move", "1 2 3", ""},
        {"left:a=5", "5 2 3", "transaction"},
        {"left:a=6", "6 2 3", "transaction"},
        {"cancel", "1 2 3", ""},
        {"undo", "1 2 3", ""}},
       0,
       0},
      {"undo and redo are refused while an action is open",
       {{"left:c=8", "1 2 8", "transaction action:unknown"},
        {"start:move", "1 2 8", ""},
        {"left:a=5", "5 2 8", "transaction"},
        {"undo", "5 2 8", ""},
        {"end", "5 2 8", "action:move"},
        {"undo", "1 2 8", "undo:move"},
        {"start:resize", "1 2 8", ""},
        {"redo", "1 2 8", ""},
        {"end", "1 2 8", ""}},
       1,
       1},
      {"starting twice without changes records nothing",
       {{"start:move", "1 2 3", ""}, {"start:resize", "1 2 3", ""}, {"end", "1 2 3", ""}},
       0,
       0},
      {"starting an action ends one holding transactions",
       {{"start:move", "1 2 3", ""},
        {"left:a=5", "5 2 3", "transaction"},
        {"start:resize", "5 2 3", "action:move"},
        {"left:b=5", "5 5 3", "transaction"},
        {"end", "5 5 3", "action:resize"},
        {"undo", "5 2 3", "undo:resize"}},
       1,
       1},
      {"merge folds the top action into the one below",
       {{"start:duplicate", "1 2 3", ""},
        {"left:a=5", "5 2 3", "transaction"},
        {"end", "5 2 3", "action:duplicate"},
        {"start:move", "5 2 3", ""},
        {"left:b=6", "5 6 3", "transaction"},
        {"end", "5 6 3", "action:move"},
        {"merge", "5 6 3", ""},
        {"undo", "1 2 3", "undo:duplicate"}},
       0,
       1},
      {"merge with one action does nothing",
       {{"left:a=5", "5 2 3", "transaction action:unknown"},
        {"merge", "5 2 3", ""},
        {"undo", "1 2 3", "undo:unknown"}},
       0,
       1},
      {"an assignment equal in JSON emits nothing and records nothing",
       {{"left:a=1", "1 2 3", ""}, {"undo", "1 2 3", ""}},
       0,
       0},
  };
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.name);
    // A new session for each script, so no stack, open action or event carries over.
    Session s;
    for (const Step& step : script.steps) {
      SCOPED_TRACE(step.op);
      const std::string op = step.op;
      // rfind with start 0 can match only at the beginning, which makes it a prefix test.
      if (op.rfind("start:", 0) == 0) {
        s.history.startAction(op.substr(6));
      } else if (op.rfind("left:", 0) == 0) {
        // In "left:a=5" the id is the one character at index 5 and the number starts at index 7,
        // so scripts can name only one-letter ids.
        s.setLeft(op.substr(5, 1).c_str(), std::stod(op.substr(7)));
      } else if (op == "end") {
        s.history.endAction();
      } else if (op == "cancel") {
        s.history.cancelAction();
      } else if (op == "merge") {
        s.history.mergeAction();
      } else if (op == "undo") {
        s.history.undo();
      } else if (op == "redo") {
        s.history.redo();
      } else {
        // FAIL returns from the test function, so a misspelt step ends the whole test and not just
        // its script.
        FAIL() << "unknown step";
      }
      // The cast to int keeps the text short: to_string of the double 5 would give "5.000000".
      const std::string lefts = std::to_string(int(s.left("a"))) + " " + std::to_string(int(s.left("b"))) +
                                " " + std::to_string(int(s.left("c")));
      EXPECT_EQ(lefts, step.lefts);
      EXPECT_EQ(s.joinedEvents(), step.events);
    }
    EXPECT_EQ(s.history.undoHistory().size(), script.undoSize);
    EXPECT_EQ(s.history.redoHistory().size(), script.redoSize);
    // The flags must agree with the stack sizes, so they are derived from the same expected
    // numbers.
    EXPECT_EQ(s.history.canUndo(), script.undoSize > 0);
    EXPECT_EQ(s.history.canRedo(), script.redoSize > 0);
  }
}

TEST(EditHistory, EndWithoutAnOpenActionFails) {
  Session s;
  // A try block is used instead of EXPECT_THROW because the message is checked as well as the
  // type.
  try {
    s.history.endAction();
    FAIL() << "no error";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "No action started");
  }
}

TEST(EditHistory, KeepsTheLastThousandActions) {
  Session s;
  // The values run from 101 to 1101 and each differs from the last, since an equal assignment
  // would record no action. The first action is the change from 1 to 101, and the 1001st push
  // drops it, so undoing the rest stops at 101 and not at 1.
  for (int i = 1; i <= 1001; ++i) s.setLeft("a", 100 + i);
  EXPECT_EQ(s.history.undoHistory().size(), 1000u);
  // undo returns false once nothing is left, which ends the loop.
  int undone = 0;
  while (s.history.undo()) ++undone;
  EXPECT_EQ(undone, 1000);
  EXPECT_EQ(s.left("a"), 101);  // the first action fell off the bottom
  EXPECT_EQ(s.history.redoHistory().size(), 1000u);
}

TEST(EditHistory, AFailingTransactionIsRolledBackAndLeavesNoTrace) {
  Session s;
  s.history.startAction("move");
  s.setLeft("a", 5);
  // Discards the event of the edit above, so the later check sees only what the failing
  // transaction emits.
  s.joinedEvents();
  // Taken with a already at 5: the rollback must return to this state inside the open action, not
  // to the document as loaded.
  const std::string before = saved(s.store);
  auto box = makeBox("n");
  EXPECT_THROW(s.history.transact([&](Transaction& t) {
    // The four mutations are an assignment, a creation, an insertion and a move, so the rollback
    // has to reverse several kinds in the right order. The page goes from a b c to n a b c and
    // then n c a b before the throw.
    t.assign(s.get("b"), "left", 40);
    t.appendObj(*box);
    t.insertChild(s.get("p"), *box, 0);
    t.reorderChild(s.get("p"), s.get("c"), 1);
    throw std::runtime_error("failed halfway");
  }),
               std::runtime_error);
  EXPECT_EQ(saved(s.store), before);
  EXPECT_EQ(s.store.getById("n"), nullptr);
  EXPECT_EQ(s.joinedEvents(), "");
  // The one transaction is the earlier edit of a. The failed one was not added to the open action.
  EXPECT_EQ(s.history.action()->transactions().size(), 1u);
  // A mutation refused by its own check fails the transaction the same way.
  EXPECT_THROW(s.history.transact([&](Transaction& t) {
    t.assign(s.get("b"), "left", 40);
    t.reorderChild(s.get("p"), s.get("a"), 7);  // beyond the end
  }),
               std::logic_error);
  EXPECT_EQ(saved(s.store), before);
  // The open action outlives both failures and can still be ended and undone, which takes a from 5
  // back to 1.
  s.history.endAction();
  s.history.undo();
  EXPECT_EQ(s.left("a"), 1);
  EXPECT_EQ(s.left("b"), 2);
}

TEST(EditHistory, ThrowingAndReenteringListenersLoseNothing) {
  std::vector<std::string> logged;
  // The sink captures a local vector, so the previous sink is put back before the test ends.
  LogSink previous = setLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
  Session s;
  // Listeners that throw, and one that starts a new action from inside the event of the last.
  s.history.onTransaction.addListener([](const Transaction&) { throw std::runtime_error("listener down"); });
  // The returned handles are dropped here, and the counts below expect the listeners to keep
  // running all the same.
  s.history.onAction.addListener([](const EditAction&) { throw std::runtime_error("listener down"); });
  bool reentered = false;
  s.history.onAction.addListener([&](const EditAction& action) {
    // The name check keeps the nested "move" action from starting another one, which would
    // recurse. The flag limits this to the first "unknown" action.
    if (action.name() != "unknown" || reentered) return;
    reentered = true;
    s.history.startAction("move");
    s.setLeft("b", 9);
    s.history.endAction();
  });
  s.setLeft("a", 5);
  // The session's own listener was added first, so "action:unknown" is logged before the nested
  // action starts.
  EXPECT_EQ(s.joinedEvents(), "transaction action:unknown transaction action:move");
  EXPECT_EQ(s.history.undoHistory().size(), 2u);
  // Two transactions and two actions each meet one throwing listener, which gives four logged
  // errors.
  EXPECT_EQ(logged.size(), 4u);
  EXPECT_EQ(logged[0], "Error in event listener: listener down");
  s.history.undo();
  s.history.undo();
  EXPECT_EQ(s.left("a"), 1);
  EXPECT_EQ(s.left("b"), 2);
  setLogSink(std::move(previous));
}

TEST(EditHistory, ATransactionInsideATransactionJoinsIt) {
  Session s;
  s.history.transact([&](Transaction& outer) {
    outer.assign(s.get("a"), "left", 5);
    s.history.transact([&](Transaction& inner) {
      // The nested call hands out the outer transaction itself, so both levels write to one list
      // of mutations.
      EXPECT_EQ(&inner, &outer);
      inner.assign(s.get("a"), "left", 6);
    });
    outer.assign(s.get("b"), "left", 7);
  });
  // One pair of events for the two levels, raised when the outer call ends. A single undo then
  // takes a from 6 to 1, skipping the 5 between.
  EXPECT_EQ(s.joinedEvents(), "transaction action:unknown");
  s.history.undo();
  EXPECT_EQ(s.left("a"), 1);
  EXPECT_EQ(s.left("b"), 2);
}

TEST(EditHistory, ADragKeepsOneOldValuePerFieldAndUndoesExactly) {
  Session s;
  s.history.startAction("move");
  std::size_t mutationsSeen = 0;
  s.history.onTransaction.addListener([&](const Transaction& t) { mutationsSeen += t.mutations().size(); });
  for (int step = 1; step <= 100; ++step) {
    s.history.transact([&](Transaction& t) {
      // Starts at 2, not 1, so that the first step is already a change: 100 steps of two
      // assignments plus one reorder make the 201 mutations seen.
      t.assign(s.get("a"), "left", 1 + step);
      t.assign(s.get("a"), "top", step);
      if (step == 50) t.reorderChild(s.get("p"), s.get("a"), 2);
    });
  }
  // Listeners saw every transaction whole.
  EXPECT_EQ(mutationsSeen, 201u);
  s.history.endAction();
  // get returns a pointer to the top entry, which is a pointer itself, hence the two dereferences.
  const EditAction& action = **s.history.undoHistory().get();
  std::size_t kept = 0;
  for (const auto& t : action.transactions()) kept += t->mutations().size();
  // The 100 assignments to left fold into one with old value 1 and new value 101, and those to top
  // into one with old value 0.
  EXPECT_EQ(kept, 3u);  // left, top and the reorder
  const std::string after = saved(s.store);
  s.history.undo();
  // The text has no "top": back at its default of 0, the field is not written.
  EXPECT_EQ(
      saved(s.store),
      R"({"id":"doc","type":"Doc","parent":null,"children":[{"id":"p","type":"Page","parent":"doc","children":[{"id":"a","type":"Box","parent":"p","left":1},{"id":"b","type":"Box","parent":"p","left":2},{"id":"c","type":"Box","parent":"p","left":3}]}]})");
  s.history.redo();
  EXPECT_EQ(saved(s.store), after);
  EXPECT_EQ(childIds(s.get("p")), "b c a");
  EXPECT_EQ(s.left("a"), 101);
}

TEST(EditHistory, ClearedWhenTheStoreLoadsAnotherDocument) {
  Session s;
  s.setLeft("a", 5);
  // This action is still open and holds a transaction when the load comes, so both finished and
  // unfinished actions have to go.
  s.history.startAction("move");
  s.setLeft("b", 6);
  s.store.fromJSON(parseJson(kThreeBoxes));
  EXPECT_FALSE(s.history.canUndo());
  EXPECT_EQ(s.history.action(), nullptr);
  EXPECT_FALSE(s.history.undo());
  // The store's own history is cleared too.
  s.store.history().transact([&](Transaction& t) { t.assign(s.get("a"), "left", 3); });
  EXPECT_TRUE(s.store.history().canUndo());
  // Setting the same root again is enough to clear the history.
  s.store.setRoot(s.store.rootPtr());
  EXPECT_FALSE(s.store.history().canUndo());
}

TEST(BoundedStack, DropsTheBottomWhenFull) {
  BoundedStack<int> stack(3);
  // Pushing 1 to 5 into three places leaves 3 4 5. get counts down from the top, so get(2) is 3
  // and get(3) is past the bottom and gives nullptr.
  for (int i = 1; i <= 5; ++i) stack.push(i);
  EXPECT_EQ(stack.size(), 3u);
  EXPECT_EQ(*stack.get(), 5);
  EXPECT_EQ(*stack.get(2), 3);
  EXPECT_EQ(stack.get(3), nullptr);
  EXPECT_EQ(stack.pop(), 5);
  stack.clear();
  EXPECT_EQ(stack.pop(), std::nullopt);
}

}  // namespace
}  // namespace velmo
