#pragma once
// One reversible change of a document: the seven kinds of edit from which every transaction is
// made. A mutation is made unapplied and alternates between apply and unapply; applying an
// applied mutation (or the reverse) is a logic error.
//
// Assignments hold one value, the one not in the object: the new value until applied, the old
// value while applied. Applying and unapplying swap it with the field, so neither copies a value
// and history keeps one copy of each replaced value.
#include <cstddef>
#include <string_view>

#include "core/json.h"
#include "model/object/field_table.h"
#include "model/object/obj.h"

namespace velmo {

class ObjectStore;

enum class MutationType { Create, Delete, Assign, AssignRef, InsertChild, RemoveChild, ReorderChild };

// The kind's name in descriptions ("create", "assign-ref", ...).
std::string_view mutationKindName(MutationType type);

class Mutation {
 public:
  static Mutation create(ObjPtr obj);
  static Mutation remove(ObjPtr obj);  // "delete"
  // A value assignment. On a reference field the value is read as a reference (an id text or null).
  static Mutation assign(ObjPtr obj, FieldId field, Json newValue);
  static Mutation assignRef(ObjPtr obj, FieldId field, ObjRef newValue);
  static Mutation insertChild(ObjPtr parent, ObjPtr obj, std::size_t position);
  static Mutation removeChild(ObjPtr parent, ObjPtr obj, std::size_t position);
  static Mutation reorderChild(ObjPtr parent, ObjPtr obj, std::size_t newPosition, std::size_t oldPosition);

  MutationType type() const { return type_; }
  std::string_view kind() const { return mutationKindName(type_); }
  bool applied() const { return applied_; }
  Obj& obj() const { return *obj_; }
  Obj* parent() const { return parent_.get(); }
  FieldId field() const { return field_; }
  std::size_t position() const { return position_; }  // insert, remove; reorder: the new position
  std::size_t oldPosition() const { return oldPosition_; }
  bool isAssignment() const { return type_ == MutationType::Assign || type_ == MutationType::AssignRef; }

  // Each checks first and throws (std::logic_error, std::out_of_range) without changing anything
  // when the document is not in the state the mutation expects (a child position that does not
  // hold its object, a position beyond the list).
  void apply(ObjectStore& store);
  void unapply(ObjectStore& store);

  // {"op", ...} as in the history's event payloads. For assignments, the value in the object is
  // taken as the new value while applied and as the old value while not.
  Json toJSON() const;

 private:
  Mutation(MutationType type, ObjPtr obj) : type_(type), obj_(std::move(obj)) {}
  void swapValue();
  void insert(ObjectStore& store, std::size_t position);
  void removeAt(ObjectStore& store, std::size_t position);
  void move(ObjectStore& store, std::size_t from, std::size_t to);
  void run(ObjectStore& store, bool forward);

  MutationType type_;
  bool applied_ = false;
  ObjPtr obj_;
  ObjPtr parent_;
  FieldId field_ = 0;
  std::size_t position_ = 0;
  std::size_t oldPosition_ = 0;
  Json value_;  // assignments of value fields: the value not in the object
  ObjRef ref_;  // assignments of reference fields
};

}  // namespace velmo
