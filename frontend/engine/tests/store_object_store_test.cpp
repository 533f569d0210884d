/*
 * Checks how an ObjectStore loads a document, indexes its objects by id, calls its hooks and
 * decides whether an object belongs to the document. Being in the index and being in the tree are
 * separate: getById needs the first, while has also needs an unbroken chain of parents and
 * children up to the root. Edits go through the store's own history, and a few tests change links
 * directly to build trees that the edits would not produce. Hook calls and log lines are recorded
 * in local lists and compared in order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "core/json_parse.h"
#include "core/json_write.h"
#include "core/log.h"
#include "model/store/edit_history.h"
#include "model/store/object_store.h"
#include "store_test_support.h"

namespace velmo {
namespace {

using namespace store_test;

TEST(ObjectStore, LoadIndexesTheTreeAndInitializesInTraverseOrder) {
  HookLog log;
  ObjectStore store(registry(), log.hooks());
  store.fromJSON(parseJson(kThreeBoxes));
  // The parent comes before its children, and the children come from last to first.
  EXPECT_EQ(log.joined(), "init:doc init:p init:c init:b init:a");
  EXPECT_EQ(store.indexSize(), 5u);
  EXPECT_EQ(store.getById("b")->parentObject(), store.getById("p"));
  EXPECT_EQ(store.getById("zz"), nullptr);
  EXPECT_EQ(saved(store), kThreeBoxes);
  EXPECT_TRUE(store.has(*store.getById("b")));
  // has compares the object itself, so a box with a matching id that is not the stored one is
  // refused.
  EXPECT_FALSE(store.has(*makeBox("b")));  // same id, another object
}

TEST(ObjectStore, LoadRunsTheDocumentStepsAndGivesAPagelessDocAPage) {
  std::vector<std::string> steps;
  // The first step gets the raw record before objects are built from it, so the id changed there
  // is already "renamed" when the second step gets the root object.
  DocumentLoadSteps load{
      [&](Json& record) {
        steps.push_back("migrate");
        record.asObject().set("id", "renamed");
      },
      [&](Obj& root) { steps.push_back("repair:" + root.id()); },
  };
  ObjectStore store(registry(), {}, load);
  store.fromJSON(parseJson(R"({"id":"doc","type":"Doc"})"));
  EXPECT_EQ(steps, (std::vector<std::string>{"migrate", "repair:renamed"}));
  ASSERT_EQ(store.root()->children().size(), 1u);
  const Obj& page = *store.root()->children()[0];
  EXPECT_EQ(page.type(), "Page");
  EXPECT_EQ(page.parentObject(), store.root());
  EXPECT_EQ(store.getById(page.id()), &page);
  // The id of the added page is not known beforehand, so it is spliced into the expected text.
  // "enable" is written because false differs from the field's default of true.
  EXPECT_EQ(saved(store), R"({"id":"renamed","type":"Doc","parent":null,"children":[{"id":")" + page.id() +
                              R"(","type":"Page","parent":"renamed","name":"Page","enable":false}]})");
}

TEST(ObjectStore, AFailedLoadLeavesTheStoreAsItWas) {
  // The "Blob" case fails two levels below a valid root, so a load has to build the whole tree
  // before it replaces anything in the store.
  const struct {
    const char* record;
    const char* error;
  } cases[] = {
      {R"({"id":"x"})", "Cannot load document: the root record has no \"type\""},
      {R"({"type":""})", "Cannot load document: the root record has no \"type\""},
      {R"({"type":"Page","id":"x"})", "Cannot load document: the root is a \"Page\", not a \"Doc\""},
      {R"({"type":"Doc","children":[{"type":"Page","children":[{"type":"Blob"}]}]})",
       "No registered type \"Blob\" in factory"},
      {"null", "Cannot load document: the root record has no \"type\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    HookLog log;
    ObjectStore store(registry(), log.hooks());
    store.fromJSON(parseJson(kThreeBoxes));
    // Makes the state differ from the fixture and puts one action on the history, so that a reload
    // or a clearing would show.
    store.history().transact([&](Transaction& t) { t.assign(*store.getById("a"), "left", 9); });
    // Kept as a pointer because the root must be the same object afterwards, not an equal copy.
    const Obj* root = store.root();
    const std::string before = saved(store);
    const std::uint64_t changes = store.changeCount();
    // Drops the calls of the first load, so any entry left at the end comes from the failed one.
    log.calls.clear();
    try {
      store.fromJSON(parseJson(c.record));
      ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
    EXPECT_EQ(store.root(), root);
    EXPECT_EQ(saved(store), before);
    EXPECT_EQ(store.indexSize(), 5u);
    EXPECT_EQ(store.changeCount(), changes);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_TRUE(store.history().canUndo());  // the history belongs to the document still shown
  }
}

TEST(ObjectStore, IndexFollowsCreateAndDeleteWithHooks) {
  HookLog log;
  ObjectStore store(registry(), log.hooks());
  store.fromJSON(parseJson(kThreeBoxes));
  log.calls.clear();
  auto group = makeBox("g");
  auto inner = makeBox("g1");
  // The two directions of a link are set separately: insertChildAt only lists the child, and
  // setParent only names the parent. Both are needed for inner to count as part of the document
  // later.
  group->insertChildAt(0, inner);
  inner->setParent(ObjRef(group));
  EditHistory& history = store.history();
  history.transact([&](Transaction& t) {
    t.appendObj(*group);
    t.insertChild(*store.getById("p"), *group);
  });
  // appendObj initializes the group and its descendant, then reports the group; insertChild
  // reports the parent and then the child.
  EXPECT_EQ(log.joined(), "init:g init:g1 update:g update:p update:g");
  EXPECT_TRUE(store.has(*inner));
  log.calls.clear();
  history.transact([&](Transaction& t) {
    t.removeChild(*store.getById("p"), *group);
    t.deleteObj(*group);
  });
  // The removal reports parent and child, then the deletion finalizes g and g1 and reports g
  // alone.
  EXPECT_EQ(log.joined(), "update:p update:g final:g final:g1 update:g");
  EXPECT_EQ(store.getById("g1"), nullptr);
  EXPECT_FALSE(store.has(*group));
  history.undo();
  // Undo brings back the very same objects, so pointers held across a deletion are valid for the
  // restored tree.
  EXPECT_EQ(store.getById("g1"), inner.get());
  EXPECT_TRUE(store.has(*inner));
}

TEST(ObjectStore, HasIsFalseForAnObjectTakenOutOfTheTreeButNotDeleted) {
  ObjectStore store(registry());
  store.fromJSON(parseJson(kThreeBoxes));
  Obj& b = *store.getById("b");
  store.history().transact([&](Transaction& t) { t.removeChild(*store.getById("p"), b); });
  // removeChild unlinks the box but leaves it in the index, so it is still found by id although
  // has refuses it.
  EXPECT_EQ(store.getById("b"), &b);
  EXPECT_FALSE(store.has(b));
  store.clear();
  EXPECT_EQ(store.root(), nullptr);
  EXPECT_EQ(store.getById("a"), nullptr);
  EXPECT_TRUE(store.toJSON().isNull());
}

// Each step changes the tree (through the write path, or by hand as a damaged document would
// have it), then every named object must be in the document or not. Asking about each object
// after each step also checks that a child found at one position is still found after the
// children moved.
TEST(ObjectStore, HasFollowsChildrenThatMoveAndRefusesLinksTheTreeDoesNotConfirm) {
  // One store serves all the steps, and each step builds on the tree the one before left, so their
  // order cannot be changed.
  ObjectStore store(registry());
  store.fromJSON(parseJson(kThreeBoxes));
  Obj& page = *store.getById("p");
  // These pointers keep the boxes alive while the steps take them out of the tree.
  const ObjPtr a = store.getPtrById("a"), b = store.getPtrById("b"), c = store.getPtrById("c");
  const ObjPtr d = makeBox("d"), e = makeBox("e");
  const struct {
    const char* step;
    std::function<void()> change;
    const char* inside;  // ids of the objects that must be in the document, in this order
  } steps[] = {
      {"as loaded", [] {}, "a b c"},
      {"a box inserted before the others",
       [&] {
         // The page order over the edits is d a b c, then c d a b, then c d b once a is removed.
         // Each transact call is an action of its own, so the undo reverses just the removal and
         // gives c d a b.
         store.history().transact([&](Transaction& t) {
           t.appendObj(*d);
           t.insertChild(page, *d, 0);
         });
       },
       "a b c d"},
      {"the last box moved to the front",
       [&] { store.history().transact([&](Transaction& t) { t.reorderChild(page, *c, 0); }); }, "a b c d"},
      {"a middle box taken out",
       [&] { store.history().transact([&](Transaction& t) { t.removeChild(page, *a); }); }, "b c d"},
      {"undo puts it back", [&] { store.history().undo(); }, "a b c d"},
      // Damaged links: a parent that does not list the object, an object listed by a parent it
      // does not name, and links that loop (each confirmed by the other's children).
      {"a box naming the page without being listed",
       [&] {
         // e is put in the index first, so the missing entry in the page's children is what makes
         // has refuse it.
         store.addToIndex(e);
         e->setParent(ObjRef(store.getPtrById("p")));
       },
       "a b c d"},
      {"a box listed by another it does not name", [&] { b->insertChildAt(0, e); }, "a b c d"},
      {"the box then naming it", [&] { e->setParent(ObjRef(b)); }, "a b c d e"},
      {"two boxes each the other's parent and child",
       [&] {
         // d is still listed by the page but now names e as its parent, and e names d. Walking up
         // from either one never reaches the root, so has must stop by itself and answer false.
         d->insertChildAt(0, e);
         e->setParent(ObjRef(d));
         e->insertChildAt(0, d);
         d->setParent(ObjRef(e));
       },
       "a b c"},
      {"a box its own parent and child",
       [&] {
         // With these entries gone, d and e still name each other but neither lists the other, so
         // both stay outside while c becomes a loop of one.
         e->removeChildAt(0);
         d->removeChildAt(0);
         c->insertChildAt(0, c);
         c->setParent(ObjRef(c));
       },
       "a b"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    step.change();
    std::string inside;
    for (const ObjPtr& object : {a, b, c, d, e}) {
      if (store.has(*object)) inside += (inside.empty() ? "" : " ") + object->id();
    }
    EXPECT_EQ(inside, step.inside);
  }
  c->removeChildAt(0);  // the loops own their objects
  b->removeChildAt(0);
}

TEST(ObjectStore, SetRootKeepsEarlierObjectsIndexed) {
  ObjectStore store(registry());
  store.fromJSON(parseJson(kThreeBoxes));
  // The ids differ from those of the first document, so both sets can be in the index together.
  // Afterwards a is still found by id although it is not under the new root.
  ObjPtr second = registry().createFromJson(
      parseJson(R"({"id":"doc2","type":"Doc","children":[{"id":"q","type":"Page"}]})"));
  store.setRoot(second);
  EXPECT_EQ(store.root(), second.get());
  EXPECT_NE(store.getById("a"), nullptr);
  EXPECT_NE(store.getById("q"), nullptr);
}

TEST(ObjectStore, AThrowingHookIsLoggedAndTheEditCompletes) {
  std::vector<std::string> logged;
  LogSink previous = setLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
  // The hooks are given in the order init, final, update. The first two are null and are skipped,
  // so the load logs nothing and the one assignment below gives exactly one error.
  ObjectStore store(registry(), {nullptr, nullptr, [](Obj&) { throw std::runtime_error("render failed"); }});
  store.fromJSON(parseJson(kThreeBoxes));
  store.history().transact([&](Transaction& t) { t.assign(*store.getById("a"), "left", 4); });
  EXPECT_EQ(store.getById("a")->getField("left")->asNumber(), 4);
  EXPECT_TRUE(store.history().canUndo());
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0], "Error in object store hook: render failed");
  setLogSink(std::move(previous));
}

}  // namespace
}  // namespace velmo
