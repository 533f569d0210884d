#pragma once
// One document in memory: its root, an index from id to object over the whole tree, and the
// registry that makes objects from records. Every mutation (model/store/mutation.h) reports the
// objects it touched here; the owner hears of objects entering, changing and leaving through
// three optional hooks, and can collect the objects changed since it last looked.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/event_emitter.h"
#include "core/json.h"
#include "model/object/obj.h"
#include "model/object/type_registry.h"

namespace velmo {

class EditHistory;

struct ObjectStoreHooks {
  std::function<void(Obj&)> objInitializer;  // an object entered the index
  std::function<void(Obj&)> objFinalizer;    // an object left the index
  std::function<void(Obj&)> objUpdater;      // a mutation changed the object
};

// The load pipeline's document-form steps (migration of older forms, repair of the object tree).
// Absent steps are skipped.
struct DocumentLoadSteps {
  std::function<void(Json& record)> migrate;
  std::function<void(Obj& root)> repair;
};

class ObjectStore {
 public:
  explicit ObjectStore(const TypeRegistry& instantiator = typeRegistry(), ObjectStoreHooks hooks = {},
                       DocumentLoadSteps loadSteps = {});
  ~ObjectStore();
  ObjectStore(const ObjectStore&) = delete;
  ObjectStore& operator=(const ObjectStore&) = delete;

  const TypeRegistry& instantiator() const { return *instantiator_; }
  // A history on this store (an editor may keep its own on the same store).
  EditHistory& history() { return *history_; }

  Obj* root() const { return root_.get(); }
  const ObjPtr& rootPtr() const { return root_; }
  std::size_t indexSize() const { return index_.size(); }

  // Empties the index and drops the root; no hook runs.
  void clear();
  // Indexes every object of obj's subtree in traverse order, running the initializer on each.
  void addToIndex(const ObjPtr& obj);
  // Takes every object of obj's subtree out of the index, running the finalizer on each.
  void removeFromIndex(const ObjPtr& obj);
  // Reports a change to obj: counts it, queues obj as dirty, runs the updater. Hooks are
  // isolated: a hook that throws is logged and the edit goes on.
  void update(Obj& obj);

  Obj* getById(std::string_view id) const;
  ObjPtr getPtrById(std::string_view id) const;
  // Whether obj is in the root's tree and indexed under its id.
  bool has(const Obj& obj) const;

  // The root's recursive record, or null without a root.
  Json toJSON() const;
  // Loads a document record: migrate, make the tree, repair, then index it and run the
  // initializer on every object. The new tree is made, checked and indexed aside and swapped in
  // last: a record that fails (an unknown type anywhere, no "type" at the root, a root that is
  // not a "Doc") throws and leaves the store as it was. A Doc without children gets one empty
  // page. Loading replaces the document, so histories on this store are cleared.
  void fromJSON(Json record);
  // Sets the root and indexes its tree (objects indexed before stay indexed); histories are
  // cleared.
  void setRoot(ObjPtr root);

  // Counts every reported change and every document replacement.
  std::uint64_t changeCount() const { return changeCount_; }
  // The objects reported changed since the last call, each once, in order of first change; their
  // dirty marks are cleared.
  std::vector<ObjPtr> takeDirtyObjects();

  // Emitted after the document was replaced or cleared (fromJSON, setRoot, clear).
  EventEmitter<ObjectStore> onReset;

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>()(key); }
  };
  using Index = std::unordered_map<std::string, ObjPtr, KeyHash, std::equal_to<>>;

  void runHook(const std::function<void(Obj&)>& hook, Obj& obj);
  void replaced();

  const TypeRegistry* instantiator_;
  ObjectStoreHooks hooks_;
  DocumentLoadSteps loadSteps_;
  Index index_;
  ObjPtr root_;
  std::uint64_t changeCount_ = 0;
  std::vector<ObjPtr> dirty_;
  std::unique_ptr<EditHistory> history_;
};

}  // namespace velmo
