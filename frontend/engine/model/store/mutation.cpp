/*
 * Builds the kinds of document change and runs each one forwards or backwards against an
 * ObjectStore. The factories only fill in fields; the document stays as it is until apply, which
 * tests applied_ and hands over to run. run chooses the direction and works through the store's
 * index, swapValue, insert, removeAt or move, and the objects touched are reported with
 * store.update. The flag flips only after run returns, so a step that throws leaves the mutation
 * marked as it was before.
 */
#include "model/store/mutation.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "model/constants/constants.h"
#include "model/store/object_store.h"
#include "model/store/ref_from_json.h"

namespace velmo {
namespace {

// Gives the object's id or the stored id text, and null for any other reference: the forms that
// refFromJson reads back.
Json refToJson(const ObjRef& ref) {
  if (ref.isObject()) return Json(ref.get()->id());
  if (ref.isId()) return Json(ref.idText());
  return Json();
}

[[noreturn]] void outOfStep(std::size_t position) {
  throw std::logic_error("Child at position " + std::to_string(position) +
                         " is not the object expected there");
}

}  // namespace

// A value that is not a string, such as a number, gives a default ObjRef rather than an error.
ObjRef refFromJson(const Json& value) { return value.isString() ? ObjRef::toId(value.asString()) : ObjRef(); }

std::string_view mutationKindName(MutationType type) {
  switch (type) {
    case MutationType::Create:
      return MutationKind::CREATE;
    case MutationType::Delete:
      return MutationKind::DELETE;
    case MutationType::Assign:
      return MutationKind::ASSIGN;
    case MutationType::AssignRef:
      return MutationKind::ASSIGN_REF;
    case MutationType::InsertChild:
      return MutationKind::INSERT_CHILD;
    case MutationType::RemoveChild:
      return MutationKind::REMOVE_CHILD;
    case MutationType::ReorderChild:
      return MutationKind::REORDER_CHILD;
  }
  // The switch names every enumerator, so only a value cast from outside them gets here, and its
  // name is empty.
  return {};
}

Mutation Mutation::create(ObjPtr obj) { return Mutation(MutationType::Create, std::move(obj)); }

Mutation Mutation::remove(ObjPtr obj) { return Mutation(MutationType::Delete, std::move(obj)); }

Mutation Mutation::assign(ObjPtr obj, FieldId field, Json newValue) {
  Mutation mutation(MutationType::Assign, std::move(obj));
  mutation.field_ = field;
  // The field's kind, not the mutation type, decides whether ref_ or value_ holds the value.
  // swapValue and toJSON choose by the same test, so all three must agree.
  if (mutation.obj_->fieldTable().spec(field).kind == FieldKind::Ref) {
    mutation.ref_ = refFromJson(newValue);
  } else {
    mutation.value_ = std::move(newValue);
  }
  return mutation;
}

Mutation Mutation::assignRef(ObjPtr obj, FieldId field, ObjRef newValue) {
  // The check and its message read obj, so they have to come before obj is moved into the
  // mutation.
  if (obj->fieldTable().spec(field).kind != FieldKind::Ref) {
    throw std::invalid_argument("Field \"" + obj->fieldTable().spec(field).key +
                                "\" does not hold a reference");
  }
  Mutation mutation(MutationType::AssignRef, std::move(obj));
  mutation.field_ = field;
  mutation.ref_ = std::move(newValue);
  return mutation;
}

Mutation Mutation::insertChild(ObjPtr parent, ObjPtr obj, std::size_t position) {
  Mutation mutation(MutationType::InsertChild, std::move(obj));
  mutation.parent_ = std::move(parent);
  mutation.position_ = position;
  return mutation;
}

Mutation Mutation::removeChild(ObjPtr parent, ObjPtr obj, std::size_t position) {
  Mutation mutation(MutationType::RemoveChild, std::move(obj));
  mutation.parent_ = std::move(parent);
  mutation.position_ = position;
  return mutation;
}

// The new position comes before the old one. Both are std::size_t, so a call with the two swapped
// still compiles.
Mutation Mutation::reorderChild(ObjPtr parent, ObjPtr obj, std::size_t newPosition, std::size_t oldPosition) {
  Mutation mutation(MutationType::ReorderChild, std::move(obj));
  mutation.parent_ = std::move(parent);
  mutation.position_ = newPosition;
  mutation.oldPosition_ = oldPosition;
  return mutation;
}

// An exchange undoes itself when repeated, so one method serves both directions. With 5 in the
// field and 8 in value_, applying leaves 8 in the field and 5 in value_; unapplying swaps them
// back.
void Mutation::swapValue() {
  if (obj_->fieldTable().spec(field_).kind == FieldKind::Ref) {
    obj_->exchangeRefField(field_, ref_);
  } else {
    obj_->exchangeField(field_, value_);
  }
}

// Puts obj at position among parent's children, parent as its parent.
void Mutation::insert(ObjectStore& store, std::size_t position) {
  // A position equal to the number of children is allowed and appends: with three children, 3 is
  // accepted and 4 throws.
  if (position > parent_->children().size()) {
    throw std::out_of_range("Child position " + std::to_string(position) + " is out of range");
  }
  // The child list and the parent link have to change together: ObjectStore::has follows the links
  // upwards and wants each confirmed by the parent's list.
  parent_->insertChildAt(position, obj_);
  obj_->setParent(ObjRef(parent_));
  store.update(*parent_);
  store.update(*obj_);
}

// Takes obj out of position among parent's children; it then has no parent.
void Mutation::removeAt(ObjectStore& store, std::size_t position) {
  const auto& children = parent_->children();
  // Testing for the object itself, and not only the range, catches a list that no longer matches
  // the mutation; going on would remove a different child.
  if (position >= children.size() || children[position] != obj_) outOfStep(position);
  parent_->removeChildAt(position);
  obj_->setParent(ObjRef());
  store.update(*parent_);
  store.update(*obj_);
}

// Moves obj from position `from` among parent's children to `to`.
void Mutation::move(ObjectStore& store, std::size_t from, std::size_t to) {
  const auto& children = parent_->children();
  if (from >= children.size() || children[from] != obj_) outOfStep(from);
  // Stricter than insert, because a move does not lengthen the list: with three children the last
  // valid target is 2.
  if (to >= children.size()) {
    throw std::out_of_range("Child position " + std::to_string(to) + " is out of range");
  }
  parent_->moveChild(from, to);
  store.update(*parent_);
  store.update(*obj_);
}

// Applying and unapplying are one step run either way: what one adds the other takes away.
void Mutation::run(ObjectStore& store, bool forward) {
  switch (type_) {
    case MutationType::Create:
    case MutationType::Delete:
      // True means the object is to be indexed. Applying a Create compares true with true, and
      // unapplying a Delete compares false with false, so both add; the other two cases remove.
      if (forward == (type_ == MutationType::Create)) {
        store.addToIndex(obj_);
      } else {
        store.removeFromIndex(obj_);
      }
      store.update(*obj_);
      break;
    case MutationType::Assign:
    case MutationType::AssignRef:
      swapValue();
      store.update(*obj_);
      break;
    case MutationType::InsertChild:
    case MutationType::RemoveChild:
      if (forward == (type_ == MutationType::InsertChild)) {
        insert(store, position_);
      } else {
        removeAt(store, position_);
      }
      break;
    case MutationType::ReorderChild:
      if (forward) {
        // With oldPosition_ 0 and position_ 2, applying moves the object from 0 to 2 and
        // unapplying from 2 to 0. Each way, move first confirms that the object is at its starting
        // place.
        move(store, oldPosition_, position_);
      } else {
        move(store, position_, oldPosition_);
      }
      break;
  }
}

void Mutation::apply(ObjectStore& store) {
  if (applied_) throw std::logic_error("Mutation is already applied");
  run(store, true);
  applied_ = true;
}

void Mutation::unapply(ObjectStore& store) {
  if (!applied_) throw std::logic_error("Mutation is not applied");
  run(store, false);
  applied_ = false;
}

Json Mutation::toJSON() const {
  JsonObject record;
  record.set("op", std::string(kind()));
  switch (type_) {
    case MutationType::Create:
    case MutationType::Delete:
      // Recursive because indexing and unindexing act on the whole subtree, so the description
      // covers all the objects that come or go.
      record.set("obj", obj_->toJSON({.recursive = true}));
      break;
    case MutationType::Assign:
    case MutationType::AssignRef: {
      const bool isRef = obj_->fieldTable().spec(field_).kind == FieldKind::Ref;
      // Which side is new depends on applied_. For a change from 5 to 8, inObject is 8 and aside
      // is 5 once applied; before that, inObject is 5 and aside is 8.
      Json inObject = obj_->fieldValue(field_);
      Json aside = isRef ? refToJson(ref_) : value_;
      record.set("objId", obj_->id());
      record.set("field", obj_->fieldTable().spec(field_).key);
      record.set("newValue", applied_ ? std::move(inObject) : aside);
      record.set("oldValue", applied_ ? std::move(aside) : obj_->fieldValue(field_));
      break;
    }
    case MutationType::InsertChild:
    case MutationType::RemoveChild:
      record.set("parentId", parent_->id());
      record.set("obj", obj_->toJSON());
      record.set("position", static_cast<double>(position_));
      break;
    case MutationType::ReorderChild:
      record.set("parentId", parent_->id());
      record.set("obj", obj_->toJSON());
      record.set("oldPosition", static_cast<double>(oldPosition_));
      record.set("newPosition", static_cast<double>(position_));
      break;
  }
  return Json(std::move(record));
}

}  // namespace velmo
