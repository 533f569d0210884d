/*
 * Passes input to a tool's states and its drawing calls to the hooks. Each pointer entry point
 * stores the event before handling it, so an overlay painted during or after the handling uses the
 * newest position. The dragging flag, set by the states or by the tool itself, decides between
 * drag and hover feedback.
 */
#include "editor/tools/handler.h"

#include "editor/canvas_editor.h"
#include "editor/tools/handler_dragging.h"
#include "editor/tools/handler_idle.h"

namespace velmo {

Handler::Handler(std::string id, Options options) : ToolState(std::move(id)), options(options) {
  addChild<HandlerIdle>(*this);
  addChild<HandlerDragging>(*this);
  // Called in a constructor, this runs Handler's own reset and not an override, so fields of
  // derived tools start from their initializers.
  reset();
}

Handler::Handler(std::string id, Options options, OwnGestures) : ToolState(std::move(id)), options(options) {
  reset();
}

void Handler::reset() {
  dragging = false;
  dragStartPoint = {-1, -1};
  dragPoint = {-1, -1};
}

void Handler::complete(CanvasEditor& editor) {
  // Reads the editor's current lock, not options.defaultLock, which only sets the starting value
  // at activation.
  if (!editor.getActiveHandlerLock()) editor.activateDefaultHandler();
}

void Handler::activate(CanvasEditor& editor) {
  // Set before onActivate, so the hook already sees this tool's lock.
  editor.setActiveHandlerLock(options.defaultLock);
  onActivate(editor);
}

void Handler::deactivate(CanvasEditor& editor) { onDeactivate(editor); }

void Handler::pointerDown(CanvasEditor& editor, const CanvasPointerEvent& event) {
  lastEvent_ = event;
  handlePointerDown(editor, event);
}

void Handler::pointerMove(CanvasEditor& editor, const CanvasPointerEvent& event) {
  lastEvent_ = event;
  handlePointerMove(editor, event);
}

void Handler::pointerUp(CanvasEditor& editor, const CanvasPointerEvent& event) {
  lastEvent_ = event;
  handlePointerUp(editor, event);
}

bool Handler::keyDown(CanvasEditor& editor, const CanvasKeyEvent& event) {
  return handleKeyDown(editor, event);
}

void Handler::keyUp(CanvasEditor& editor, const CanvasKeyEvent& event) { handleKeyUp(editor, event); }

void Handler::cancel(CanvasEditor& editor) { handleCancel(editor); }

void Handler::drawOverlay(CanvasEditor& editor, Canvas& canvas) {
  drawSelection(editor, canvas);
  if (!lastEvent_) return;
  if (dragging) {
    drawDragging(editor, canvas, *lastEvent_);
  } else {
    drawHovering(editor, canvas, *lastEvent_);
  }
}

}  // namespace velmo
