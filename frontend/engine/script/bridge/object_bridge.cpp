/*
 * Resolves a script's member name against a document object in a fixed order: "id" and "type",
 * then the stored fields of its field table, then the registered queries. Queries live in one
 * process-wide table keyed by class and member name. A lookup walks from the object's own class up
 * through its bases, so a subclass's query hides the one its base registered under the same name.
 */
#include "script/bridge/object_bridge.h"

#include <map>
#include <utility>

#include "model/object/obj.h"

namespace velmo {

namespace {

using QueryTable = std::map<std::pair<std::string, std::string>, ObjScriptQuery, std::less<>>;

// Built on first use, so a query registered during static initialization still finds a constructed
// table.
QueryTable& queries() {
  static QueryTable table;
  return table;
}

// The query of that name for the object's class or its nearest base class that has one.
const ObjScriptQuery* findQuery(const Obj& object, std::string_view member) {
  for (const FieldTable* table = &object.fieldTable(); table; table = table->base()) {
    auto it = queries().find(std::make_pair(table->className(), std::string(member)));
    if (it != queries().end()) return &it->second;
  }
  return nullptr;
}

class ObjScriptObject final : public ScriptBridgeObject {
 public:
  explicit ObjScriptObject(std::shared_ptr<const Obj> object) : object_(std::move(object)) {}

  MemberKind memberKind(std::string_view name) const override {
    // Fields are tested before queries, so a query registered under a stored field's name is not
    // reachable from scripts.
    if (name == "id" || name == "type" || object_->fieldTable().find(name)) return MemberKind::Field;
    return findQuery(*object_, name) ? MemberKind::Method : MemberKind::None;
  }

  ScriptHostValue readField(std::string_view name) const override {
    if (name == "id") return Json(object_->id());
    if (name == "type") return Json(object_->type());
    std::optional<Json> value = object_->getField(name);
    // A field without a value reads as null.
    return value ? std::move(*value) : Json();
  }

  ScriptHostValue callMethod(std::string_view name, ScriptHostArgs args) override {
    const ObjScriptQuery* query = findQuery(*object_, name);
    return query ? (*query)(*object_, args) : ScriptHostValue();
  }

 private:
  std::shared_ptr<const Obj> object_;
};

}  // namespace

void registerObjScriptQuery(const std::string& className, const std::string& member, ObjScriptQuery query) {
  queries()[std::make_pair(className, member)] = std::move(query);
}

std::shared_ptr<ScriptBridgeObject> objScriptObject(std::shared_ptr<const Obj> object) {
  return std::make_shared<ObjScriptObject>(std::move(object));
}

}  // namespace velmo
