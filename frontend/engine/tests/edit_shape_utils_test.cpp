// Queries over sets of shapes: the number cut, descendants, attached connectors, referring
// shapes and mirrors, joint bounding boxes and viewports.
#include <gtest/gtest.h>

#include <cmath>

#include "document/edit/shape_utils.h"
#include "document/shapes/connector.h"
#include "document/shapes/mirror.h"
#include "edit_test_support.h"

namespace velmo {
namespace {

using edit_test::EditDocument;
using edit_test::rect;

// Joins the ids in the order of the list, so the tests check order as well as membership; an empty
// list gives an empty string. It takes lists of any pointer that converts to Obj, such as shapes,
// connectors or mirrors.
std::string idsOf(const auto& objects) {
  std::string joined;
  for (const Obj* object : objects) joined += (joined.empty() ? "" : " ") + object->id();
  return joined;
}

TEST(EditShapeUtils, CutRoundsTowardsMinusInfinity) {
  struct Case {
    double value;
    int digits;
    double expected;
  };
  for (const Case& c : {Case{2.999, 2, 2.99}, Case{-1.001, 2, -1.01}, Case{0.1234, 3, 0.123}, Case{5, 2, 5},
                        Case{-0.004, 2, -0.01}}) {
    EXPECT_DOUBLE_EQ(shapeUtils::cut(c.value, c.digits), c.expected) << c.value << " to " << c.digits;
  }
  // No digit count is passed, and both coordinates are cut to two digits.
  EXPECT_EQ(shapeUtils::cutPoint({1.239, -2.001}), (Point{1.23, -2.01}));
}

// A group g (members m1, m2, m3), a rectangle r, a connector c from r to m2, a mirror of m1 and a
// rectangle whose reference is r.
const std::string kLinked =
    R"({"id":"g","type":"Group","left":0,"top":0,"width":100,"height":30,"children":[)" +
    rect("m1", 0, 0, 30, 30) + "," + rect("m2", 40, 0, 30, 30) + "," + rect("m3", 70, 0, 30, 30) + "]}," +
    rect("r", 0, 100, 30, 30) + "," +
    R"({"id":"c","type":"Connector","path":[[15,100],[55,30]],"tail":"r","head":"m2"},)" +
    R"({"id":"mi","type":"Mirror","left":200,"top":0,"width":30,"height":30,"subject":"m1"},)" +
    rect("ref", 300, 0, 10, 10, R"(,"reference":"r")");

TEST(EditShapeUtils, DescendantsListTheShapesFirstThenTheirSubtreesOnce) {
  EditDocument d(kLinked);
  // The given shapes g and m2 come first in their own order, then the rest of g's subtree from the
  // last child to the first. m2 is a child of g as well but is not listed again.
  EXPECT_EQ(idsOf(shapeUtils::getAllDescendant({&d.shape("g"), &d.shape("m2")})), "g m2 m3 m1");
  // A shape given twice is listed once.
  EXPECT_EQ(idsOf(shapeUtils::getAllDescendant({&d.shape("r"), &d.shape("r")})), "r");
  EXPECT_EQ(idsOf(shapeUtils::getAllDescendant({})), "");
}

TEST(EditShapeUtils, ConnectorsMirrorsAndReferersOfShapes) {
  EditDocument d(kLinked);
  struct Case {
    std::vector<std::string> shapes;
    std::string connectors, mirrors, referers;
  };
  // The connector is found from either end, by its tail r or its head m2. Passing g does not stand
  // for its members: the connector on m2 and the mirror of m1 are not reported for it.
  for (const Case& c : {Case{{"r"}, "c", "", "ref"}, Case{{"m2"}, "c", "", ""}, Case{{"m1"}, "", "mi", ""},
                        Case{{"m3", "g"}, "", "", ""}}) {
    std::vector<Shape*> shapes;
    for (const std::string& id : c.shapes) shapes.push_back(&d.shape(id));
    EXPECT_EQ(idsOf(shapeUtils::getAllConnectorsTo(&d.page(), shapes)), c.connectors) << c.shapes.front();
    EXPECT_EQ(idsOf(shapeUtils::getAllMirrors(d.doc(), shapes)), c.mirrors) << c.shapes.front();
    EXPECT_EQ(idsOf(shapeUtils::getAllReferers(d.doc(), shapes)), c.referers) << c.shapes.front();
  }
  // A null page is accepted and gives an empty list.
  EXPECT_TRUE(shapeUtils::getAllConnectorsTo(nullptr, {&d.shape("r")}).empty());
}

TEST(EditShapeUtils, BoundingRectTakesRotationIntoAccount) {
  // A 20 × 20 square turned by 45° about its centre (10, 10) reaches 10√2 from it.
  EditDocument d(rect("a", 0, 0, 20, 20, R"(,"rotate":45)") + "," + rect("b", 50, 50, 10, 10));
  const Rect turned = shapeUtils::getAllBoundingRect(d.canvas(), {&d.shape("a")});
  // 10√2 is about 14.142, so the turned square runs from -4.142 to 24.142 instead of from 0 to 20.
  EXPECT_NEAR(turned.p1.x, 10 - 10 * std::sqrt(2.0), 1e-6);
  EXPECT_NEAR(turned.p2.y, 10 + 10 * std::sqrt(2.0), 1e-6);
  const Rect both = shapeUtils::getAllBoundingRect(d.canvas(), {&d.shape("a"), &d.shape("b")});
  // The far corner now comes from b, at 50 + 10 = 60, which lies beyond the turned square's
  // 24.142.
  EXPECT_NEAR(both.p2.x, 60, 1e-9);
  EXPECT_NEAR(both.p2.y, 60, 1e-9);
  // No shapes give the zero rectangle, not an inverted or infinite one left from the start of a
  // joining loop.
  EXPECT_EQ(shapeUtils::getAllBoundingRect(d.canvas(), {}), Rect{});
}

TEST(EditShapeUtils, ViewportJoinsEverySubtree) {
  EditDocument d(kLinked);
  const Rect viewport = shapeUtils::getAllViewport(d.canvas(), {&d.shape("g"), &d.shape("r")});
  // One-sided checks, since a viewport may be larger than the frames. It must cover g from 0 to
  // 100 across and reach r's lower edge at 100 + 30 = 130.
  EXPECT_LE(viewport.p1.x, 0);
  EXPECT_GE(viewport.p2.x, 100);
  EXPECT_GE(viewport.p2.y, 130);
  EXPECT_EQ(shapeUtils::getAllViewport(d.canvas(), {}), Rect{});
}

}  // namespace
}  // namespace velmo
