/*
 * Collects the mutations of one edit, applying each to the store as it is recorded. Editing
 * methods such as insertChild look at the present state, return false when there is nothing to do,
 * and otherwise go through record. assigned_ counts the listed assignments by object and field, so
 * a repeated assignment can change the object directly without a new mutation. The finished list
 * can then be run backwards and forwards with unapply and apply, while rollback reverts and
 * empties it.
 */
#include "model/store/transaction.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/log_failure.h"
#include "core/json_write.h"
#include "model/store/object_store.h"
#include "model/store/ref_from_json.h"

namespace velmo {
namespace {

// Reverting after a failure must not replace the failure being raised.
template <class Step>
void revertQuietly(Step step) noexcept {
  try {
    step();
  } catch (...) {
    // The failure that led to the revert is still being handled further out; current_exception
    // gives the innermost one, which is the revert's own.
    logFailure("Error reverting an edit", std::current_exception());
  }
}

}  // namespace

// Keeps the mutation as it comes, without applying it as record does. apply throws if it meets one
// that is already applied.
void Transaction::push(Mutation mutation) {
  countAssignment(mutation, 1);
  mutations_.push_back(std::move(mutation));
}

void Transaction::apply() {
  for (std::size_t i = 0; i < mutations_.size(); ++i) {
    try {
      mutations_[i].apply(*store_);
    } catch (...) {
      // Mutation i is left out: its apply threw, so it is not marked applied and unapply would
      // throw too.
      for (std::size_t j = i; j-- > 0;) revertQuietly([&] { mutations_[j].unapply(*store_); });
      throw;
    }
  }
}

void Transaction::unapply() {
  for (std::size_t i = mutations_.size(); i-- > 0;) {
    try {
      mutations_[i].unapply(*store_);
    } catch (...) {
      // Those after i are already unapplied and go back in forward order: with four mutations and
      // a failure at 1, 2 and then 3 are applied again.
      for (std::size_t j = i + 1; j < mutations_.size(); ++j)
        revertQuietly([&] { mutations_[j].apply(*store_); });
      throw;
    }
  }
}

void Transaction::rollback() noexcept {
  for (std::size_t i = mutations_.size(); i-- > 0;) {
    if (mutations_[i].applied()) revertQuietly([&] { mutations_[i].unapply(*store_); });
  }
  mutations_.clear();
  // The counts must go with the list: a leftover entry would make assign skip recording a field
  // whose old value is no longer kept.
  assigned_.clear();
  recentlyAppended_.reset();
}

bool Transaction::record(Mutation mutation) {
  mutation.apply(*store_);  // checks before it changes anything: a refused mutation is not kept
  countAssignment(mutation, 1);
  mutations_.push_back(std::move(mutation));
  return true;
}

// Counts, rather than a plain set, because push can add a second assignment of the same field.
// Dropping one of two takes the count from 2 to 1 and the field still counts as assigned.
void Transaction::countAssignment(const Mutation& mutation, int change) {
  if (!mutation.isAssignment()) return;
  const AssignedField key{&mutation.obj(), mutation.field()};
  if (change > 0) {
    ++assigned_[key];
  } else if (auto it = assigned_.find(key); it != assigned_.end() && --it->second == 0) {
    assigned_.erase(it);
  }
}

bool Transaction::appendObj(Obj& obj) {
  if (store_->getById(obj.id())) return false;
  ObjPtr shared = obj.shared_from_this();
  record(Mutation::create(shared));
  // Set after record, so a create that throws leaves the previous object in place.
  recentlyAppended_ = std::move(shared);
  return true;
}

bool Transaction::deleteObj(Obj& obj) {
  if (!store_->getById(obj.id())) return false;
  return record(Mutation::remove(obj.shared_from_this()));
}

bool Transaction::hasAssignment(const Obj& obj, FieldId field) const {
  return assigned_.contains(AssignedField{&obj, field});
}

bool Transaction::assign(Obj& obj, std::string_view field, Json value) {
  const FieldSpec* spec = obj.fieldTable().find(field);
  if (!spec) return false;
  if (spec->kind == FieldKind::Ref) {
    if (sameJsonText(obj.fieldValue(spec->id), value)) return false;
    if (hasAssignment(obj, spec->id)) {
      ObjRef replaced = refFromJson(value);
      obj.exchangeRefField(spec->id, replaced);
      // No mutation runs on this path, so the change has to be reported to the store here.
      store_->update(obj);
      return true;
    }
  } else {
    if (sameJsonText(obj.field(spec->id), value)) return false;
    if (hasAssignment(obj, spec->id)) {
      // The recorded mutation keeps the value from before the first assignment.
      obj.exchangeField(spec->id, value);
      store_->update(obj);
      return true;
    }
  }
  return record(Mutation::assign(obj.shared_from_this(), spec->id, std::move(value)));
}

bool Transaction::assignRef(Obj& obj, std::string_view field, ObjRef value) {
  const FieldSpec* spec = obj.fieldTable().find(field);
  if (!spec || spec->kind != FieldKind::Ref) {
    throw std::invalid_argument("Field \"" + std::string(field) + "\" of " + obj.type() +
                                " does not hold a reference");
  }
  if (obj.refField(spec->id) == value) return false;
  if (hasAssignment(obj, spec->id)) {
    obj.exchangeRefField(spec->id, value);
    store_->update(obj);
    return true;
  }
  return record(Mutation::assignRef(obj.shared_from_this(), spec->id, std::move(value)));
}

bool Transaction::insertChild(Obj& parent, Obj& obj, std::optional<std::size_t> position) {
  if (parent.childIndex(obj) >= 0) return false;
  // Without a position the object goes after the last child: with three children, at is 3.
  const std::size_t at = position.value_or(parent.children().size());
  return record(Mutation::insertChild(parent.shared_from_this(), obj.shared_from_this(), at));
}

bool Transaction::removeChild(Obj& parent, Obj& obj) {
  const std::ptrdiff_t index = parent.childIndex(obj);
  if (index < 0) return false;
  return record(Mutation::removeChild(parent.shared_from_this(), obj.shared_from_this(),
                                      static_cast<std::size_t>(index)));
}

// The new position is not checked here. Mutation::move throws std::out_of_range for one beyond the
// list, and record then keeps nothing.
bool Transaction::reorderChild(Obj& parent, Obj& obj, std::size_t position) {
  const std::ptrdiff_t index = parent.childIndex(obj);
  if (index < 0) return false;
  return record(Mutation::reorderChild(parent.shared_from_this(), obj.shared_from_this(), position,
                                       static_cast<std::size_t>(index)));
}

Json Transaction::toJSON() const {
  JsonArray descriptions;
  descriptions.reserve(mutations_.size());
  for (const Mutation& mutation : mutations_) descriptions.push_back(mutation.toJSON());
  return Json(std::move(descriptions));
}

// The indices must be ascending and without repeats, since next waits for one at a time. Dropping
// {1, 2} from four mutations keeps 0 in place, moves 3 into slot 1 and erases from slot 2 on.
void Transaction::dropMutations(const std::vector<std::size_t>& indices) {
  if (indices.empty()) return;
  std::size_t next = 0, kept = 0;
  for (std::size_t i = 0; i < mutations_.size(); ++i) {
    if (next < indices.size() && indices[next] == i) {
      ++next;
      countAssignment(mutations_[i], -1);
      continue;
    }
    if (kept != i) mutations_[kept] = std::move(mutations_[i]);
    ++kept;
  }
  // erase rather than resize, which would need a default constructor that Mutation does not have.
  mutations_.erase(mutations_.begin() + static_cast<std::ptrdiff_t>(kept), mutations_.end());
}

}  // namespace velmo
