#include "model/store/object_store.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "core/log_failure.h"
#include "model/store/edit_history.h"

namespace velmo {

ObjectStore::ObjectStore(const TypeRegistry& instantiator, ObjectStoreHooks hooks,
                         DocumentLoadSteps loadSteps)
    : instantiator_(&instantiator),
      hooks_(std::move(hooks)),
      loadSteps_(std::move(loadSteps)),
      history_(std::make_unique<EditHistory>(*this)) {}

ObjectStore::~ObjectStore() = default;

void ObjectStore::runHook(const std::function<void(Obj&)>& hook, Obj& obj) {
  if (!hook) return;
  try {
    hook(obj);
  } catch (...) {
    logFailure("Error in object store hook", std::current_exception());
  }
}

void ObjectStore::replaced() {
  ++changeCount_;
  for (const ObjPtr& obj : dirty_) obj->clearDirty();
  dirty_.clear();
  onReset.emit(*this);
}

void ObjectStore::clear() {
  index_.clear();
  root_.reset();
  replaced();
}

void ObjectStore::addToIndex(const ObjPtr& obj) {
  if (!obj) return;
  obj->traverse([this](Obj& each, Obj*) {
    index_[each.id()] = each.shared_from_this();
    runHook(hooks_.objInitializer, each);
  });
}

void ObjectStore::removeFromIndex(const ObjPtr& obj) {
  if (!obj) return;
  obj->traverse([this](Obj& each, Obj*) {
    const auto found = index_.find(each.id());
    // Another object may hold the id now (ids are not checked for uniqueness on load).
    if (found != index_.end() && found->second.get() == &each) index_.erase(found);
    runHook(hooks_.objFinalizer, each);
  });
}

void ObjectStore::update(Obj& obj) {
  ++changeCount_;
  if (obj.markDirty()) dirty_.push_back(obj.shared_from_this());
  runHook(hooks_.objUpdater, obj);
}

std::vector<ObjPtr> ObjectStore::takeDirtyObjects() {
  std::vector<ObjPtr> taken = std::exchange(dirty_, {});
  for (const ObjPtr& obj : taken) obj->clearDirty();
  return taken;
}

Obj* ObjectStore::getById(std::string_view id) const {
  const auto found = index_.find(id);
  return found == index_.end() ? nullptr : found->second.get();
}

ObjPtr ObjectStore::getPtrById(std::string_view id) const {
  const auto found = index_.find(id);
  return found == index_.end() ? nullptr : found->second;
}

bool ObjectStore::has(const Obj& obj) const {
  if (!root_ || getById(obj.id()) != &obj) return false;
  // Up the parent links to the root, each link confirmed by the parent's children (childIndex
  // finds a child that has not moved at once). A damaged chain that loops is caught by a second
  // walker going up at half the speed: inside a loop the faster one comes round onto it.
  const Obj* current = &obj;
  const Obj* slower = &obj;
  bool stepSlower = false;
  while (current != root_.get()) {
    const Obj* parent = current->parentObject();
    if (!parent || parent->childIndex(*current) < 0) return false;
    current = parent;
    if (stepSlower) slower = slower->parentObject();
    stepSlower = !stepSlower;
    if (current == slower) return false;
  }
  return true;
}

Json ObjectStore::toJSON() const { return root_ ? root_->toJSON({.recursive = true}) : Json(); }

void ObjectStore::fromJSON(Json record) {
  if (loadSteps_.migrate) loadSteps_.migrate(record);
  ObjPtr root = instantiator_->createFromJson(std::move(record));
  if (!root) throw std::runtime_error("Cannot load document: the root record has no \"type\"");
  if (root->type() != "Doc") {
    throw std::runtime_error("Cannot load document: the root is a \"" + root->type() + "\", not a \"Doc\"");
  }
  if (loadSteps_.repair) loadSteps_.repair(*root);
  if (root->children().empty()) {
    ObjPtr page = instantiator_->createFromJson(
        Json(JsonObject{{"type", "Page"}, {"parent", root->id()}, {"name", "Page"}, {"enable", false}}));
    if (!page) throw std::runtime_error("Cannot load document: no page type");
    root->insertChildAt(0, page);
    page->setParent(ObjRef(root));
  }
  Index index;
  root->traverse([&index](Obj& each, Obj*) { index[each.id()] = each.shared_from_this(); });

  // Everything that can fail is done: swap the new document in, then tell the owner.
  index_ = std::move(index);
  root_ = std::move(root);
  replaced();
  root_->traverse([this](Obj& each, Obj*) { runHook(hooks_.objInitializer, each); });
}

void ObjectStore::setRoot(ObjPtr root) {
  root_ = std::move(root);
  replaced();
  addToIndex(root_);
}

}  // namespace velmo
