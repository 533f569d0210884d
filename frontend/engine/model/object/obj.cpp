#include "model/object/obj.h"

#include <cmath>
#include <stdexcept>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "model/object/ids.h"

namespace velmo {

namespace {

const std::string& emptyString() {
  static const std::string empty;
  return empty;
}

Json refToJson(const ObjRef& ref) {
  if (ref.isObject()) return Json(ref.get()->id());
  if (ref.isId()) return Json(ref.idText());
  return Json();
}

ObjRef refFromJson(const Json& value) { return value.isString() ? ObjRef::toId(value.asString()) : ObjRef(); }

void resolveRef(ObjRef& ref, const ObjIdMap& map, bool nullify) {
  if (!ref.isId()) return;
  const auto found = map.find(ref.idText());
  if (found != map.end()) {
    ref = ObjRef(found->second);
  } else if (nullify) {
    ref = ObjRef();
  }
}

}  // namespace

const FieldTable& Obj::classFields() {
  static const FieldTable table("Obj", nullptr, {});
  return table;
}

Obj::Obj() : Obj(classFields()) {}

Obj::Obj(const FieldTable& table) : id_(newId()), table_(&table), refs_(table.refCount()) {
  values_.reserve(table.fields().size());
  for (const FieldSpec& spec : table.fields())
    values_.push_back(spec.kind == FieldKind::Ref ? Json() : spec.initial);
}

Obj::~Obj() = default;

double Obj::numberField(FieldId id) const {
  const Json& value = values_[id];
  return value.isNumber() ? value.asNumber() : NAN;
}

bool Obj::boolField(FieldId id) const {
  const Json& value = values_[id];
  return value.isBool() && value.asBool();
}

const std::string& Obj::stringField(FieldId id) const {
  const Json& value = values_[id];
  return value.isString() ? value.asString() : emptyString();
}

std::ptrdiff_t Obj::childIndex(const Obj& obj) const {
  const std::size_t hint = obj.childPosition_;
  if (hint < children_.size() && children_[hint].get() == &obj) return static_cast<std::ptrdiff_t>(hint);
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == &obj) {
      obj.childPosition_ = i;
      return static_cast<std::ptrdiff_t>(i);
    }
  }
  return -1;
}

void Obj::written(std::optional<FieldId>, const Json&) {}

void Obj::reparented() {}

Json Obj::fieldValue(FieldId id) const {
  const FieldSpec& spec = table_->spec(id);
  return spec.kind == FieldKind::Ref ? refToJson(refs_[spec.refSlot]) : values_[id];
}

void Obj::setId(std::string id) {
  id_ = std::move(id);
  changed();
}

void Obj::setParent(ObjRef parent) {
  parent_ = std::move(parent);
  changed();
  reparented();
}

void Obj::insertChildAt(std::size_t position, ObjPtr child) {
  if (position > children_.size()) throw std::out_of_range("Child position out of range");
  if (child) child->childPosition_ = position;
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(position), std::move(child));
  changed();
}

ObjPtr Obj::removeChildAt(std::size_t position) {
  if (position >= children_.size()) throw std::out_of_range("Child position out of range");
  ObjPtr child = std::move(children_[position]);
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(position));
  changed();
  return child;
}

void Obj::moveChild(std::size_t from, std::size_t to) {
  if (from >= children_.size() || to >= children_.size())
    throw std::out_of_range("Child position out of range");
  ObjPtr child = std::move(children_[from]);
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(from));
  child->childPosition_ = to;
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(to), std::move(child));
  changed();
}

void Obj::setChildren(std::vector<ObjPtr> children) {
  children_ = std::move(children);
  changed();
}

void Obj::setField(FieldId id, Json value) {
  std::swap(values_[id], value);
  changedField(id, value);
}

void Obj::setRefField(FieldId id, ObjRef value) {
  refs_[table_->spec(id).refSlot] = std::move(value);
  changed();
}

void Obj::exchangeField(FieldId id, Json& value) {
  std::swap(values_[id], value);
  changedField(id, value);
}

void Obj::exchangeRefField(FieldId id, ObjRef& value) {
  std::swap(refs_[table_->spec(id).refSlot], value);
  changed();
}

std::optional<Json> Obj::getField(std::string_view key) const {
  const FieldSpec* spec = table_->find(key);
  if (!spec) return std::nullopt;
  if (spec->kind == FieldKind::Ref) return refToJson(refs_[spec->refSlot]);
  return values_[spec->id];
}

bool Obj::assign(std::string_view key, Json value) {
  const FieldSpec* spec = table_->find(key);
  if (!spec) return false;
  if (spec->kind == FieldKind::Ref) {
    refs_[spec->refSlot] = refFromJson(value);
    changed();
  } else {
    std::swap(values_[spec->id], value);
    changedField(spec->id, value);
  }
  return true;
}

