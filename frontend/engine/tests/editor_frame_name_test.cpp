// Renaming a frame in place: which frames qualify, one "edit-text" action per rename with one
// transaction per write, the label hidden while open, a close that ends only its own action and
// only once, and where the page's input goes.
#include <gtest/gtest.h>

#include "document/shapes/box.h"
#include "editor/text_edit/frame_name_session.h"
#include "editor_test_support.h"

namespace velmo::editor_test {
namespace {

// Frames as the factory makes them: their text is not edited, their label is the name.
std::string frame(const std::string& id, const std::string& extra = R"(,"textEditable":false)") {
  return R"({"id":")" + id +
         R"(","type":"Frame","name":"Plan","left":100,"top":100,"width":200,"height":150)" + extra + "}";
}

struct FrameNameFixture : EditorFixture {
  int transactions = 0;
  Disposable counting;

  FrameNameFixture() {
    load(docJson("[800,600]",
                 frame("f") + "," +
                     frame("scripted", R"(,"textEditable":false,"scripts":[{"id":"render","script":"1"}])") +
                     "," + frame("editable", R"(,"textEditable":true)") + "," +
                     rect("r", 400, 300, 100, 100)));
    counting = editor->transform().onTransaction.addListener([this](const Transaction&) { ++transactions; });
  }
  Box& box(const std::string& id) { return static_cast<Box&>(shape(id)); }
  FrameNameSession& session() { return editor->frameName(); }
};

TEST(FrameName, OnlyFramesShowingTheirNameCanBeRenamed) {
  FrameNameFixture f;
  const std::pair<const char*, bool> cases[] = {
      {"f", true}, {"scripted", false}, {"editable", false}, {"r", false}};
  for (const auto& [id, editable] : cases) {
    EXPECT_EQ(isFrameNameEditable(f.shape(id)), editable) << id;
    EXPECT_EQ(f.session().canEdit(f.shape(id)), editable) << id;
  }
  EXPECT_THROW(f.session().open(f.box("r")), std::invalid_argument);
}

TEST(FrameName, ARenameIsOneActionOfOneTransactionPerWriteAndClosesOnce) {
  FrameNameFixture f;
  const FrameNameLayout opened = f.session().open(f.box("f"));
  EXPECT_FALSE(f.box("f").allowRenderText);
  EXPECT_EQ(opened.shapeId, "f");
  ASSERT_NE(f.editor->transform().action(), nullptr);
  EXPECT_EQ(f.editor->transform().action()->name(), "edit-text");

  f.transactions = 0;
  f.session().write("Pl");
  const FrameNameLayout longer = f.session().write("Plan B, revised");
  EXPECT_EQ(f.transactions, 2);
  EXPECT_EQ(f.box("f").name(), "Plan B, revised");
  EXPECT_GT(longer.width, opened.width);
  // The label sits above the frame's top edge.
  EXPECT_LT(longer.top + longer.height, opened.top + opened.height + 1e-9);

  EXPECT_TRUE(f.session().close());
  // Enter, then the input's blur: the second close does nothing.
  EXPECT_FALSE(f.session().close());
  EXPECT_TRUE(f.box("f").allowRenderText);
  EXPECT_EQ(f.editor->transform().action(), nullptr);
  EXPECT_TRUE(f.editor->transform().undo());
  EXPECT_EQ(f.box("f").name(), "Plan");
  EXPECT_FALSE(f.editor->transform().canUndo());
}

TEST(FrameName, AnEmptyNameStaysAndAnotherActionIsLeftOpen) {
  FrameNameFixture f;
  f.session().open(f.box("f"));
  f.session().write("");
  EXPECT_TRUE(f.session().close());
  EXPECT_EQ(f.box("f").name(), "");

  f.session().open(f.box("f"));
  f.editor->transform().startAction("other");
  EXPECT_THROW(f.session().write("x"), std::logic_error);
  EXPECT_TRUE(f.session().close());
  EXPECT_TRUE(f.box("f").allowRenderText);
  ASSERT_NE(f.editor->transform().action(), nullptr);
  EXPECT_EQ(f.editor->transform().action()->name(), "other");
}

TEST(FrameName, ReplacingTheDocumentAbandonsTheRename) {
  FrameNameFixture f;
  f.session().open(f.box("f"));
  f.load(docJson("[800,600]", frame("g")));
  EXPECT_EQ(f.session().frame(), nullptr);
  EXPECT_FALSE(f.session().close());
}

}  // namespace
}  // namespace velmo::editor_test
