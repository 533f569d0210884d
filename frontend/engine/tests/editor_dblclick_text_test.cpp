// A double-click on the canvas: on empty canvas it makes an empty text there (one "insert",
// announced through the factory's onCreate); on a shape, or with the option off, it adds nothing.
#include <gtest/gtest.h>

#include <vector>

#include "document/shapes/box_kinds.h"
#include "editor_tools_test_support.h"

namespace velmo::editor_test {
namespace {

TEST(DoubleClick, EmptyCanvasMakesATextThere) {
  struct Case {
    const char* name;
    double x, y;
    bool allow;
    bool makesText;
  };
  const Case cases[] = {
      {"empty canvas", 300, 200, true, true},
      {"on a shape", 50, 50, true, false},
      {"option off", 300, 200, false, false},
  };
  for (const Case& c : cases) {
    ToolsFixture f(rect("a", 0, 0, 100, 100),
                   [&](EditorOptions& options) { options.allowCreateTextOnCanvas = c.allow; });
    std::vector<Shape*> created;
    const auto onCreate =
        f.editor->factory().onCreate.addListener([&](const ShapePtr& s) { created.push_back(s.get()); });
    Shape* clicked = nullptr;
    const auto onDbl =
        f.editor->input().onDblClick.addListener([&](const InputRouter::DblClick& d) { clicked = d.shape; });
    f.editor->input().dblClick(c.x, c.y, 0);
    Page& page = *f.editor->getCurrentPage();
    if (c.makesText) {
      ASSERT_EQ(page.children().size(), 2u) << c.name;
      auto* text = dynamic_cast<Text*>(asShape(page.children().back().get()));
      ASSERT_NE(text, nullptr) << c.name;
      EXPECT_EQ(text->left(), c.x) << c.name;
      EXPECT_EQ(text->top(), c.y) << c.name;
      EXPECT_EQ(created, std::vector<Shape*>{text}) << c.name;
      EXPECT_EQ(f.undoEntries(), 1u) << c.name;
      EXPECT_EQ(f.lastActionName(), "insert") << c.name;
      EXPECT_EQ(f.editor->transform().action(), nullptr) << c.name << ": no action left open";
      EXPECT_EQ(clicked, nullptr) << c.name;
    } else {
      EXPECT_EQ(page.children().size(), 1u) << c.name;
      EXPECT_TRUE(created.empty()) << c.name;
      EXPECT_EQ(f.undoEntries(), 0u) << c.name;
      EXPECT_EQ(clicked, c.x < 100 ? f.find("a") : nullptr) << c.name;
    }
  }
}

}  // namespace
}  // namespace velmo::editor_test
