#pragma once
// A tool between gestures: moves hover; a primary-button press starts the drag.
#include "editor/canvas_editor.h"
#include "editor/tools/handler.h"

namespace velmo {

class HandlerIdle final : public ToolState {
 public:
  explicit HandlerIdle(Handler& tool) : ToolState("idle"), tool_(tool) {}

 protected:
  void onPointerMove(CanvasEditor& editor, const CanvasPointerEvent& event) override {
    tool_.updateHovering(editor, event);
    editor.repaint();
  }
  void onPointerDown(CanvasEditor& editor, const CanvasPointerEvent& event) override {
    if (event.button == kPrimaryButton) tool_.transition(editor, "dragging", &event);
  }

 private:
  Handler& tool_;
};

}  // namespace velmo
