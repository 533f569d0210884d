// Repair of a freshly read tree: parents from the tree, unique ids, stray shapes onto the first
// page, connectors and views made usable; each object in its own guard.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "document/file/repair_document.h"
#include "document/shapes/page.h"
#include "document_file_test_support.h"
#include "shapes_test_support.h"

namespace velmo {
namespace {

using docfile_test::load;
using docfile_test::matchesWithNewIds;
using docfile_test::reopen;

// Leaves the page's and the root's children lists open for the shapes, and kTail closes both. A
// shape list put between them needs commas between its records but none at the end.
const char* kHead = R"({"id":"d","type":"Doc","children":[{"id":"p","type":"Page","children":[)";
const char* kTail = "]}]}";
// Differs from kHead by the parents that saving writes. It fits only while the page and the root
// have no other saved fields, since those would come after the children, where kTail already
// closes the records.
const char* kSavedHead =
    R"({"id":"d","type":"Doc","parent":null,"children":[{"id":"p","type":"Page","parent":"d","children":[)";

std::string onPage(const std::string& shapes) { return kHead + shapes + kTail; }
std::string savedOnPage(const std::string& shapes) { return kSavedHead + shapes + kTail; }

// The expected parents follow the nesting of the children lists: a lies on p, and b and c lie in
// a, whatever ids their records name.
TEST(DocumentFileRepair, ParentsComeFromTheTreeWhateverTheRecordsSay) {
  // Stored parents that form a cycle (d under b, b under a under b) and point across the tree.
  auto store =
      load(R"({"id":"d","type":"Doc","parent":"b","children":[{"id":"p","type":"Page","parent":"b",)"
           R"("children":[{"id":"a","type":"Group","parent":"b","children":[)"
           R"({"id":"b","type":"Rectangle","parent":"a"},{"id":"c","type":"Rectangle","parent":"zz"}]}]}]})");
  EXPECT_EQ(store->root()->parentObject(), nullptr);
  // A reference can stay behind as an unresolved id text, so the root's reference itself must be
  // null, not merely lead to no object.
  EXPECT_TRUE(store->root()->parent().isNull());
  EXPECT_EQ(store->getById("p")->parentObject(), store->root());
  EXPECT_EQ(store->getById("a")->parentObject(), store->getById("p"));
  EXPECT_EQ(store->getById("b")->parentObject(), store->getById("a"));
  EXPECT_EQ(store->getById("c")->parentObject(), store->getById("a"));
  EXPECT_TRUE(store->has(*store->getById("c")));
  // b lies two levels below the page, with the group a between them.
  EXPECT_EQ(asShape(store->getById("b"))->getPage(), store->getById("p"));
}

// The first holder of an id in tree order keeps it. The root counts as well, so the Text with the
// id "d" is a later duplicate of the document itself. An empty id is replaced in the same way but
// logged with its own message.
TEST(DocumentFileRepair, LaterDuplicateIdsGetNewIdsAndReferencesKeepTheFirst) {
  test::LogCapture log;
  auto store = load(
      onPage(R"({"id":"x","type":"Rectangle","name":"first"},{"id":"x","type":"Ellipse","name":"second"},)"
             R"({"id":"r","type":"Rectangle","reference":"x"},{"id":"d","type":"Text"},)"
             R"({"id":"","type":"Rectangle"})"));
  const std::string saved = saveDocumentText(*store);
  EXPECT_TRUE(matchesWithNewIds(
      savedOnPage(
          R"({"id":"x","type":"Rectangle","parent":"p","name":"first"},)"
          R"({"id":"<id>","type":"Ellipse","parent":"p","name":"second"},)"
          R"({"id":"r","type":"Rectangle","parent":"p","reference":"x"},)"
          R"({"id":"<id>","type":"Text","parent":"p"},{"id":"<id>","type":"Rectangle","parent":"p"})"),
      saved))
      << saved;
  // Every object is indexed under its own id.
  EXPECT_EQ(store->indexSize(), 7u);
  // The index must lead "x" to the first shape, and the reference of r must follow it there, not
  // to the renamed Ellipse. The seven indexed objects are the root, the page and five shapes.
  EXPECT_EQ(asShape(store->getById("x"))->name(), "first");
  EXPECT_EQ(asShape(store->getById("r"))->reference(), store->getById("x"));
  // Reached by position, because its new id is not known beforehand.
  const Obj* second = store->getById("p")->children()[1].get();
  ASSERT_EQ(log.lines.size(), 3u);
  EXPECT_EQ(log.lines[0], "Duplicate id \"x\": the later Ellipse gets the id \"" + second->id() + "\"");
  // rfind with position 0 tests only the start of the message, since the generated id follows.
  EXPECT_EQ(log.lines[1].rfind("Duplicate id \"d\": the later Text gets the id \"", 0), 0u) << log.lines[1];
  EXPECT_EQ(log.lines[2].rfind("A Rectangle without an id gets the id \"", 0), 0u) << log.lines[2];
}

// b and c go to the end of the first page in their order, after a. c follows the page q but still
// moves to p, so the nearest page plays no part. As the root's first child is a page, no new page
// is wrapped around the children.
TEST(DocumentFileRepair, ShapesAfterTheFirstPageMoveOntoIt) {
  const std::string saved = reopen(
      R"({"id":"d","type":"Doc","children":[{"id":"p","type":"Page","children":[{"id":"a","type":"Box"}]},)"
      R"({"id":"b","type":"Rectangle","parent":"d"},{"id":"q","type":"Page"},{"id":"c","type":"Ellipse"}]})");
  EXPECT_EQ(
      saved,
      R"({"id":"d","type":"Doc","parent":null,"children":[{"id":"p","type":"Page","parent":"d","children":[)"
      R"({"id":"a","type":"Box","parent":"p"},{"id":"b","type":"Rectangle","parent":"p"},)"
      R"({"id":"c","type":"Ellipse","parent":"p"}]},{"id":"q","type":"Page","parent":"d"}]})");
}

TEST(DocumentFileRepair, ConnectorsGetAnchorsInRangeAndAUsablePath) {
  struct Case {
    const char* name;
    const char* connector;  // the connector record; boxes a (10,20 100×50) and b (200,0 10×10) precede it
    const char* saved;      // the connector as saved
  };
  // Anchors are fractions of the shape's box, each clamped to 0 to 1, and the path runs from tail
  // to head. The tail anchor [1,0.5] on a gives x = 10 + 1 × 100 = 110 and y = 20 + 0.5 × 50 = 45.
  // Without an anchor the centre counts, (60,45), and the free end keeps the single point (7,8). A
  // lone point with nothing attached is doubled. A path that is missing or not a list ends as
  // [[0,0],[100,100]], even with a tail attached.
  const Case cases[] = {
      {"anchors clamped",
       R"({"id":"c","type":"Connector","path":[[0,0],[5,5]],"headAnchor":[1.5,-0.2],"tailAnchor":[-1,2]})",
       R"({"id":"c","type":"Connector","parent":"p","path":[[0,0],[5,5]],"headAnchor":[1,0],"tailAnchor":[0,1]})"},
      {"attached both ends",
       R"({"id":"c","type":"Connector","path":[[7,7]],"tail":"a","head":"b","tailAnchor":[1,0.5],"headAnchor":[0,0]})",
       R"({"id":"c","type":"Connector","parent":"p","path":[[110,45],[200,0]],"head":"b","tail":"a",)"
       R"("headAnchor":[0,0],"tailAnchor":[1,0.5]})"},
      {"attached at the tail only", R"({"id":"c","type":"Connector","path":[[7,8]],"tail":"a"})",
       R"({"id":"c","type":"Connector","parent":"p","path":[[60,45],[7,8]],"tail":"a"})"},
      {"unattached, one point", R"({"id":"c","type":"Connector","path":[[7,8]]})",
       R"({"id":"c","type":"Connector","parent":"p","path":[[7,8],[7,8]]})"},
      {"unattached, no path", R"({"id":"c","type":"Connector","path":"none"})",
       R"({"id":"c","type":"Connector","parent":"p","path":[[0,0],[100,100]]})"},
      {"attached to a missing shape", R"({"id":"c","type":"Connector","head":"gone","tail":"a"})",
       R"({"id":"c","type":"Connector","parent":"p","path":[[0,0],[100,100]],"tail":"a"})"},
  };
  // The boxes come before the connector in the children list. b leaves out its top, which then
  // counts as 0, so its anchor [0,0] lies at (200,0).
  const std::string boxes = R"({"id":"a","type":"Box","left":10,"top":20,"width":100,"height":50},)"
                            R"({"id":"b","type":"Box","left":200,"width":10,"height":10},)";
  const std::string savedBoxes =
      R"({"id":"a","type":"Box","parent":"p","left":10,"top":20,"width":100,"height":50},)"
      R"({"id":"b","type":"Box","parent":"p","left":200,"width":10,"height":10},)";
  for (const Case& c : cases) {
    EXPECT_EQ(reopen(onPage(boxes + c.connector)), savedOnPage(savedBoxes + c.saved)) << c.name;
  }
}

// One infinite entry discards its whole list: shadowOffset [1,1e999] is not saved as [1], and the
// connector's path falls back to [[0,0],[100,100]]. The finite top of 5 beside the bad fields is
// kept.
TEST(DocumentFileRepair, NonFiniteNumbersReadAsAbsent) {
  // 1e999 reads as an infinity, as JSON.parse reads it; JSON.stringify would write it as null.
  const std::string saved = reopen(
      R"({"id":"d","type":"Doc","version":1e999,"children":[{"id":"p","type":"Page","pageOrigin":[1e999,0],)"
      R"("pageScale":-1e999,"size":[800,-1e999],"children":[{"id":"a","type":"Box","left":1e999,"top":5,)"
      R"("shadowOffset":[1,1e999],"padding":[1,2,3,-1e999],"strokePattern":[1e999]},)"
      R"({"id":"c","type":"Connector","path":[[0,0],[1e999,1]],"tailAnchor":[1e999,0]}]},)"
      R"({"id":"q","type":"Page","pageOrigin":[5,6],"pageScale":2}]})");
  // The page q has finite values for the same page fields and keeps them, which shows that p lost
  // its own because of the infinities and not because these fields are never written.
  EXPECT_EQ(saved, R"({"id":"d","type":"Doc","parent":null,"children":[{"id":"p","type":"Page","parent":"d",)"
                   R"("children":[{"id":"a","type":"Box","parent":"p","top":5},)"
                   R"({"id":"c","type":"Connector","parent":"p","path":[[0,0],[100,100]]}]},)"
                   R"({"id":"q","type":"Page","parent":"d","pageOrigin":[5,6],"pageScale":2}]})");
}

// A shape without bounds, to make a connector's repair fail.
class BoundlessShape : public Shape {
 public:
  BoundlessShape() { setType("Boundless"); }
  // The repair asks an attached shape for its bounds to place a connector's end, so this error
  // surfaces while the connector is being repaired, not this shape.
  Rect getBoundingRect() const override { throw std::runtime_error("no bounds"); }
};

TEST(DocumentFileRepair, AFailureIsLoggedAndTheWalkGoesOn) {
  // A registry local to this test holds the throwing type, so the shared typeRegistry() does not
  // change.
  TypeRegistry types;
  registerDocumentTypes(types);
  types.registerType("Connector", factoryOf<docfile_test::TestConnector>());
  types.registerType("Boundless", factoryOf<BoundlessShape>());
  test::LogCapture log;
  auto store =
      load(onPage(R"({"id":"n","type":"Boundless"},{"id":"c","type":"Connector","tail":"n","parent":"zz"},)"
                  R"({"id":"after","type":"Box","parent":"zz"})"),
           types);
  // Exactly one line: the shape n loads without trouble, and only the connector whose tail is n
  // fails.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "Error fixing object: \"c\" (Connector): no bounds");
  // The failing object got what was repaired before the failure, the next one everything.
  EXPECT_EQ(store->getById("c")->parentObject(), store->getById("p"));
  // This box comes after the failing connector and names the unknown parent "zz", so p as its
  // parent proves that the walk reached it.
  EXPECT_EQ(store->getById("after")->parentObject(), store->getById("p"));
}

}  // namespace
}  // namespace velmo
