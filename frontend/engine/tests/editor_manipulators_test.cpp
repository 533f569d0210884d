// The registered manipulators: the table of type tags, and which handles each kind of shape
// offers when selected.
#include <gtest/gtest.h>

#include <typeinfo>

#include "editor/controllers/move_controller.h"
#include "editor/controllers/resize_controller.h"
#include "editor/controllers/rotate_controller.h"
#include "editor_controller_test_support.h"

namespace velmo::editor_test {
namespace {

TEST(Manipulators, TheRegistrationTable) {
  ManipulatorRegistry& registry = manipulatorRegistry();
  // The tags are compared in sequence, so moving a row in the table fails this test just as adding
  // or removing one does.
  EXPECT_EQ(
      registry.getTypes(),
      (std::vector<std::string>{"Rectangle", "Ellipse", "Image", "Frame", "Icon", "Text", "Connector", "Line",
                                "Freehand", "Highlighter", "Group", "Embed", "selections", "Mirror"}));
  // A tag without a row gives null instead of a fallback manipulator.
  EXPECT_EQ(registry.get("Page"), nullptr);
  EXPECT_EQ(registry.get("Doc"), nullptr);
  EXPECT_NE(registry.get("Rectangle"), registry.get("Ellipse")) << "every row has its own instance";
  // Defining a tag that is already taken throws and does not replace the first instance.
  EXPECT_THROW(registry.define("Rectangle", std::make_shared<Manipulator>()), std::logic_error);
}

// The active handle controllers of the selected shape, by kind ("resize:t", "rotate"), and
// whether a press on the body moves it.
std::vector<std::string> handlesOf(ControllerFixture& f, const std::string& id) {
  std::vector<std::string> shown;
  // The shape must be selected first, since the controllers come from the fixture's current
  // manipulator. Their order is kept in the result.
  for (const auto& controller : f.manipulator().controllers) {
    if (!controller->hasHandle || !controller->active(*f.editor, f.shape(id))) continue;
    // Controllers with a handle that are neither resize nor rotate are left out, so an empty list
    // means none of those two kinds, not that the shape has no handles at all.
    if (auto* resize = dynamic_cast<ResizeController*>(controller.get())) {
      shown.push_back("resize:" + resize->options.position);
    } else if (dynamic_cast<RotateController*>(controller.get())) {
      shown.push_back("rotate");
    }
  }
  return shown;
}

TEST(Manipulators, HandlesOfEachKindOfShape) {
  using List = std::vector<std::string>;
  const List corners{"resize:lt", "resize:rt", "resize:rb", "resize:lb"};
  struct Case {
    std::string record;
    List handles;
    Point body;  // a press there starts a move
  };
  // Handles are listed in controller order, which differs between kinds: Freehand has "rotate"
  // first, the rectangle last. The body points of the two path shapes lie on the first segment,
  // from (0,0) to (50,60): at x 25 it is at y 30, and at x 10 at y 12. The other shapes are
  // pressed at their centre.
  const Case cases[] = {
      {rect("s", 0, 0, 100, 60),
       {"resize:t", "resize:r", "resize:b", "resize:l", "resize:lt", "resize:rt", "resize:rb", "resize:lb",
        "rotate"},
       {50, 30}},
      {R"({"id":"s","type":"Text","left":0,"top":0,"width":100,"height":60})",
       {"resize:l", "resize:r", "resize:lt", "resize:rt", "resize:rb", "resize:lb", "rotate"},
       {50, 30}},
      {R"({"id":"s","type":"Group","left":0,"top":0,"width":100,"height":60,"children":[)" +
           rect("a", 0, 0, 100, 60) + "]}",
       {"resize:lt", "resize:rt", "resize:rb", "resize:lb", "rotate"},
       {50, 30}},
      {R"({"id":"s","type":"Freehand","pathEditable":false,"left":0,"top":0,"width":100,"height":60,"path":[[0,0],[50,60],[100,0]]})",
       {"rotate", "resize:t", "resize:r", "resize:b", "resize:l", "resize:lt", "resize:rt", "resize:rb",
        "resize:lb"},
       {25, 30}},
      {R"({"id":"s","type":"Line","left":0,"top":0,"width":100,"height":60,"pathEditable":true,"path":[[0,0],[50,60],[100,0]]})",
       {},
       {10, 12}},
      {R"({"id":"s","type":"Embed","left":0,"top":0,"width":100,"height":60})",
       {"resize:t", "resize:b", "resize:l", "resize:r", "resize:lt", "resize:rt", "resize:rb", "resize:lb"},
       {50, 30}},
  };
  for (const Case& c : cases) {
    // Each record uses the id "s", so the same selection and lookup serve every case.
    ControllerFixture f(c.record);
    f.select({"s"});
    EXPECT_EQ(handlesOf(f, "s"), c.handles) << c.record;
    ASSERT_TRUE(f.press(c.body)) << c.record;
    // Checked between press and release, while the drag is still under way; the cast also fails if
    // no controller took the press.
    EXPECT_TRUE(dynamic_cast<MoveController*>(f.manipulator().draggingController)) << c.record;
    f.release(c.body);
  }
}

}  // namespace
}  // namespace velmo::editor_test
