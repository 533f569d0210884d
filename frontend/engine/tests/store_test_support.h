#pragma once
// Stand-ins for the document classes (Doc, Page and one shape type) and a recorder of the store's
// hooks, for the store and history tests: small tables with a value field of each sort the edits
// care about and one reference.
#include <memory>
#include <string>
#include <vector>

#include "core/json_parse.h"
#include "core/json_write.h"
#include "model/object/obj.h"
#include "model/object/type_registry.h"
#include "model/store/object_store.h"

namespace velmo::store_test {

inline const FieldTable& boxFields() {
  static const FieldTable table("TestBox", &Obj::classFields(),
                                {
                                    field("name", FieldKind::String, ""),
                                    field("left", FieldKind::Number, 0),
                                    field("top", FieldKind::Number, 0),
                                    field("path", FieldKind::ArrayAny, Json::array()),
                                    field("reference", FieldKind::Ref),
                                });
  return table;
}

inline const FieldTable& pageFields() {
  static const FieldTable table("TestPage", &boxFields(), {field("enable", FieldKind::Boolean, true)});
  return table;
}

inline const FieldTable& docFields() {
  static const FieldTable table("TestDoc", &Obj::classFields(), {field("version", FieldKind::Number, 0)});
  return table;
}

class Box : public Obj {
 public:
  Box() : Obj(boxFields()) { setType("Box"); }

 protected:
  explicit Box(const FieldTable& table) : Obj(table) {}
};

class Page : public Box {
 public:
  Page() : Box(pageFields()) { setType("Page"); }
};

class Doc : public Obj {
 public:
  Doc() : Obj(docFields()) { setType("Doc"); }
};

inline const TypeRegistry& registry() {
  static const TypeRegistry registry{
      {"Doc", factoryOf<Doc>()}, {"Page", factoryOf<Page>()}, {"Box", factoryOf<Box>()}};
  return registry;
}

// Doc "doc" with page "p" holding boxes a, b, c (paint order).
inline const char* kThreeBoxes =
    R"({"id":"doc","type":"Doc","parent":null,"children":[{"id":"p","type":"Page","parent":"doc","children":[)"
    R"({"id":"a","type":"Box","parent":"p","left":1},{"id":"b","type":"Box","parent":"p","left":2},)"
    R"({"id":"c","type":"Box","parent":"p","left":3}]}]})";

// The document as compact text: what a save would write.
inline std::string saved(const ObjectStore& store) { return writeJson(store.toJSON()); }

// Ids of a parent's children, joined by spaces.
inline std::string childIds(const Obj& parent) {
  std::string joined;
  for (const ObjPtr& child : parent.children()) joined += (joined.empty() ? "" : " ") + child->id();
  return joined;
}

// Records every hook call as "init:id", "final:id", "update:id".
struct HookLog {
  std::vector<std::string> calls;
  ObjectStoreHooks hooks() {
    return {
        [this](Obj& obj) { calls.push_back("init:" + obj.id()); },
        [this](Obj& obj) { calls.push_back("final:" + obj.id()); },
        [this](Obj& obj) { calls.push_back("update:" + obj.id()); },
    };
  }
  std::string joined() const {
    std::string text;
    for (const std::string& call : calls) text += (text.empty() ? "" : " ") + call;
    return text;
  }
};

inline ObjPtr makeBox(const std::string& id, double left = 0) {
  auto box = std::make_shared<Box>();
  box->setId(id);
  box->assign("left", left);
  return box;
}

}  // namespace velmo::store_test
