#pragma once
// A tool: the editor's one active receiver of pointer and key input, which draws its own
// feedback over the page. The default gesture is a primary-button drag: a press starts it
// (initialize), moves update it, the release ends it (finalize) and Escape or a cancel undoes
// what it did. The phases are the child states "idle" and "dragging" (handler_idle.h,
// handler_dragging.h); a tool overrides the hooks, or adds states of its own.
#include <optional>
#include <string>

#include "editor/input/canvas_pointer_event.h"
#include "editor/tools/tool_state.h"
#include "graphics/painter/canvas.h"

namespace velmo {

struct HandlerOptions {
  bool defaultLock = false;  // the tool stays active after each gesture
};

class Handler : public ToolState {
 public:
  using Options = HandlerOptions;

  explicit Handler(std::string id, Options options = {});

  Options options;
  bool dragging = false;
  Point dragStartPoint{-1, -1};  // GCS
  Point dragPoint{-1, -1};       // GCS

  // Idle again: not dragging, both points [-1, -1].
  virtual void reset();
  // The gesture is done: back to the default tool unless the active tool is locked.
  void complete(CanvasEditor& editor);
  void activate(CanvasEditor& editor);
  void deactivate(CanvasEditor& editor);
  virtual void onActivate(CanvasEditor&) {}
  virtual void onDeactivate(CanvasEditor&) {}
  // After every finished action, undo and redo.
  virtual void onActionPerformed(CanvasEditor&) {}

  // Hooks of the default drag (event positions are surface pixels).
  virtual void initialize(CanvasEditor&, const CanvasPointerEvent&) {}
  virtual void update(CanvasEditor&, const CanvasPointerEvent&) {}
  virtual void updateHovering(CanvasEditor&, const CanvasPointerEvent&) {}
  virtual void finalize(CanvasEditor&, const CanvasPointerEvent&) {}

  // What the input router calls. A press arrives as pointerMove then pointerDown.
  void pointerDown(CanvasEditor& editor, const CanvasPointerEvent& event);
  void pointerMove(CanvasEditor& editor, const CanvasPointerEvent& event);
  void pointerUp(CanvasEditor& editor, const CanvasPointerEvent& event);
  // Returns whether the key was consumed (Escape cancelling a drag is not).
  bool keyDown(CanvasEditor& editor, const CanvasKeyEvent& event);
  void keyUp(CanvasEditor& editor, const CanvasKeyEvent& event);
  // The gesture was taken away (pointer cancelled, tool switched, document replaced, editor
  // disabled): what it changed is undone and the tool is idle again; the tool stays active.
  void cancel(CanvasEditor& editor);

  // Drawing hooks: the selection's handles, and the feedback of the hover or the drag, drawn
  // over the freshly painted page at each frame.
  virtual void drawSelection(CanvasEditor&, Canvas&) {}
  virtual void drawHovering(CanvasEditor&, Canvas&, const CanvasPointerEvent&) {}
  virtual void drawDragging(CanvasEditor&, Canvas&, const CanvasPointerEvent&) {}
  // Draws the selection and the feedback for the last pointer event.
  void drawOverlay(CanvasEditor& editor, Canvas& canvas);

  // The last pointer event the tool received.
  const std::optional<CanvasPointerEvent>& lastEvent() const { return lastEvent_; }

 protected:
  // For tools that handle press, move, release and keys themselves (the root state's handlers)
  // instead of the default drag: no child states.
  struct OwnGestures {};
  Handler(std::string id, Options options, OwnGestures);

 private:
  std::optional<CanvasPointerEvent> lastEvent_;
};

}  // namespace velmo
