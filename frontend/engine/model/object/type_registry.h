#pragma once
// Makes document objects from their JSON records by type tag.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json.h"
#include "model/object/obj.h"

namespace velmo {

// Makes an empty object of one type.
using ObjFactory = std::function<ObjPtr()>;

template <typename T>
ObjFactory factoryOf() {
  return [] { return std::make_shared<T>(); };
}

class TypeRegistry {
 public:
  TypeRegistry() = default;
  TypeRegistry(std::initializer_list<std::pair<std::string, ObjFactory>> entries);

  // Adds or replaces the factory of tag; a new tag goes after the others.
  void registerType(std::string tag, ObjFactory factory);
  bool has(std::string_view tag) const;
  // The tags in registration order.
  std::vector<std::string> tags() const;

  // Null when json is not a record or has no "type". An unknown tag throws std::runtime_error
  // "No registered type \"<tag>\" in factory" and nothing is kept. Children records become
  // children in order (a child record without "type" makes no object and leaves no slot); then
  // references among the new objects are resolved (ids mapped in traverse order, a later
  // duplicate winning), and references to anything else stay id texts.
  ObjPtr createFromJson(const Json& json) const;
  // The same, moving the values out of a record its caller no longer needs (a document loading).
  ObjPtr createFromJson(Json&& json) const;

  // Gives every object of the subtree a new id.
  void reassignIds(Obj& object) const;

  // A copy of the subtree with new ids and no parent. References inside the subtree point to the
  // copies; references to objects outside stay the old id texts.
  ObjPtr clone(const Obj& object) const;

 private:
  template <typename Record>
  ObjPtr createTree(Record& json) const;
  template <typename Record>
  ObjPtr createResolved(Record& json) const;
  const ObjFactory* factoryFor(std::string_view tag) const;

  std::vector<std::pair<std::string, ObjFactory>> entries_;
};

// The process-wide registry of the document types.
TypeRegistry& typeRegistry();

}  // namespace velmo
