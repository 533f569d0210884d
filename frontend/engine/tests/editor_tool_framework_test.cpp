// Tools as state machines: transitions, the default drag, activation, the lock and complete.
#include <gtest/gtest.h>

#include "editor_input_test_support.h"

namespace velmo::editor_test {
namespace {

using Log = std::vector<std::string>;

// A state that logs its entry, exit and the events it sees.
class LoggingState : public ToolState {
 public:
  // The log is kept by reference, so it has to outlive the states; the test declares it before the
  // root tool for that reason.
  LoggingState(std::string id, Log& log) : ToolState(std::move(id)), log_(log) {}

 protected:
  void onEnter(CanvasEditor&, const CanvasPointerEvent* event) override {
    // The suffix tells a transition that was handed a pointer event from one made without it.
    log_.push_back("enter " + id() + (event ? " with event" : ""));
  }
  void onExit(CanvasEditor&) override { log_.push_back("exit " + id()); }
  void onPointerDown(CanvasEditor& editor, const CanvasPointerEvent& event) override {
    log_.push_back("down " + id());
    // The inner states use this class too, so the id check keeps their presses from asking their
    // own parent for a sibling it does not have. The transition goes through the parent because
    // that is where the siblings are registered.
    if (id() == "idle") parent()->transition(editor, "pointing", &event);
  }

 private:
  Log& log_;
};

TEST(ToolStates, EventsGoToTheActiveChildAndTransitionsRunExitThenEnter) {
  EditorFixture f;
  Log log;
  ToolState root("tool");
  root.addChild<LoggingState>("idle", log);
  auto& pointing = root.addChild<LoggingState>("pointing", log);
  pointing.addChild<LoggingState>("inner-a", log);
  pointing.addChild<LoggingState>("inner-b", log);
  EXPECT_EQ(root.path(), "idle") << "the first child is the initial one";
  root.handlePointerDown(*f.editor, CanvasPointerEvent{});
  // There is no "enter inner-a" line: the nested initial child becomes active without its own
  // onEnter being called.
  EXPECT_EQ(log, (Log{"down idle", "exit idle", "enter pointing with event"}));
  EXPECT_EQ(root.path(), "pointing.inner-a");
  // A state looks the id up among its own children, so this is asked of pointing and not of the
  // root.
  pointing.transition(*f.editor, "inner-b");
  EXPECT_EQ(root.path(), "pointing.inner-b");
  // Leaves while inner-b is active, so that the return below would show it if the old child were
  // remembered.
  root.transition(*f.editor, "idle");
  root.transition(*f.editor, "pointing");
  EXPECT_EQ(root.path(), "pointing.inner-a") << "entering a state starts it at its initial child";
  EXPECT_THROW(root.transition(*f.editor, "nowhere"), std::invalid_argument);
  root.resetStates();
  EXPECT_EQ(root.path(), "idle");
}

TEST(ToolFramework, ActivationLockAndComplete) {
  InputFixture f;
  auto locked = std::make_shared<DragShapeTool>("Locked", HandlerOptions{.defaultLock = true});
  f.editor->addHandler(locked);
  Log changes;
  std::vector<bool> locks;
  auto a = f.editor->tools().onActiveHandlerChange.addListener(
      [&](const std::string& id) { changes.push_back(id); });
  auto b = f.editor->tools().onActiveHandlerLockChange.addListener(
      [&](const bool& lock) { locks.push_back(lock); });

  EXPECT_EQ(f.editor->tools().defaultHandlerId, "Drag") << "the first tool added";
  f.editor->activateHandler("Drag");
  f.editor->activateHandler("Unknown");
  EXPECT_EQ(f.editor->getActiveHandler(), f.tool.get()) << "same tool and unknown ids change nothing";
  // The lock comes from the tool's own defaultLock option; nothing here sets it by hand.
  f.editor->activateHandler("Locked");
  EXPECT_TRUE(f.editor->getActiveHandlerLock());
  // A locked tool stays after its gesture; an unlocked one hands back to the default tool.
  f.down(10, 10);
  f.up(10, 10);
  EXPECT_EQ(f.editor->getActiveHandler(), locked.get());
  f.editor->activateHandler("Other");
  EXPECT_FALSE(f.editor->getActiveHandlerLock());
  f.down(10, 10);
  f.up(10, 10);
  EXPECT_EQ(f.editor->getActiveHandler(), f.tool.get());
  // "Drag" was not asked for after "Other": it is the hand-back at the release.
  EXPECT_EQ(changes, (Log{"Locked", "Other", "Drag"}));
  // Going from "Other" to "Drag" leaves the lock at false, so no third notification is sent.
  EXPECT_EQ(locks, (std::vector<bool>{true, false}));
}

TEST(ToolFramework, TheDragKeepsItsPointsInDocumentUnitsAndResets) {
  InputFixture f;
  f.editor->setScale(2);
  const Point origin = f.editor->getOrigin();
  f.down(20, 40);
  EXPECT_TRUE(f.tool->dragging);
  // A document point is the screen point over the scale, less the origin: 20 / 2 and 40 / 2 give
  // (10, 20) before the origin is taken off.
  EXPECT_EQ(f.tool->dragStartPoint, (Point{10 - origin.x, 20 - origin.y}));
  f.move(60, 40);
  EXPECT_EQ(f.tool->dragPoint, (Point{30 - origin.x, 20 - origin.y}));
  EXPECT_EQ(f.tool->path(), "dragging");
  // Only the primary button drags; its release ends the drag.
  f.input().pointerDown({60, 40, 2, 3, 0});
  f.up(60, 40, 2);
  EXPECT_TRUE(f.tool->dragging);
  f.up(60, 40);
  EXPECT_FALSE(f.tool->dragging);
  // (-1, -1) marks that no drag is under way.
  EXPECT_EQ(f.tool->dragStartPoint, (Point{-1, -1}));
  EXPECT_EQ(f.tool->dragPoint, (Point{-1, -1}));
  f.input().pointerDown({60, 40, 2, 2, 0});
  f.up(60, 40, 2);
  EXPECT_FALSE(f.tool->dragging) << "a secondary press does not drag";
}

TEST(ToolFramework, TheActiveToolHearsOfEveryActionUndoAndRedo) {
  struct Counting : DragShapeTool {
    int performed = 0;
    void onActionPerformed(CanvasEditor&) override { ++performed; }
  };
  InputFixture f;
  auto counting = std::make_shared<Counting>();
  f.editor->addHandler(counting);
  f.editor->activateHandler("Drag");
  EXPECT_EQ(counting.get(), f.editor->getActiveHandler()) << "replaced under the same id";
  f.down(10, 10);
  f.move(20, 10);
  f.up(20, 10);
  f.editor->undo();
  f.editor->redo();
  // One each for the drag's action, its undo and its redo; the separate moves do not count.
  EXPECT_EQ(counting->performed, 3);
}

}  // namespace
}  // namespace velmo::editor_test
