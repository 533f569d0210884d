#pragma once
// The base of every document object (`Doc`, `Page`, the shapes): identity, tree links, the
// field-table-driven JSON form and field access, and the tree walks.
//
// Objects live in std::shared_ptr (make them with std::make_shared or a TypeRegistry): the tree
// owns its children, and references (ObjRef) hold their targets weakly.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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

  // ---- Identity and tree links (read here; written only through the write path below) ----
  const std::string& id() const { return id_; }
  const std::string& type() const { return type_; }
  // The containing object; an id text between reading a record and resolving references.
  const ObjRef& parent() const { return parent_; }
  // Paint order: the first child is drawn first (backmost).
  const std::vector<ObjPtr>& children() const { return children_; }
  // The index of obj among the children, or -1. Where obj was last found is tried first, so
  // asking again about a child that has not moved takes no scan.
  std::ptrdiff_t childIndex(const Obj& obj) const;

  // ---- Change tracking ----
  // Bumped by every write to this object; the front end's cached snapshots key on it.
  std::uint64_t version() const { return version_; }
  // Set when a store reports the object changed, until the store's owner collects it.
  bool dirty() const { return dirty_; }
  // Marks the object dirty; true when it was not.
  bool markDirty() { return !std::exchange(dirty_, true); }
  void clearDirty() { dirty_ = false; }

  // Obj's own table: no fields (id, type, parent and children are the tree itself).
  static const FieldTable& classFields();
  // The table of this object's class.
  const FieldTable& fieldTable() const { return *table_; }

  // ---- Fields by id (typed accessors of subclasses build on these) ----
  const Json& field(FieldId id) const { return values_[id]; }
  const ObjRef& refField(FieldId id) const { return refs_[table_->spec(id).refSlot]; }
  // A field as JSON: a reference gives its target's id, its id text, or null.
  Json fieldValue(FieldId id) const;
  // Lenient reads, as JS code would see a wrongly assigned value: NaN, false, "".
  double numberField(FieldId id) const;
  bool boolField(FieldId id) const;
  const std::string& stringField(FieldId id) const;

  // ---- Fields by name (edits, scripts) ----
  // The value of a field; a reference gives its target's id, its id text, or null. Absent for a
  // key the class lacks.
  std::optional<Json> getField(std::string_view key) const;

  // ---- The write path ----
  // Every change of an object's state goes through these, and each bumps its version. Objects
  // in a store are changed only by mutations (model/store: a Transaction records each change so
  // it can be undone, then calls these and reports the object to the store); code that builds
  // objects before they enter a store (readers, factories, clones, tests) calls them directly.
  void setId(std::string id);
  void setParent(ObjRef parent);
  void insertChildAt(std::size_t position, ObjPtr child);  // position <= children().size()
  ObjPtr removeChildAt(std::size_t position);              // position < children().size()
  // Moves the child at from to index to (both < children().size()).
  void moveChild(std::size_t from, std::size_t to);
  void setChildren(std::vector<ObjPtr> children);
  void setField(FieldId id, Json value);
  void setRefField(FieldId id, ObjRef value);
  // Swap value with the field's (mutations move values in and out without copying them).
  void exchangeField(FieldId id, Json& value);
  void exchangeRefField(FieldId id, ObjRef& value);
  // Sets a field to value as given (like a JS assignment: no check; see FieldTable::accepts).
  // A reference field takes an id text (unresolved) or null. False for a key the class lacks.
  bool assign(std::string_view key, Json value);

  // ---- JSON form ----
  // A record with "id", "type", "parent" (the parent's id or null), "children" when recursive
  // and there are any, then the table's fields in order, each unless it writes as its default.
  virtual Json toJSON(const ToJsonOptions& options = {}) const;
  // Takes "id" and "parent" when present and not null; every field through its reader.
  virtual void fromJSON(const Json& json);
  // The same, moving the accepted values out of a record its caller no longer needs.
  void takeJSON(Json&& json);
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
  Obj* parentObject() const { return parent_.get(); }

 protected:
  // Subclasses pass their class's table, and set their type tag in their constructor.
  explicit Obj(const FieldTable& table);
  void setType(std::string type) { type_ = std::move(type); }
  // Told of each write once it is made: the value field written and the value it replaced; any
  // other write (identity, tree links, references, a whole record) names no field, and setParent
  // also tells reparented. Subclasses that keep state derived from their fields or from their
  // ancestors decide here what a write outdates.
  virtual void written(std::optional<FieldId> field, const Json& before);
  virtual void reparented();

 private:
  void changed() {
    ++version_;
    written(std::nullopt, jsonNull());
  }
  void changedField(FieldId id, const Json& before) {
    ++version_;
    written(id, before);
  }
  template <typename Record>
  void readRecord(Record& json);

  std::string id_;
  std::string type_ = "Obj";
  ObjRef parent_;
  std::vector<ObjPtr> children_;
  std::uint64_t version_ = 0;
  // Where a parent last found this object among its children: childIndex tries it first.
  mutable std::size_t childPosition_ = 0;
  bool dirty_ = false;
  const FieldTable* table_;
  std::vector<Json> values_;
  std::vector<ObjRef> refs_;
};

}  // namespace velmo
