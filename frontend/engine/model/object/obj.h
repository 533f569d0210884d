#pragma once
// The base of every document object (`Doc`, `Page`, the shapes): identity, tree links, the
// field-table-driven JSON form and field access, and the tree walks.
//
// Objects live in std::shared_ptr (make them with std::make_shared or a TypeRegistry): the tree
// owns its children, and references (ObjRef) hold their targets weakly.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/json.h"
#include "model/object/field_table.h"
#include "model/object/obj_ref.h"

namespace velmo {

using ObjPtr = std::shared_ptr<Obj>;
using ObjIdMap = std::unordered_map<std::string, ObjPtr>;

struct ToJsonOptions {
  bool recursive = false;  // add "children" (children get recursive alone)
  // In-memory snapshots: reference fields are always present. (JSON holds no objects, so a
  // reference is given as its target's id; restore references through refField/setRefField.)
  bool keepRefs = false;
  bool enforce = false;  // write every field, defaults included
};

class Obj : public std::enable_shared_from_this<Obj> {
 public:
  Obj();
  virtual ~Obj();
  Obj(const Obj&) = delete;
  Obj& operator=(const Obj&) = delete;

  std::string id;
  std::string type = "Obj";
  ObjRef parent;
  // Paint order: the first child is drawn first (backmost).
  std::vector<ObjPtr> children;

  // Obj's own table: no fields (id, type, parent and children are the tree itself).
  static const FieldTable& classFields();
  // The table of this object's class.
  const FieldTable& fieldTable() const { return *table_; }

  // ---- Fields by id (typed accessors of subclasses build on these) ----
  const Json& field(FieldId id) const { return values_[id]; }
  void setField(FieldId id, Json value) { values_[id] = std::move(value); }
  const ObjRef& refField(FieldId id) const { return refs_[table_->spec(id).refSlot]; }
  void setRefField(FieldId id, ObjRef value) { refs_[table_->spec(id).refSlot] = std::move(value); }
  // Lenient reads, as JS code would see a wrongly assigned value: NaN, false, "".
  double numberField(FieldId id) const;
  bool boolField(FieldId id) const;
  const std::string& stringField(FieldId id) const;

  // ---- Fields by name (edits, scripts) ----
  // The value of a field; a reference gives its target's id, its id text, or null. Absent for a
  // key the class lacks.
  std::optional<Json> getField(std::string_view key) const;
  // Sets a field to value as given (like a JS assignment: no check; see FieldTable::accepts).
  // A reference field takes an id text (unresolved) or null. False for a key the class lacks.
  bool assign(std::string_view key, Json value);

  // ---- JSON form ----
  // A record with "id", "type", "parent" (the parent's id or null), "children" when recursive
  // and there are any, then the table's fields in order, each unless it writes as its default.
  virtual Json toJSON(const ToJsonOptions& options = {}) const;
  // Takes "id" and "parent" when present and not null; every field through its reader.
  virtual void fromJSON(const Json& json);
  // Reference fields (and parent) holding an id text become the map's object for that id; an id
  // the map lacks becomes null with nullify, and stays text without.
  virtual void resolveRefs(const ObjIdMap& map, bool nullify = false);

  // ---- Walks: an object before its children, children from the last to the first ----
  using Visit = std::function<void(Obj& object, Obj* from)>;
  using Predicate = std::function<bool(Obj& object)>;
  void traverse(const Visit& visit, Obj* from = nullptr);
  // Children (last to first, each recursively) before the object itself.
  void traverseDepthFirst(const Visit& visit, Obj* from = nullptr);
  std::vector<Obj*> traverseSequence();
  std::vector<Obj*> traverseDepthFirstSequence();
  Obj* find(const Predicate& pred);
  Obj* findDepthFirst(const Predicate& pred);
  // The nearest ancestor satisfying pred; null when none or the parent is not a live object.
  Obj* findParent(const Predicate& pred);
  // Whether other is below this object (this object itself does not count).
  bool isDescendant(const Obj* other);

  // The parent object, or nullptr (also while parent is an unresolved id).
  Obj* parentObject() const { return parent.get(); }

 protected:
  // Subclasses pass their class's table.
  explicit Obj(const FieldTable& table);

 private:
  const FieldTable* table_;
  std::vector<Json> values_;
  std::vector<ObjRef> refs_;
};

}  // namespace velmo
