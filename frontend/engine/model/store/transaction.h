#pragma once
// A group of mutations made together: each recording operation applies its mutation at once (so
// later reads see the new values) and keeps it, so that the whole group can be undone and redone.
// The operations return true when they recorded a mutation and false when the request changed
// nothing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/json.h"
#include "model/object/obj.h"
#include "model/store/mutation.h"

namespace velmo {

class ObjectStore;

// Steps all scripts run by the edits of one transaction (constraint expressions) may take
// together: one edit over a page of scripted shapes stays bounded, whatever each script costs.
inline constexpr std::uint64_t kTransactionScriptSteps = 2'000'000;

class Transaction {
 public:
  explicit Transaction(ObjectStore& store) : store_(&store) {}
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  ObjectStore& store() const { return *store_; }
  const std::vector<Mutation>& mutations() const { return mutations_; }
  bool empty() const { return mutations_.empty(); }
  // The object most recently added by appendObj, or null.
  Obj* recentlyAppendedObj() const { return recentlyAppended_.get(); }

  // What is left of the script budget shared by this transaction's edits.
  std::uint64_t scriptStepsLeft() const { return scriptStepsLeft_; }
  void chargeScriptSteps(std::uint64_t steps) {
    scriptStepsLeft_ = steps >= scriptStepsLeft_ ? 0 : scriptStepsLeft_ - steps;
  }

  // Appends a mutation without applying it.
  void push(Mutation mutation);
  // Applies every mutation in order (redo) / unapplies them from the last to the first (undo).
  // All or nothing: when one fails, those already done are reverted and the failure is raised.
  void apply();
  void unapply();
  // Unapplies whatever is applied, last first, and forgets every mutation: a transaction that
  // failed halfway leaves nothing behind. Failures while reverting are logged.
  void rollback() noexcept;

  // Adds obj (and its subtree) to the store's index unless an object of its id is indexed.
  bool appendObj(Obj& obj);
  // Takes obj (and its subtree) out of the index when its id is indexed.
  bool deleteObj(Obj& obj);
  // Sets a field unless the value writes the same JSON text as the current one. Repeated
  // assignments of one field keep one mutation, whose undo restores the value from before the
  // first. A key the object's class lacks changes nothing (false). On a reference field the value
  // is read as a reference: an id text or null.
  bool assign(Obj& obj, std::string_view field, Json value);
  // Sets a reference field unless it already refers to value. Throws std::invalid_argument for a
  // field that holds no reference.
  bool assignRef(Obj& obj, std::string_view field, ObjRef value);
  // Inserts obj among parent's children (at the end without a position) unless it is there.
  bool insertChild(Obj& parent, Obj& obj, std::optional<std::size_t> position = std::nullopt);
  bool removeChild(Obj& parent, Obj& obj);
  // Moves obj to position among parent's children; recorded also when it is there already.
  bool reorderChild(Obj& parent, Obj& obj, std::size_t position);

  // The mutations' descriptions, in order.
  Json toJSON() const;

  // Drops the mutations at the given indices (ascending); used when an action merges them into
  // earlier ones.
  void dropMutations(const std::vector<std::size_t>& indices);

 private:
  bool record(Mutation mutation);
  // Whether this transaction holds an assignment of (obj, field).
  bool hasAssignment(const Obj& obj, FieldId field) const;
  // Counts the assignments a mutation adds to or takes from the transaction.
  void countAssignment(const Mutation& mutation, int change);

  struct AssignedField {
    const Obj* obj;
    FieldId field;
    bool operator==(const AssignedField&) const = default;
  };
  struct AssignedFieldHash {
    std::size_t operator()(const AssignedField& key) const noexcept {
      return std::hash<const Obj*>()(key.obj) ^ (key.field * 0x9e3779b97f4a7c15ULL);
    }
  };

  ObjectStore* store_;
  std::vector<Mutation> mutations_;
  // Assignments per (object, field), so a first assignment needs no walk over every mutation (a
  // gesture over many shapes assigns thousands of fields per step). A mutation holds its object,
  // so an address here is not reused while it is counted.
  std::unordered_map<AssignedField, std::size_t, AssignedFieldHash> assigned_;
  ObjPtr recentlyAppended_;
  std::uint64_t scriptStepsLeft_ = kTransactionScriptSteps;
};

}  // namespace velmo
