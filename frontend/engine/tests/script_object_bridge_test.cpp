// Scripts reading document objects: stored fields, id and type, registered read-only queries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/json_write.h"
#include "model/object/obj.h"
#include "script/bridge/object_bridge.h"
#include "script/evaluate_script.h"

namespace velmo {
namespace {

// The table is a function-local static, so the reference stays valid for the whole run and
// scriptTestLabelFields can hold its address as a parent.
const FieldTable& scriptTestBoxFields() {
  static const FieldTable table("ScriptTestBox", &Obj::classFields(),
                                {field("left", FieldKind::Number, 0), field("name", FieldKind::String, ""),
                                 field("padding", FieldKind::ArrayNumber, Json::array({1, 2, 3, 4}))});
  return table;
}

// Chains label to box to Obj, so a label has "left", "name" and "padding" without listing them
// again.
const FieldTable& scriptTestLabelFields() {
  static const FieldTable table("ScriptTestLabel", &scriptTestBoxFields(),
                                {field("text", FieldKind::String, "")});
  return table;
}

class ScriptTestBox : public Obj {
 public:
  ScriptTestBox() : Obj(scriptTestBoxFields()) { setType("ScriptTestBox"); }

 protected:
  // Lets a subclass pass its own table to Obj. Through the public constructor a label would get
  // the box table, which has no "text".
  explicit ScriptTestBox(const FieldTable& table) : Obj(table) {}
};

class ScriptTestLabel : public ScriptTestBox {
 public:
  ScriptTestLabel() : ScriptTestBox(scriptTestLabelFields()) { setType("ScriptTestLabel"); }
};

// Binds the object as "shape" and returns the result as JSON text. A std::exception becomes
// "error: ..." text, so a failing script shows up as a mismatch in the comparison.
std::string run(const std::shared_ptr<Obj>& shape, const std::string& source) {
  std::vector<ScriptBinding> bindings{{"shape", objScriptObject(shape)}};
  try {
    return writeJson(evaluateScript(bindings, source).json);
  } catch (const std::exception& e) {
    return std::string("error: ") + e.what();
  }
}

TEST(ScriptObjectBridge, ReadsStoredFields) {
  auto label = std::make_shared<ScriptTestLabel>();
  label->setId("abc");
  label->assign("left", 12.5);
  label->assign("text", "hello");
  // "padding" is never assigned on this label, so the expected [1,2,3,4] is the default declared
  // in the box table, reached through the parent link.
  EXPECT_EQ(run(label,
                R"([(. shape "left") (. shape "text") (. shape "padding") (. shape "id") (. shape "type")])"),
            R"([12.5,"hello",[1,2,3,4],"abc","ScriptTestLabel"])");
  EXPECT_EQ(run(label, R"((. shape "missing"))"), "null");
  // Members of the engine object that are not stored fields stay out of reach.
  EXPECT_EQ(run(label, R"([(. shape "assign" "left" 1) (. shape "children") (. shape "toJSON")])"),
            "[null,null,null]");
  // The script above tried to call "assign" with 1; the stored 12.5 must survive it.
  EXPECT_EQ(label->getField("left"), Json(12.5));
}

// Queries are registered under a class name, which has to match the name given to the field table
// and setType. A label finds "describe" on its parent class, while a box gets null for "shout"
// because lookup does not go down to subclasses.
TEST(ScriptObjectBridge, QueriesAreInheritedThroughTheClassChain) {
  registerObjScriptQuery("ScriptTestBox", "describe", [](const Obj& object, ScriptHostArgs args) {
    // Uses the object's own type, so a label reports "ScriptTestLabel" even through the box's
    // query. The count leaves out the query name: "describe" 1 2 gives 2.
    return ScriptHostValue(Json(object.type() + ":" + std::to_string(args.size())));
  });
  registerObjScriptQuery("ScriptTestLabel", "shout", [](const Obj& object, ScriptHostArgs) {
    return ScriptHostValue(Json(object.getField("text")->asString() + "!"));
  });
  auto box = std::make_shared<ScriptTestBox>();
  auto label = std::make_shared<ScriptTestLabel>();
  label->assign("text", "hi");
  EXPECT_EQ(run(label, R"([(. shape "describe" 1 2) (. shape "shout")])"), R"(["ScriptTestLabel:2","hi!"])");
  EXPECT_EQ(run(box, R"([(. shape "describe") (. shape "shout")])"), R"(["ScriptTestBox:0",null])");
}

}  // namespace
}  // namespace velmo
