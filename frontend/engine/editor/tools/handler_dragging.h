/*
 * Turns the pointer events of one drag into the tool's initialize, update and finalize calls,
 * keeping its drag points in document coordinates. Each way out goes through the "idle"
 * transition, whose onExit resets the tool.
 */
#pragma once
// A tool's primary-button drag, from the press to the release, Escape or a cancel.
#include "editor/canvas_editor.h"
#include "editor/tools/handler.h"
#include "model/coords/canvas_utils.h"

namespace velmo {

class HandlerDragging final : public ToolState {
 public:
  explicit HandlerDragging(Handler& tool) : ToolState("dragging"), tool_(tool) {}

 protected:
  void onEnter(CanvasEditor& editor, const CanvasPointerEvent* event) override {
    tool_.dragging = true;
    // The event must not be null here: a transition to "dragging" has to pass the press along, as
    // HandlerIdle does.
    tool_.dragStartPoint = canvasUtils::ccs2gcs(editor.canvas(), event->point());
    tool_.dragPoint = tool_.dragStartPoint;
    tool_.initialize(editor, *event);
    editor.repaint();
  }
  void onExit(CanvasEditor&) override { tool_.reset(); }

  void onPointerMove(CanvasEditor& editor, const CanvasPointerEvent& event) override {
    tool_.dragPoint = canvasUtils::ccs2gcs(editor.canvas(), event.point());
    tool_.update(editor, event);
    editor.repaint();
  }
  void onPointerUp(CanvasEditor& editor, const CanvasPointerEvent& event) override {
    if (event.button != kPrimaryButton) return;
    tool_.finalize(editor, event);
    editor.repaint();
    // The transition follows finalize because the reset wipes the points finalize may read.
    // Completing comes last, as it can switch to another tool.
    tool_.transition(editor, "idle");
    tool_.complete(editor);
  }
  bool onKeyDown(CanvasEditor& editor, const CanvasKeyEvent& event) override {
    if (event.key == "Escape") {
      undoDrag(editor);
      // Escape also completes the tool, whereas onCancel leaves it active.
      tool_.complete(editor);
    }
    return false;
  }
  void onCancel(CanvasEditor& editor) override { undoDrag(editor); }

 private:
  // Whatever the drag changed is undone; the tool is idle.
  void undoDrag(CanvasEditor& editor) {
    // A drag such as a pan opens no action, so there may be none to cancel.
    if (editor.transform().action()) editor.transform().cancelAction();
    editor.documentReverted();
    tool_.transition(editor, "idle");
  }

  Handler& tool_;
};

}  // namespace velmo
