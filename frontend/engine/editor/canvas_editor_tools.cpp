// The editor's tools and the history operations that must first end a running drag.
#include "editor/canvas_editor.h"

namespace velmo {

void CanvasEditor::activateHandler(std::string_view id) {
  Handler* found = tools_.get(id);
  if (!found || found == tools_.active.get()) return;
  // The tool that took the press gets its cancel before it is deactivated.
  input_.cancelGesture();
  if (tools_.active) tools_.active->deactivate(*this);
  for (const auto& tool : tools_.all()) {
    if (tool.get() == found) tools_.active = tool;
  }
  found->activate(*this);
  tools_.onActiveHandlerChange.emit(found->id());
  repaint();
}

void CanvasEditor::activateDefaultHandler() {
  if (!tools_.defaultHandlerId.empty()) activateHandler(tools_.defaultHandlerId);
}

void CanvasEditor::setActiveHandlerLock(bool lock) {
  if (tools_.lock == lock) return;
  tools_.lock = lock;
  tools_.onActiveHandlerLockChange.emit(lock);
}

bool CanvasEditor::undo() {
  input_.finishGesture();
  return transform().undo();
}

bool CanvasEditor::redo() {
  input_.finishGesture();
  return transform().redo();
}

}  // namespace velmo
