#include "model/object/type_registry.h"

#include <stdexcept>
#include <type_traits>
#include <utility>

#include "core/js_number.h"
#include "model/object/ids.h"

namespace velmo {
namespace {

// The text JS makes of a type value in the error message (`${json.type}`).
std::string typeText(const Json& value) {
  switch (value.type()) {
    case Json::Type::String:
      return value.asString();
    case Json::Type::Number:
      return jsNumberToString(value.asNumber());
    case Json::Type::Boolean:
      return value.asBool() ? "true" : "false";
    case Json::Type::Null:
      return "null";
    case Json::Type::Object:
      return "[object Object]";
    case Json::Type::Array: {
      std::string text;
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (i > 0) text.push_back(',');
        if (!value[i].isNull()) text += typeText(value[i]);
      }
      return text;
    }
  }
  return "";
}

// JS tests `!json.type`: a missing, null, false, 0, NaN or empty type means no type.
bool hasType(const Json& type) {
  switch (type.type()) {
    case Json::Type::Null:
      return false;
    case Json::Type::Boolean:
      return type.asBool();
    case Json::Type::Number:
      return type.asNumber() != 0 && type.asNumber() == type.asNumber();
    case Json::Type::String:
      return !type.asString().empty();
    default:
      return true;
  }
}

}  // namespace

TypeRegistry::TypeRegistry(std::initializer_list<std::pair<std::string, ObjFactory>> entries) {
  for (const auto& [tag, factory] : entries) registerType(tag, factory);
}

void TypeRegistry::registerType(std::string tag, ObjFactory factory) {
  for (auto& entry : entries_) {
    if (entry.first == tag) {
      entry.second = std::move(factory);
      return;
    }
  }
  entries_.emplace_back(std::move(tag), std::move(factory));
}

const ObjFactory* TypeRegistry::factoryFor(std::string_view tag) const {
  for (const auto& entry : entries_) {
    if (entry.first == tag) return &entry.second;
  }
  return nullptr;
}

bool TypeRegistry::has(std::string_view tag) const { return factoryFor(tag) != nullptr; }

std::vector<std::string> TypeRegistry::tags() const {
  std::vector<std::string> tags;
  for (const auto& entry : entries_) tags.push_back(entry.first);
  return tags;
}

template <typename Record>
ObjPtr TypeRegistry::createTree(Record& json) const {
  if (!json.isObject() || json.asObject().empty() || !hasType(json.get("type"))) return nullptr;
  const std::string tag = typeText(json.get("type"));
  const ObjFactory* factory = factoryFor(tag);
  if (!factory) throw std::runtime_error("No registered type \"" + tag + "\" in factory");
  ObjPtr object = (*factory)();
  if constexpr (std::is_const_v<Record>) {
    object->fromJSON(json);
  } else {
    object->takeJSON(std::move(json));  // takes the fields only: "children" stays to be read below
  }
  // NOLINTNEXTLINE(bugprone-use-after-move): the fields were taken, the children are still here
  auto* childRecords = json.find("children");
  if (childRecords && childRecords->isArray()) {
    std::vector<ObjPtr> children;
    children.reserve(childRecords->size());
    for (auto& childRecord : childRecords->asArray()) {
      if (ObjPtr child = createResolved(childRecord)) children.push_back(std::move(child));
    }
    object->setChildren(std::move(children));
  }
  return object;
}

template <typename Record>
ObjPtr TypeRegistry::createResolved(Record& json) const {
  ObjPtr root = createTree(json);
  if (!root) return nullptr;
  // Each level resolves within its own subtree first, as the recursive reader does, so that a
  // duplicated id binds to the copy nearest the reference.
  ObjIdMap map;
  std::vector<Obj*> objects = root->traverseSequence();
  for (Obj* object : objects) map[object->id()] = object->shared_from_this();
  for (Obj* object : objects) object->resolveRefs(map, false);
  return root;
}

ObjPtr TypeRegistry::createFromJson(const Json& json) const { return createResolved(json); }

ObjPtr TypeRegistry::createFromJson(Json&& json) const { return createResolved(json); }

void TypeRegistry::reassignIds(Obj& object) const {
  object.traverse([](Obj& each, Obj*) { each.setId(newId()); });
}

ObjPtr TypeRegistry::clone(const Obj& object) const {
  ObjPtr copy = createFromJson(object.toJSON({.recursive = true}));
  if (!copy) return nullptr;
  copy->setParent(ObjRef());
  reassignIds(*copy);
  return copy;
}

TypeRegistry& typeRegistry() {
  // The document types register here as their classes exist, in the order of the document tags:
  // "Shape", "Doc", "Page", "Box", "Path", "Line", "Rectangle", "Ellipse", "Text", "Image",
  // "Icon", "Connector", "Freehand", "Highlighter", "Group", "Frame", "Mirror", "Embed".
  static TypeRegistry registry;
  return registry;
}

}  // namespace velmo