Json Obj::toJSON(const ToJsonOptions& options) const {
  JsonObject record;
  record.set("id", id_);
  record.set("type", type_);
  // An unresolved parent id has no object to name; JS writes `parent.id` of a text, which
  // leaves the key out.
  if (parent_.isObject()) {
    record.set("parent", parent_.get()->id_);
  } else if (parent_.isNull()) {
    record.set("parent", Json());
  } else if (options.keepRefs) {
    record.set("parent", parent_.idText());
  }
  if (options.recursive && !children_.empty()) {
    JsonArray childRecords;
    childRecords.reserve(children_.size());
    for (const ObjPtr& child : children_) childRecords.push_back(child->toJSON({.recursive = true}));
    record.set("children", Json(std::move(childRecords)));
  }
  for (const FieldSpec& spec : table_->fields()) {
    if (spec.kind == FieldKind::Ref) {
      const ObjRef& ref = refs_[spec.refSlot];
      if (ref.isId() && !options.keepRefs) continue;  // unresolved: not written
      setJson(record, spec.key, refToJson(ref), spec.writtenDefault, options.enforce || options.keepRefs);
      continue;
    }
    // Values without a cut are compared in place and copied once, when written.
    if (spec.cutDecimals < 0) {
      setJson(record, spec.key, values_[spec.id], spec.writtenDefault, options.enforce);
    } else {
      setJson(record, spec.key, table_->cutForWriting(spec, values_[spec.id]), spec.writtenDefault,
              options.enforce);
    }
  }
  return Json(std::move(record));
}

template <typename Record>
void Obj::readRecord(Record& json) {
  const Json& idValue = std::as_const(json).get("id");
  if (idValue.isString()) id_ = idValue.asString();
  const Json& parentValue = std::as_const(json).get("parent");
  if (!parentValue.isNull()) parent_ = refFromJson(parentValue);
  for (const FieldSpec& spec : table_->fields()) {
    if (spec.kind == FieldKind::Ref) {
      refs_[spec.refSlot] = readRef(json, spec.key);
      continue;
    }
    auto* value = json.find(spec.key);
    if (!value || !acceptsValue(spec.kind, *value, spec.enumTable, spec.length)) {
      values_[spec.id] = spec.writtenDefault;
    } else if constexpr (std::is_const_v<Record>) {
      values_[spec.id] = *value;
    } else {
      values_[spec.id] = std::move(*value);
    }
  }
  changed();
}

void Obj::fromJSON(const Json& json) { readRecord(json); }

void Obj::takeJSON(Json&& json) { readRecord(json); }

void Obj::resolveRefs(const ObjIdMap& map, bool nullify) {
  resolveRef(parent_, map, nullify);
  for (ObjRef& ref : refs_) resolveRef(ref, map, nullify);
  changed();
}

// The walks use an explicit stack: input controls the depth of a tree.
void Obj::traverse(const Visit& visit, Obj* from) {
  std::vector<std::pair<Obj*, Obj*>> stack{{this, from}};
  while (!stack.empty()) {
    const auto [object, visitedFrom] = stack.back();
    stack.pop_back();
    visit(*object, visitedFrom);
    for (const ObjPtr& child : object->children_) stack.emplace_back(child.get(), object);
  }
}

void Obj::traverseDepthFirst(const Visit& visit, Obj* from) {
  // Post-order with children reversed is the reverse of pre-order with children in order.
  std::vector<std::pair<Obj*, Obj*>> order;
  std::vector<std::pair<Obj*, Obj*>> stack{{this, from}};
  while (!stack.empty()) {
    const auto entry = stack.back();
    stack.pop_back();
    order.push_back(entry);
    const auto& kids = entry.first->children_;
    for (auto child = kids.rbegin(); child != kids.rend(); ++child)
      stack.emplace_back(child->get(), entry.first);
  }
  for (auto entry = order.rbegin(); entry != order.rend(); ++entry) visit(*entry->first, entry->second);
}

std::vector<Obj*> Obj::traverseSequence() {
  std::vector<Obj*> sequence;
  traverse([&](Obj& object, Obj*) { sequence.push_back(&object); });
  return sequence;
}

std::vector<Obj*> Obj::traverseDepthFirstSequence() {
  std::vector<Obj*> sequence;
  traverseDepthFirst([&](Obj& object, Obj*) { sequence.push_back(&object); });
  return sequence;
}

Obj* Obj::find(const Predicate& pred) {
  std::vector<Obj*> stack{this};
  while (!stack.empty()) {
    Obj* object = stack.back();
    stack.pop_back();
    if (pred(*object)) return object;
    for (const ObjPtr& child : object->children_) stack.push_back(child.get());
  }
  return nullptr;
}

Obj* Obj::findDepthFirst(const Predicate& pred) {
  for (Obj* object : traverseDepthFirstSequence()) {
    if (pred(*object)) return object;
  }
  return nullptr;
}

Obj* Obj::findParent(const Predicate& pred) {
  // Parent links come from records, so a damaged document can chain them into a cycle; the walk
  // stops where it would repeat itself instead of running forever.
  std::unordered_set<const Obj*> seen;
  for (Obj* ancestor = parentObject(); ancestor && seen.insert(ancestor).second;
       ancestor = ancestor->parentObject()) {
    if (pred(*ancestor)) return ancestor;
  }
  return nullptr;
}

bool Obj::isDescendant(const Obj* other) {
  if (!other || other == this) return false;
  return find([other](Obj& object) { return &object == other; }) != nullptr;
}

}  // namespace velmo
