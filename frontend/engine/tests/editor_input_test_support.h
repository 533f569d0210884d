/*
 * Drives the editor's input router with short calls and records what reaches the tool. A press
 * leads to initialize, which opens an action; update writes the shape's position into it, and
 * finalize ends it, so a completed drag is one undo entry. The cancel hook only logs: closing the
 * action and restoring the shape happen outside this tool.
 */
#pragma once
// A test tool that drags the shape "r1" sideways as one action, logging what reaches it, and a
// fixture of an editor with that tool active.
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/tools/handler.h"
#include "editor_test_support.h"

namespace velmo::editor_test {

class DragShapeTool : public Handler {
 public:
  explicit DragShapeTool(std::string id = "Drag", HandlerOptions options = {})
      : Handler(std::move(id), options) {}

  std::vector<std::string> log;
  bool failOnUpdate = false;

  void initialize(CanvasEditor& editor, const CanvasPointerEvent&) override {
    log.push_back("initialize");
    editor.transform().startAction("move");
    Shape* shape = asShape(editor.store().getById("r1"));
    startLeft_ = shape ? shape->left() : 0;
  }
  void update(CanvasEditor& editor, const CanvasPointerEvent&) override {
    log.push_back("update");
    // Thrown after the step is logged and while the action from initialize is still open, so
    // recovery has something to cancel.
    if (failOnUpdate) throw std::runtime_error("update broke");
    Shape* shape = asShape(editor.store().getById("r1"));
    if (!shape) return;
    // Measured from the press, not from the previous step, so updates never add up: at scale 1, a
    // press at 10 and moves to 40 and 50 give 130, then 140.
    editor.transform().transact(
        [&](Transaction& t) { t.assign(*shape, "left", Json(startLeft_ + dragPoint.x - dragStartPoint.x)); });
  }
  void updateHovering(CanvasEditor&, const CanvasPointerEvent&) override { log.push_back("hover"); }
  void finalize(CanvasEditor& editor, const CanvasPointerEvent&) override {
    log.push_back("finalize");
    editor.transform().endAction();
  }

 protected:
  void onCancel(CanvasEditor&) override { log.push_back("cancel"); }
  bool onKeyDown(CanvasEditor&, const CanvasKeyEvent& event) override {
    log.push_back("key " + event.key);
    return false;
  }

 private:
  double startLeft_ = 0;
};

struct InputFixture : EditorFixture {
  std::shared_ptr<DragShapeTool> tool = std::make_shared<DragShapeTool>();
  std::shared_ptr<DragShapeTool> other = std::make_shared<DragShapeTool>("Other");

  InputFixture() {
    load(docJson("null", rect("r1", 100, 100)));
    editor->addHandler(tool);
    editor->addHandler(other);
    editor->activateDefaultHandler();
  }

  InputRouter& input() { return editor->input(); }
  double left() { return shape("r1").left(); }
  std::size_t undoEntries() { return editor->transform().undoHistory().size(); }

  // Buttons held for a button's press: primary 1, middle 4.
  static unsigned held(int button) { return button == 1 ? 4 : button == 2 ? 2 : 1; }
  unsigned down(double x, double y, int button = 0, unsigned modifiers = 0) {
    return input().pointerDown({x, y, button, held(button), modifiers});
  }
  // The default mask of 1 means the primary button is held; pass 0 for a hover or a lost release.
  unsigned move(double x, double y, unsigned buttons = 1) {
    return input().pointerMove({x, y, kNoButton, buttons, 0});
  }
  unsigned up(double x, double y, int button = 0) { return input().pointerUp({x, y, button, 0, 0}); }
  unsigned key(const std::string& name, bool release = false) {
    CanvasKeyEvent event;
    // The space bar's key value is a blank while its code is "Space"; for other names both fields
    // get the same text.
    event.key = name == "Space" ? " " : name;
    event.code = name;
    return release ? input().keyUp(event) : input().keyDown(event);
  }
};

}  // namespace velmo::editor_test
