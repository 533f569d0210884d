// Connectors: anchor points on boxes and along open paths, clamped anchors, the box with its
// anchors, outlines of the attached shapes, and ends whose shapes are gone.
#include <gtest/gtest.h>

#include "document/shapes/connector.h"
#include "document/shapes/page.h"
#include "model/object/type_registry.h"
#include "shapes_test_support.h"

namespace velmo {
namespace {

using test::fromJson;
using test::jsonOf;

// A page with a 100 × 50 box at (100, 100), an open line (0, 0) → (0, 100) → (100, 100), a closed
// path, and the connector c with the given keys, references resolved.
std::shared_ptr<Page> pageWith(const std::string& connectorKeys) {
  auto page = fromJson<Page>(
      R"({"id":"p","type":"Page","children":[)"
      R"({"id":"b","type":"Rectangle","left":100,"top":100,"width":100,"height":50},)"
      R"({"id":"l","type":"Line","path":[[0,0],[0,100],[100,100]],"width":100,"height":100},)"
      R"({"id":"z","type":"Line","path":[[0,0],[10,0],[10,10],[0,0]],"left":0,"top":0,"width":10,"height":10},)"
      R"({"id":"c","type":"Connector","path":[[-5,-6],[300,400]])" +
      (connectorKeys.empty() ? "" : "," + connectorKeys) + "}]}");
  ObjIdMap map;
  page->traverse([&](Obj& object, Obj*) { map[object.id()] = object.shared_from_this(); });
  page->traverse([&](Obj& object, Obj*) { object.resolveRefs(map); });
  return page;
}

Connector& connectorOf(Page& page) { return *dynamic_cast<Connector*>(page.children().back().get()); }

TEST(ShapesConnector, AnchorPoints) {
  struct Case {
    const char* keys;
    Point head;
    Point tail;
  };
  const Case cases[] = {
      // Unattached ends are the path's own ends.
      {R"("headAnchor":[0,0])", {300, 400}, {-5, -6}},
      // On a box: fractions of its width and height.
      {R"("head":"b","headAnchor":[0.25,1],"tail":"b")", {125, 150}, {150, 125}},
      // On an open path: the first part as a fraction of its length (200); the second ignored.
      {R"("head":"l","headAnchor":[0.25,0.9],"tail":"l","tailAnchor":[0.75,0])", {0, 50}, {50, 100}},
      // A closed path is a box.
      {R"("head":"z","headAnchor":[1,1])", {10, 10}, {-5, -6}},
      // Anchors outside [0, 1] are clamped where they are used.
      {R"("head":"b","headAnchor":[-3,7],"tail":"l","tailAnchor":[1.5,0])", {100, 150}, {100, 100}},
      // A reference that was never found keeps the route's own ends.
      {R"("head":"missing","tail":"missing")", {300, 400}, {-5, -6}},
  };
  for (const auto& c : cases) {
    auto page = pageWith(c.keys);
    Connector& connector = connectorOf(*page);
    EXPECT_EQ(connector.getHeadAnchorPoint(), c.head) << c.keys;
    EXPECT_EQ(connector.getTailAnchorPoint(), c.tail) << c.keys;
  }
}

TEST(ShapesConnector, AnchorsOnRotatedPathsFollowTheRotation) {
  // The line (0, 0) → (100, 0) turned 90° about its box centre (50, 0) runs (50, −50) → (50, 50).
  auto page =
      fromJson<Page>(R"({"id":"p","type":"Page","children":[)"
                     R"({"id":"l","type":"Line","path":[[0,0],[100,0]],"width":100,"height":0,"rotate":90},)"
                     R"({"id":"c","type":"Connector","head":"l","headAnchor":[0.25,0]}]})");
  ObjIdMap map{{"l", page->children()[0]}};
  connectorOf(*page).resolveRefs(map);
  const Point p = connectorOf(*page).getHeadAnchorPoint();
  EXPECT_NEAR(p.x, 50, 1e-9);
  EXPECT_NEAR(p.y, -25, 1e-9);
}

TEST(ShapesConnector, BoundingRectWithAnchorsAndOutlines) {
  auto page = pageWith(R"("head":"b","tail":"l","left":0,"top":0,"width":10,"height":10)");
  Connector& connector = connectorOf(*page);
  EXPECT_EQ(connector.getBoundingRect(), (Rect{{0, 0}, {10, 10}}));
  // Head (150, 125) on the box, tail (0, 100) halfway along the line.
  EXPECT_EQ(connector.getBoundingRect(true), (Rect{{0, 0}, {150, 125}}));
  test::RecordingCanvas surface;
  page->update(surface.canvas);
  ASSERT_TRUE(connector.getHeadOutline());
  EXPECT_EQ(*connector.getHeadOutline(), (Path{{100, 100}, {200, 100}, {200, 150}, {100, 150}, {100, 100}}));
  EXPECT_EQ(*connector.getTailOutline(), (Path{{0, 0}, {0, 100}, {100, 100}}));
  EXPECT_FALSE(connectorOf(*pageWith("")).getHeadOutline());
}

TEST(ShapesConnector, EndsWhoseShapesLeftTheDocumentCountAsEmpty) {
  auto page = pageWith(R"("head":"b","tail":"l")");
  Connector& connector = connectorOf(*page);
  EXPECT_EQ(jsonOf(connector).find(R"("head":"b","tail":"l")") != std::string::npos, true);
  // The box leaves the page but stays alive (as the edit history would keep it).
  ObjPtr box = page->removeChildAt(0);
  box->setParent(nullptr);
  EXPECT_EQ(connector.head(), nullptr);
  EXPECT_EQ(connector.getHeadAnchorPoint(), (Point{300, 400}));
  EXPECT_FALSE(connector.getHeadOutline());
  EXPECT_NE(connector.tail(), nullptr);
  const std::string json = jsonOf(connector);
  EXPECT_EQ(json.find(R"("head")"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("tail":"l")"), std::string::npos) << json;
  // A head never found on load is not written, and the route is kept.
  auto unresolved = pageWith(R"("head":"missing")");
  const std::string written = jsonOf(connectorOf(*unresolved));
  EXPECT_EQ(written.find(R"("head")"), std::string::npos) << written;
  EXPECT_NE(written.find(R"("path":[[-5,-6],[300,400]])"), std::string::npos) << written;
}

}  // namespace
}  // namespace velmo
