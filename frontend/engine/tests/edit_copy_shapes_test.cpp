// Copies of shapes: clipboard records of the top-level shapes, copies with relinked references
// and fresh ids, and which references lead to the copies, to the document or nowhere — one table
// across duplication, paste into the same document and paste into another one.
#include <gtest/gtest.h>

#include <set>

#include "document/edit/copy_shapes.h"
#include "document/edit/shape_utils.h"
#include "edit_test_support.h"

namespace velmo {
namespace {

using edit_test::EditDocument;
using edit_test::rect;

// Every shape is named after its id, so copies (which get new ids) can be told apart.
std::string named(const std::string& id, double left, double top) {
  return rect(id, left, top, 20, 20, R"(,"name":")" + id + R"(")");
}

const std::string kDocument =
    named("a", 0, 0) + "," + named("b", 100, 0) + "," +
    R"({"id":"c","name":"c","type":"Connector","path":[[20,10],[100,10]],"tail":"a","head":"b"},)" +
    R"({"id":"m","name":"m","type":"Mirror","left":0,"top":100,"width":20,"height":20,"subject":"a"},)" +
    named("ref", 50, 100).insert(named("ref", 50, 100).size() - 1, R"(,"reference":"b")") + "," +
    R"({"id":"g","name":"g","type":"Group","left":200,"top":0,"width":100,"height":20,"children":[)" +
    named("g1", 200, 0) + "," + named("g2", 280, 0) + "," +
    R"({"id":"gc","name":"gc","type":"Connector","path":[[220,10],[280,10]],"tail":"g1","head":"g2"}]})";

enum class Mode { Duplicate, PasteHere, PasteElsewhere };

// Where each reference of the copies leads: "copy:<name>", "doc:<id>" or "null".
std::string linksOf(const std::vector<ObjPtr>& copies, const ObjectStore& store) {
  std::set<const Obj*> copied;
  for (const ObjPtr& top : copies) top->traverse([&](Obj& object, Obj*) { copied.insert(&object); });
  std::string out;
  for (const ObjPtr& top : copies) {
    top->traverse([&](Obj& object, Obj*) {
      for (const char* key : {"tail", "head", "subject", "reference"}) {
        const FieldSpec* spec = object.fieldTable().find(key);
        if (!spec || spec->kind != FieldKind::Ref) continue;
        const ObjRef& ref = object.refField(spec->id);
        if (ref.isNull() && std::string(key) == "reference") continue;
        std::string target = "null";
        if (const Obj* to = ref.get()) {
          if (copied.count(to))
            target = "copy:" + asShape(to)->name();
          else if (store.has(*to))
            target = "doc:" + to->id();
          else
            target = "stray";
        } else if (ref.isId()) {
          target = "id:" + ref.idText();
        }
        out += (out.empty() ? "" : " ") + asShape(&object)->name() + "." + key + "=" + target;
      }
    });
  }
  return out;
}

TEST(EditCopyShapes, LinkRulesAcrossDuplicateAndPaste) {
  struct Case {
    std::vector<std::string> ids;
    Mode mode;
    std::string links;
  };
  const Case cases[] = {
      {{"a", "b", "c"}, Mode::Duplicate, "c.tail=copy:a c.head=copy:b"},
      {{"c", "a", "b"}, Mode::PasteHere, "c.tail=copy:a c.head=copy:b"},
      {{"c"}, Mode::Duplicate, "c.tail=null c.head=null"},
      {{"c", "a"}, Mode::PasteElsewhere, "c.tail=copy:a c.head=null"},
      {{"ref"}, Mode::Duplicate, "ref.reference=doc:b"},
      {{"ref"}, Mode::PasteElsewhere, ""},
      {{"ref", "b"}, Mode::PasteElsewhere, "ref.reference=copy:b"},
      {{"m"}, Mode::Duplicate, "m.subject=doc:a"},
      // The document's object wins over its copy while it exists.
      {{"m", "a"}, Mode::PasteHere, "m.subject=doc:a"},
      {{"m", "a"}, Mode::PasteElsewhere, "m.subject=copy:a"},
      {{"m"}, Mode::PasteElsewhere, "m.subject=null"},
      // Inside a copied tree references lead to the copies; a listed member of a listed group
      // is copied once, with its group.
      {{"g", "g1"}, Mode::Duplicate, "gc.tail=copy:g1 gc.head=copy:g2"},
  };
  for (const Case& c : cases) {
    EditDocument d(kDocument);
    EditDocument elsewhere(named("x", 0, 0));
    std::vector<Shape*> shapes;
    for (const std::string& id : c.ids) shapes.push_back(&d.shape(id));
    std::vector<ObjPtr> copies;
    ObjectStore* target = d.store.get();
    if (c.mode == Mode::Duplicate) {
      copies = *shapeUtils::duplicateShapes(*d.store, shapes);
    } else {
      const Json records = shapesToClipboardJson(shapes);
      if (c.mode == Mode::PasteElsewhere) target = elsewhere.store.get();
      copies = instantiateCopies(*target, records.asArray(), collectReferencedObjects);
    }
    EXPECT_EQ(linksOf(copies, *target), c.links) << c.ids.front() << " mode " << static_cast<int>(c.mode);
    EXPECT_EQ(copies.size(), shapeUtils::topLevelShapes(shapes).size());
    for (const ObjPtr& top : copies) {
      EXPECT_TRUE(top->parent().isNull());
      top->traverse([&](Obj& object, Obj*) {
        EXPECT_EQ(d.store->getById(object.id()), nullptr) << "copy kept the id " << object.id();
        EXPECT_EQ(object.id().size(), 21u);
      });
    }
  }
}

TEST(EditCopyShapes, ClipboardRecordsKeepOnlyTopLevelShapesInListOrder) {
  EditDocument d(kDocument);
  const Json records = shapesToClipboardJson({&d.shape("g1"), &d.shape("b"), &d.shape("g")});
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["id"].asString(), "b");
  EXPECT_EQ(records[1]["id"].asString(), "g");
  EXPECT_EQ(records[1]["children"].size(), 3u);
  EXPECT_FALSE(shapeUtils::duplicateShapes(*d.store, {}).has_value());
}

TEST(EditCopyShapes, UnknownTypesAreRefused) {
  EditDocument d(kDocument);
  const Json records = parseJson(R"([{"id":"z","type":"Spaceship"}])");
  EXPECT_THROW(instantiateCopies(*d.store, records.asArray()), std::runtime_error);
}

}  // namespace
}  // namespace velmo
