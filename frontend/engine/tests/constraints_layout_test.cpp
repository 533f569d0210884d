// Constraints that place shapes: stacking a box's children, aligning to the parent, anchoring on
// the parent's outline, and connector routes.
#include <gtest/gtest.h>

#include "constraints_test_support.h"
#include "document/shapes/connector.h"
#include "model/geometry/geometry.h"

namespace velmo {
namespace {

using test::ConstraintScene;
using test::LogCapture;
using test::rectangle;
using Boxes = std::vector<std::pair<std::string, std::vector<double>>>;

// A 200 × 300 box at the origin with padding 10 (inner box 10..190 × 10..290) holding a (20 high),
// b (30) and c (40), 50 wide, in this order from the top; plus the given extra children.
std::string stackScene(const std::string& record, const std::string& extra = "") {
  return rectangle("p", 0, 0, 200, 300, R"(,"padding":[10,10,10,10],"constraints":[)" + record + "]",
                   rectangle("c", 100, 150, 50, 40) + "," + rectangle("a", 100, 50, 50, 20) + "," +
                       rectangle("b", 100, 100, 50, 30) + extra);
}

void expectBoxes(ConstraintScene& scene, const Boxes& expected, const std::string& label) {
  for (const auto& [id, box] : expected) EXPECT_EQ(scene.box(id), box) << label << ": " << id;
}

TEST(ConstraintAlignChildren, Orients) {
  const struct {
    const char* record;
    Boxes expected;
  } cases[] = {
      // From the inner top at offsets 0, 30, 70; the last stretched to the inner bottom.
      {R"({"id":"align-children","orient":"top","gap":10,"fillLast":true})",
       {{"a", {10, 10, 50, 20}}, {"b", {10, 40, 50, 30}}, {"c", {10, 80, 50, 210}}}},
      // Upwards from the inner bottom, the lowest first; the highest stretched up to the inner top.
      {R"({"id":"align-children","orient":"bottom","gap":10,"fillLast":true})",
       {{"c", {10, 250, 50, 40}}, {"b", {10, 210, 50, 30}}, {"a", {10, 10, 50, 190}}}},
      // Centred as a block: (280 - 110) / 2 below the inner top; aligned right across.
      {R"({"id":"align-children","orient":"middle","gap":10,"align":"right"})",
       {{"a", {140, 95, 50, 20}}, {"b", {140, 125, 50, 30}}, {"c", {140, 165, 50, 40}}}},
      // Equal shares of the inner height; filled across.
      {R"({"id":"align-children","orient":"vert-fill","gap":5,"align":"fill"})",
       {{"a", {10, 10, 180, 90}}, {"b", {10, 105, 180, 90}}, {"c", {10, 200, 180, 90}}}},
      // Across: sorted by left (all equal: the stable order a, b, c... here c, a, b as stored),
      // from the inner left, centred vertically.
      {R"({"id":"align-children","orient":"left","align":"middle"})",
       {{"c", {10, 130, 50, 40}}, {"a", {60, 140, 50, 20}}, {"b", {110, 135, 50, 30}}}},
      // Border alignments centre the child on the parent's outer edge (rounded half up).
      {R"({"id":"align-children","orient":"top","align":"left-border"})",
       {{"a", {-25, 10, 50, 20}}, {"b", {-25, 30, 50, 30}}}},
      {R"({"id":"align-children","orient":"top","align":"right-outside"})", {{"a", {200, 10, 50, 20}}}},
      // An unknown orient changes nothing.
      {R"({"id":"align-children","orient":"diagonal"})", {{"a", {100, 50, 50, 20}}}},
  };
  for (const auto& c : cases) {
    ConstraintScene scene(stackScene(c.record));
    scene.resolve("p");
    expectBoxes(scene, c.expected, c.record);
  }
}

TEST(ConstraintAlignChildren, IgnoresLinesHiddenAndUnmatchedChildren) {
  const std::string extra =
      "," + rectangle("hidden", 0, 0, 10, 10, R"(,"visible":false)") +
      R"(,{"id":"line","type":"Line","path":[[0,0],[10,10]],"left":0,"top":0,"width":10,"height":10})" +
      R"(,{"id":"oval","type":"Ellipse","left":0,"top":0,"width":10,"height":10})";
  ConstraintScene scene(stackScene(R"({"id":"align-children","query":"@Rectangle"})", extra));
  EXPECT_TRUE(scene.resolve("p"));
  expectBoxes(scene,
              {{"a", {10, 10, 50, 20}},
               {"b", {10, 30, 50, 30}},
               {"c", {10, 60, 50, 40}},
               {"hidden", {0, 0, 10, 10}},
               {"line", {0, 0, 10, 10}},
               {"oval", {0, 0, 10, 10}}},
              "query");
}

TEST(ConstraintAlignChildren, MovedChildrenTakeTheirContentsAndConnectorEnds) {
  const std::string scene_ =
      rectangle("p", 0, 0, 300, 300, R"(,"constraints":[{"id":"align-children"}])",
                rectangle("box", 100, 100, 50, 50, "", rectangle("inner", 110, 110, 10, 10))) +
      "," + rectangle("far", 500, 500, 10, 10) +
      R"(,{"id":"k","type":"Connector","path":[[120,120],[500,500]],"left":120,"top":120,"width":380,"height":380,)"
      R"("tail":"inner","head":"far"})";
  ConstraintScene scene(scene_);
  EXPECT_TRUE(scene.resolve("p"));
  EXPECT_EQ(scene.box("box"), (std::vector<double>{0, 0, 50, 50}));
  EXPECT_EQ(scene.box("inner"), (std::vector<double>{10, 10, 10, 10}));
  // Only the tail's shape moved: the first point follows, the last stays.
  const Path path = dynamic_cast<Connector&>(scene.shape("k")).path();
  EXPECT_EQ(path, (Path{{20, 20}, {500, 500}}));
}

TEST(ConstraintAlignToParent, Cases) {
  // The parent: 200 × 100 at the origin, padding top 0, right 20, bottom 0, left 30 (inner
  // 30..180); the child c: 20 × 20 at (10, 40).
  const struct {
    const char* keys;
    std::vector<double> expected;
  } cases[] = {
      // Both "inside": the nearer edge is the left one, so only x changes.
      {R"("horz":"inside","vert":"inside")", {0, 40, 20, 20}},
      {R"("horz":"inside","vert":"none")", {0, 40, 20, 20}},
      {R"("horz":"border","vert":"none")", {-10, 40, 20, 20}},
      {R"("horz":"outside","vert":"none")", {-20, 40, 20, 20}},
      // Fill: at the inner left, as wide as the inner box.
      {R"("horz":"fill","vert":"none","innerArea":true)", {30, 40, 150, 20}},
      {R"("horz":"fill","vert":"fill")", {0, 0, 200, 100}},
      // Centre and middle of the outer box, then the offsets.
      {R"("horz":"center","vert":"middle","horzOffset":5,"vertOffset":-5)", {95, 35, 20, 20}},
      {R"("horz":"right","vert":"bottom","innerArea":true)", {160, 80, 20, 20}},
      {R"("horz":"right-outside","vert":"bottom-border")", {200, 90, 20, 20}},
      {R"("horz":"left-outside","vert":"top-outside")", {-20, -20, 20, 20}},
      // Defaults: left and top of the outer box.
      {"", {0, 0, 20, 20}},
      // A child that does not match the query stays.
      {R"("query":"@Ellipse")", {10, 40, 20, 20}},
  };
  for (const auto& c : cases) {
    const std::string keys = *c.keys ? std::string(",") + c.keys : "";
    ConstraintScene scene(rectangle(
        "p", 0, 0, 200, 100, R"(,"padding":[0,20,0,30])",
        rectangle("c", 10, 40, 20, 20, R"(,"constraints":[{"id":"align-to-parent")" + keys + "}]")));
    scene.resolve("c");
    EXPECT_EQ(scene.box("c"), c.expected) << c.keys;
  }
}

TEST(ConstraintAlignToParent, NeedsAParentShapeOtherThanAGroup) {
  const std::string record = R"(,"constraints":[{"id":"align-to-parent"}])";
  ConstraintScene scene(rectangle("top", 10, 10, 20, 20, record) + "," +
                        R"({"id":"g","type":"Group","left":0,"top":0,"width":100,"height":100,"children":[)" +
                        rectangle("member", 10, 10, 20, 20, record) + "]}");
  EXPECT_FALSE(scene.resolve("top"));
  EXPECT_FALSE(scene.resolve("member"));
  EXPECT_TRUE(scene.tx->empty());
}

TEST(ConstraintAnchorOnParent, LabelsSitOnTheParentsOutline) {
  const struct {
    const char* keys;
    std::vector<double> expected;  // empty: the constraint fails and nothing changes
  } cases[] = {
      // Half way along (0,0)-(100,0), 10 above it: centre (50, -10).
      {R"("anchorPosition":0.5,"anchorLength":10,"anchorAngle":0)", {40, -15, 20, 10}},
      // Turned 90 degrees clockwise about the anchor point: centre (60, 0).
      {R"("anchorPosition":0.5,"anchorLength":10,"anchorAngle":90)", {50, -5, 20, 10}},
      {R"("anchorPosition":1,"anchorLength":0,"anchorAngle":0)", {90, -5, 20, 10}},
      {R"("anchorPosition":1.5,"anchorLength":0,"anchorAngle":0)", {}},
  };
  for (const auto& c : cases) {
    ConstraintScene scene(
        R"({"id":"line","type":"Line","path":[[0,0],[100,0]],"left":0,"top":0,"width":100,"height":0,"children":[)" +
        rectangle("label", 0, 0, 20, 10,
                  std::string(",") + c.keys + R"(,"constraints":[{"id":"anchor-on-parent"}])") +
        "]}");
    LogCapture log;
    scene.resolve("label");
    if (c.expected.empty()) {
      EXPECT_EQ(scene.box("label"), (std::vector<double>{0, 0, 20, 10}));
      EXPECT_EQ(log.lines.size(), 1u) << c.keys;
    } else {
      const std::vector<double> box = scene.box("label");
      for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(box[i], c.expected[i], 1e-9) << c.keys << " " << i;
      EXPECT_TRUE(log.lines.empty()) << c.keys;
    }
  }
}

TEST(ConstraintAdjustRoute, StraightensAndClipsAtTheAttachedOutline) {
  const struct {
    const char* path;
    const char* ends;
    Path expected;
  } cases[] = {
      // From the centre of the box out to (300, 50): the tail moves to where the ray leaves it.
      {"[[50,50],[300,50]]", R"("tail":"b","tailAnchor":[0.5,0.5])", {{100, 50}, {300, 50}}},
      // With a margin, that far beyond the outline.
      {"[[50,50],[300,50]]", R"("tail":"b","tailAnchor":[0.5,0.5],"tailMargin":8)", {{108, 50}, {300, 50}}},
      // A middle point 2 degrees off the straight line goes; one 15 degrees off stays.
      {"[[300,0],[400,3.5],[500,0]]", "", {{300, 0}, {500, 0}}},
      {"[[300,0],[400,27],[500,0]]", "", {{300, 0}, {400, 27}, {500, 0}}},
      // The head on an open line: the margin away from its anchor point towards the route.
      {"[[300,300],[0,300]]", R"("head":"l","headAnchor":[0.5,0],"headMargin":10)", {{300, 300}, {10, 300}}},
  };
  for (const auto& c : cases) {
    ConstraintScene scene(
        rectangle("b", 0, 0, 100, 100) +
        R"(,{"id":"l","type":"Line","path":[[0,200],[0,400]],"left":0,"top":200,"width":0,"height":200})" +
        R"(,{"id":"k","type":"Connector","path":)" + c.path + (*c.ends ? std::string(",") + c.ends : "") +
        R"(,"constraints":[{"id":"adjust-route"}]})");
    scene.render();
    scene.resolve("k");
    auto& connector = dynamic_cast<Connector&>(scene.shape("k"));
    EXPECT_EQ(connector.path(), c.expected) << c.path;
    const Rect box = geometry::boundingRect(c.expected);
    EXPECT_EQ(scene.box("k"),
              (std::vector<double>{box.p1.x, box.p1.y, box.p2.x - box.p1.x, box.p2.y - box.p1.y}))
        << c.path;
  }
}

}  // namespace
}  // namespace velmo
