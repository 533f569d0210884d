#include "model/object/obj.h"

#include <cmath>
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
  if (ref.isObject()) return Json(ref.get()->id);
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

Obj::Obj(const FieldTable& table) : id(newId()), table_(&table), refs_(table.refCount()) {
  values_.reserve(table.fields().size());
  for (const FieldSpec& spec : table.fields()) values_.push_back(spec.kind == FieldKind::Ref ? Json() : spec.initial);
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
  } else {
    values_[spec->id] = std::move(value);
  }
  return true;
}

Json Obj::toJSON(const ToJsonOptions& options) const {
  JsonObject record;
  record.set("id", id);
  record.set("type", type);
  // An unresolved parent id has no object to name; JS writes `parent.id` of a text, which
  // leaves the key out.
  if (parent.isObject()) {
    record.set("parent", parent.get()->id);
  } else if (parent.isNull()) {
    record.set("parent", Json());
  } else if (options.keepRefs) {
    record.set("parent", parent.idText());
  }
  if (options.recursive && !children.empty()) {
    JsonArray childRecords;
    childRecords.reserve(children.size());
    for (const ObjPtr& child : children) childRecords.push_back(child->toJSON({.recursive = true}));
    record.set("children", Json(std::move(childRecords)));
  }
  for (const FieldSpec& spec : table_->fields()) {
    if (spec.kind == FieldKind::Ref) {
      const ObjRef& ref = refs_[spec.refSlot];
      if (ref.isId() && !options.keepRefs) continue;  // unresolved: not written
      setJson(record, spec.key, refToJson(ref), spec.writtenDefault, options.enforce || options.keepRefs);
      continue;
    }
    setJson(record, spec.key, table_->cutForWriting(spec, values_[spec.id]), spec.writtenDefault, options.enforce);
  }
  return Json(std::move(record));
}

void Obj::fromJSON(const Json& json) {
  const Json& idValue = json.get("id");
  if (idValue.isString()) id = idValue.asString();
  const Json& parentValue = json.get("parent");
  if (!parentValue.isNull()) parent = refFromJson(parentValue);
  for (const FieldSpec& spec : table_->fields()) {
    if (spec.kind == FieldKind::Ref) {
      refs_[spec.refSlot] = readRef(json, spec.key);
      continue;
    }
    const Json* value = json.find(spec.key);
    values_[spec.id] =
        value && acceptsValue(spec.kind, *value, spec.enumTable, spec.length) ? *value : spec.writtenDefault;
  }
}

void Obj::resolveRefs(const ObjIdMap& map, bool nullify) {
  resolveRef(parent, map, nullify);
  for (ObjRef& ref : refs_) resolveRef(ref, map, nullify);
}

// The walks use an explicit stack: input controls the depth of a tree.
void Obj::traverse(const Visit& visit, Obj* from) {
  std::vector<std::pair<Obj*, Obj*>> stack{{this, from}};
  while (!stack.empty()) {
    const auto [object, visitedFrom] = stack.back();
    stack.pop_back();
    visit(*object, visitedFrom);
    for (const ObjPtr& child : object->children) stack.emplace_back(child.get(), object);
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
    const auto& kids = entry.first->children;
    for (auto child = kids.rbegin(); child != kids.rend(); ++child) stack.emplace_back(child->get(), entry.first);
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
    for (const ObjPtr& child : object->children) stack.push_back(child.get());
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
  for (Obj* ancestor = parentObject(); ancestor && seen.insert(ancestor).second; ancestor = ancestor->parentObject()) {
    if (pred(*ancestor)) return ancestor;
  }
  return nullptr;
}

bool Obj::isDescendant(const Obj* other) {
  if (!other || other == this) return false;
  return find([other](Obj& object) { return &object == other; }) != nullptr;
}

}  // namespace velmo
