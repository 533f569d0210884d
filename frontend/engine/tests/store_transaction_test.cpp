/*
 * Checks what a Transaction records, how it changes the document at once, and how unapply, apply
 * and rollback move the document between its states. Recording calls return whether they did
 * anything; a repeated assignment to a field is folded into the mutation already held for it.
 * Unapplying runs from the last mutation to the first, and each child mutation verifies its
 * positions before it changes the page. Loaded supplies a fresh document with a log of hook calls,
 * and states are compared as saved text and index size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/json_parse.h"
#include "core/json_write.h"
#include "model/store/edit_history.h"
#include "model/store/object_store.h"
#include "model/store/transaction.h"
#include "store_test_support.h"

namespace velmo {
namespace {

using namespace store_test;

struct Loaded {
  // The log comes before the store because the hooks passed to the store capture its address. It
  // is therefore built first and destroyed last, and a Loaded must not be copied or moved.
  HookLog log;
  ObjectStore store{registry(), log.hooks()};
  Loaded() {
    store.fromJSON(parseJson(kThreeBoxes));
    // Removes the init calls of the load, so tests see only the calls their own edits cause.
    log.calls.clear();
  }
  Obj& get(const char* id) { return *store.getById(id); }
};

// Each recording operation: what it returns, what it does at once, and that unapply and apply
// move the document between the two states exactly.
TEST(Transaction, RecordsAppliesAndReversesEachKindOfMutation) {
  struct Case {
    const char* name;
    std::function<bool(Transaction&, Loaded&)> run;
    // Also the value the operation must return. When it is false, the transaction has to stay
    // empty and the document unchanged.
    bool records;
    const char* pageChildren;  // after the operation
  };
  // Some cases differ in ways easy to miss. Assigning 1.0 over 1 is equal in JSON and records
  // nothing, while moving b to the place it already has does record a mutation. deleteObj takes c
  // out of the index but not out of the page, so the children still read a b c.
  const Case cases[] = {
      {"assign", [](Transaction& t, Loaded& d) { return t.assign(d.get("a"), "left", 10); }, true, "a b c"},
      {"assign equal in JSON", [](Transaction& t, Loaded& d) { return t.assign(d.get("a"), "left", 1.0); },
       false, "a b c"},
      {"assign unknown key", [](Transaction& t, Loaded& d) { return t.assign(d.get("a"), "nope", 1); }, false,
       "a b c"},
      {"assign a reference by id",
       [](Transaction& t, Loaded& d) { return t.assign(d.get("a"), "reference", "b"); }, true, "a b c"},
      {"assignRef",
       [](Transaction& t, Loaded& d) {
         return t.assignRef(d.get("a"), "reference", ObjRef(d.store.getPtrById("c")));
       },
       true, "a b c"},
      {"insertChild at the end",
       [](Transaction& t, Loaded& d) {
         // The local pointer ends with this lambda, so the transaction has to keep the box alive
         // for the apply that follows the unapply.
         auto box = makeBox("n");
         return t.appendObj(*box) && t.insertChild(d.get("p"), *box);
       },
       true, "a b c n"},
      {"insertChild at a position",
       [](Transaction& t, Loaded& d) {
         auto box = makeBox("n");
         return t.appendObj(*box) && t.insertChild(d.get("p"), *box, 1);
       },
       true, "a n b c"},
      {"insertChild of a child already there",
       [](Transaction& t, Loaded& d) { return t.insertChild(d.get("p"), d.get("b"), 0); }, false, "a b c"},
      {"removeChild", [](Transaction& t, Loaded& d) { return t.removeChild(d.get("p"), d.get("b")); }, true,
       "a c"},
      {"removeChild of a stranger",
       [](Transaction& t, Loaded& d) { return t.removeChild(d.get("p"), *makeBox("x")); }, false, "a b c"},
      {"reorderChild to the front",
       [](Transaction& t, Loaded& d) { return t.reorderChild(d.get("p"), d.get("c"), 0); }, true, "c a b"},
      {"reorderChild to its own place",
       [](Transaction& t, Loaded& d) { return t.reorderChild(d.get("p"), d.get("b"), 1); }, true, "a b c"},
      {"deleteObj", [](Transaction& t, Loaded& d) { return t.deleteObj(d.get("c")); }, true, "a b c"},
      {"appendObj of an indexed id", [](Transaction& t, Loaded& d) { return t.appendObj(d.get("a")); }, false,
       "a b c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded doc;
    const std::string before = saved(doc.store);
    // Compared along with the saved text because creating or deleting an object changes the index
    // without having to change the text.
    const std::size_t indexed = doc.store.indexSize();
    Transaction transaction(doc.store);
    EXPECT_EQ(c.run(transaction, doc), c.records);
    EXPECT_EQ(transaction.empty(), !c.records);
    EXPECT_EQ(childIds(doc.get("p")), c.pageChildren);
    const std::string after = saved(doc.store);
    const std::size_t indexedAfter = doc.store.indexSize();
    if (!c.records) {
      EXPECT_EQ(after, before);
      // With nothing recorded there is no second state to move to, so the round trip is skipped.
      continue;
    }
    transaction.unapply();
    EXPECT_EQ(saved(doc.store), before);
    EXPECT_EQ(doc.store.indexSize(), indexed);
    transaction.apply();
    EXPECT_EQ(saved(doc.store), after);
    EXPECT_EQ(doc.store.indexSize(), indexedAfter);
  }
}

TEST(Transaction, RepeatedAssignmentsKeepOneMutationWithTheFirstOldValue) {
  Loaded doc;
  Obj& a = doc.get("a");
  Transaction transaction(doc.store);
  // The first assignment records the change from 1 to 5, and the next two replace only the new
  // value, leaving one mutation from 1 to 7.
  for (int left : {5, 6, 7}) EXPECT_TRUE(transaction.assign(a, "left", left));
  EXPECT_TRUE(transaction.assign(a, "top", 9));
  // left is 7 already, so the call reports no change and touches nothing.
  EXPECT_FALSE(transaction.assign(a, "left", 7));
  ASSERT_EQ(transaction.mutations().size(), 2u);
  // The order is that of the first assignment to each field, not of the latest.
  EXPECT_EQ(writeJson(transaction.toJSON()),
            R"([{"op":"assign","objId":"a","field":"left","newValue":7,"oldValue":1},)"
            R"({"op":"assign","objId":"a","field":"top","newValue":9,"oldValue":0}])");
  transaction.unapply();
  EXPECT_EQ(a.getField("left")->asNumber(), 1);
  EXPECT_EQ(a.getField("top")->asNumber(), 0);
  // Unapplied, the description still names the new and the old values.
  EXPECT_EQ(writeJson(transaction.mutations()[0].toJSON()),
            R"({"op":"assign","objId":"a","field":"left","newValue":7,"oldValue":1})");
  transaction.apply();
  EXPECT_EQ(a.getField("left")->asNumber(), 7);
}

// An assignment merged away (an action's compaction) or rolled back no longer stands for its field:
// the next assignment records a mutation of its own; one still held keeps absorbing repeats.
TEST(Transaction, AssignmentsDroppedOrRolledBackAreRecordedAgain) {
  Loaded doc;
  Obj& a = doc.get("a");
  Obj& b = doc.get("b");
  Transaction transaction(doc.store);
  EXPECT_TRUE(transaction.assign(a, "left", 5));
  EXPECT_TRUE(transaction.assign(b, "left", 6));
  // Drops the record of a by its index but leaves its value at 5. The record of b moves from index
  // 1 to 0 and must still be found there by the next assignment to b.
  transaction.dropMutations({0});
  EXPECT_TRUE(transaction.assign(a, "left", 8));
  EXPECT_TRUE(transaction.assign(b, "left", 7));
  // b kept its mutation and old value 2, while a got a new one whose old value is the 5 it had at
  // that moment, not the 1 it was loaded with.
  EXPECT_EQ(writeJson(transaction.toJSON()),
            R"([{"op":"assign","objId":"b","field":"left","newValue":7,"oldValue":2},)"
            R"({"op":"assign","objId":"a","field":"left","newValue":8,"oldValue":5}])");
  // Reverses the held mutations and empties the transaction: a goes from 8 to 5, and the
  // assignments after it start a record of their own from 5.
  transaction.rollback();
  EXPECT_EQ(a.getField("left")->asNumber(), 5);
  EXPECT_TRUE(transaction.assign(a, "left", 9));
  EXPECT_TRUE(transaction.assign(a, "left", 10));
  EXPECT_EQ(writeJson(transaction.toJSON()),
            R"([{"op":"assign","objId":"a","field":"left","newValue":10,"oldValue":5}])");
}

TEST(Transaction, DescribesStructuralMutations) {
  Loaded doc;
  Transaction transaction(doc.store);
  auto box = makeBox("n", 4);
  transaction.appendObj(*box);
  // The page holds a b c, so adding at the end records position 3. Moving n to 0 gives n a b c,
  // which is why the removal of a records position 1.
  transaction.insertChild(doc.get("p"), *box);
  transaction.reorderChild(doc.get("p"), *box, 0);
  transaction.removeChild(doc.get("p"), doc.get("a"));
  transaction.deleteObj(doc.get("a"));
  // Still the box, although other mutations were recorded after its creation.
  EXPECT_EQ(transaction.recentlyAppendedObj(), box.get());
  // Objects are described as they are when described (n is on the page by then).
  EXPECT_EQ(
      writeJson(transaction.toJSON()),
      R"([{"op":"create","obj":{"id":"n","type":"Box","parent":"p","left":4}},)"
      R"({"op":"insert-child","parentId":"p","obj":{"id":"n","type":"Box","parent":"p","left":4},"position":3},)"
      R"({"op":"reorder-child","parentId":"p","obj":{"id":"n","type":"Box","parent":"p","left":4},"oldPosition":3,"newPosition":0},)"
      R"({"op":"remove-child","parentId":"p","obj":{"id":"a","type":"Box","parent":null,"left":1},"position":1},)"
      R"({"op":"delete","obj":{"id":"a","type":"Box","parent":null,"left":1}}])");
}

TEST(Transaction, AssignRefComparesByIdentityAndRefusesValueFields) {
  Loaded doc;
  Obj& a = doc.get("a");
  ObjRef toB(doc.store.getPtrById("b"));
  Transaction transaction(doc.store);
  EXPECT_TRUE(transaction.assignRef(a, "reference", toB));
  // The same target again is no change, so nothing is recorded.
  EXPECT_FALSE(transaction.assignRef(a, "reference", toB));
  EXPECT_EQ(a.refField(boxFields().id("reference")).get(), &doc.get("b"));
  // left holds a number, so a reference is refused. The earlier mutation is unharmed, and the
  // unapply below still returns the field to null.
  EXPECT_THROW(transaction.assignRef(a, "left", toB), std::invalid_argument);
  transaction.unapply();
  EXPECT_TRUE(a.refField(boxFields().id("reference")).isNull());
}

TEST(Mutation, ChildPositionsAreCheckedBeforeAnythingChanges) {
  Loaded doc;
  ObjPtr page = doc.store.getPtrById("p");
  ObjPtr a = doc.store.getPtrById("a"), b = doc.store.getPtrById("b");
  const std::string before = saved(doc.store);
  struct Case {
    const char* name;
    Mutation mutation;
  };
  // The page is a b c, so an insertion may go to 0 through 3 and 4 is out of range. reorderChild
  // takes the new position before the old one: moving a to 2 from 1 fails because b is at 1.
  Case cases[] = {
      {"insert beyond the end", Mutation::insertChild(page, makeBox("n"), 4)},
      {"remove where another child is", Mutation::removeChild(page, a, 1)},
      {"remove beyond the end", Mutation::removeChild(page, b, 3)},
      {"reorder from the wrong place", Mutation::reorderChild(page, a, 2, 1)},
      {"reorder beyond the end", Mutation::reorderChild(page, a, 3, 0)},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_ANY_THROW(c.mutation.apply(doc.store));
    // A refused mutation must not count as applied, and the page must be untouched, since the next
    // case uses the same one.
    EXPECT_FALSE(c.mutation.applied());
    EXPECT_EQ(saved(doc.store), before);
  }
  // Undoing a removal whose place was taken meanwhile: refused, nothing changes.
  Mutation removal = Mutation::removeChild(page, b, 1);
  // Leaves a c on the page, so the reorder below takes a from 0 to 1.
  removal.apply(doc.store);
  Mutation reorder = Mutation::reorderChild(page, a, 1, 0);
  reorder.apply(doc.store);  // page: c a
  EXPECT_EQ(childIds(*page), "c a");
  Mutation insert = Mutation::insertChild(page, b, 0);
  insert.apply(doc.store);                                     // b c a
  EXPECT_THROW(reorder.unapply(doc.store), std::logic_error);  // a is at 2 now, not 1
  EXPECT_EQ(childIds(*page), "b c a");
  // An applied mutation has to be unapplied before it can be applied again; otherwise b would be
  // inserted twice.
  EXPECT_THROW(insert.apply(doc.store), std::logic_error);  // applied twice
}

TEST(Transaction, UnapplyIsAllOrNothingWhenAMutationFails) {
  Loaded doc;
  ObjPtr page = doc.store.getPtrById("p");
  const std::string original = saved(doc.store);
  Transaction transaction(doc.store);
  transaction.reorderChild(*page, doc.get("a"), 2);  // b c a
  transaction.assign(doc.get("a"), "left", 50);
  const std::string applied = saved(doc.store);
  // a is moved behind this transaction's back: its reorder cannot be undone, and the assignment
  // it had already undone is redone, so the transaction stays whole.
  Transaction other(doc.store);
  // Moves a from 2 to 0, so the page reads a b c. The unapply first sets left back to 1, then
  // finds a away from 2 and throws, which is why left must return to 50.
  other.reorderChild(*page, doc.get("a"), 0);
  EXPECT_THROW(transaction.unapply(), std::logic_error);
  EXPECT_EQ(doc.get("a").getField("left")->asNumber(), 50);
  // Puts a back at 2, where the first transaction expects it, so its unapply now succeeds.
  other.unapply();
  EXPECT_EQ(saved(doc.store), applied);
  transaction.unapply();
  EXPECT_EQ(saved(doc.store), original);
}

TEST(Transaction, ReportsEveryTouchedObjectToTheStore) {
  Loaded doc;
  const std::uint64_t count = doc.store.changeCount();
  const std::uint64_t version = doc.get("a").version();
  Transaction transaction(doc.store);
  transaction.assign(doc.get("a"), "left", 8);
  transaction.reorderChild(doc.get("p"), doc.get("c"), 0);
  auto box = makeBox("n");
  transaction.appendObj(*box);
  // A reorder reports the page and then the moved child. Creating n initializes it before
  // reporting it.
  EXPECT_EQ(doc.log.joined(), "update:a update:p update:c init:n update:n");
  EXPECT_GT(doc.store.changeCount(), count);
  EXPECT_GT(doc.get("a").version(), version);
  std::vector<std::string> dirty;
  // Objects come out once each, in the order they were first touched. Taking them clears their
  // dirty flags, so a second call gives an empty list.
  for (const ObjPtr& obj : doc.store.takeDirtyObjects()) dirty.push_back(obj->id());
  EXPECT_EQ(dirty, (std::vector<std::string>{"a", "p", "c", "n"}));
  EXPECT_FALSE(doc.get("a").dirty());
  EXPECT_TRUE(doc.store.takeDirtyObjects().empty());
  doc.log.calls.clear();
  transaction.unapply();
  // The mutations are undone from last to first, but within the reorder the page is still reported
  // before the child.
  EXPECT_EQ(doc.log.joined(), "final:n update:n update:p update:c update:a");
}

}  // namespace
}  // namespace velmo
