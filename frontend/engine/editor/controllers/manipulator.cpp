/*
 * Routes a selected shape's pointer and key events to an ordered list of controllers and draws
 * their feedback. A press goes to the first active controller under the pointer that accepts it,
 * and that one is kept in draggingController. Moves and the release then go straight to it,
 * without asking again whether it is active or hit. The release, a cancel, or a handled key that
 * leaves it not dragging lets it go.
 */
#include "editor/controllers/manipulator.h"

#include "document/shapes/shape.h"
#include "editor/canvas_editor.h"
#include "editor/controllers/handles.h"

namespace velmo {

// The page passes whatever its enable flag says, which keeps multi-selections editable, as they
// are handled with the page as the shape.
bool Manipulator::editable(const Shape& shape) { return shape.isPage() || shape.enable(); }

// Asks the controllers' own dragging flags, not draggingController: a controller can hold a press
// before its drag has begun.
bool Manipulator::isDragging() const {
  for (const auto& controller : controllers) {
    if (controller->dragging) return true;
  }
  return false;
}

bool Manipulator::mouseIn(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  if (!editable(shape)) return false;
  for (const auto& controller : controllers) {
    if (controller->active(editor, shape) && controller->mouseIn(editor, shape, event)) return true;
  }
  return false;
}

bool Manipulator::mouseInHandles(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  if (!editable(shape)) return false;
  for (const auto& controller : controllers) {
    if (controller->hasHandle && controller->active(editor, shape) &&
        controller->mouseIn(editor, shape, event))
      return true;
  }
  return false;
}

std::optional<CursorChoice> Manipulator::mouseCursor(CanvasEditor& editor, Shape& shape,
                                                     const CanvasPointerEvent& event) {
  // Comes before the lock and hit checks, so the cursor stays with the drag when the pointer
  // leaves the handle.
  if (draggingController) return draggingController->mouseCursor(editor, shape, event);
  if (!editable(shape)) return std::nullopt;
  for (const auto& controller : controllers) {
    if (controller->active(editor, shape) && controller->mouseIn(editor, shape, event))
      return controller->mouseCursor(editor, shape, event);
  }
  return std::nullopt;
}

bool Manipulator::pointerDown(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  if (!editable(shape)) return false;
  for (const auto& controller : controllers) {
    // The order of the tests matters: pointerDown runs only on an active controller under the
    // pointer, and one that declines leaves the press to the next in the list.
    if (controller->active(editor, shape) && controller->mouseIn(editor, shape, event) &&
        controller->pointerDown(editor, shape, event)) {
      draggingController = controller.get();
      return true;
    }
  }
  return false;
}

bool Manipulator::pointerMove(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  return draggingController ? draggingController->pointerMove(editor, shape, event) : false;
}

bool Manipulator::pointerUp(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  const bool handled = draggingController ? draggingController->pointerUp(editor, shape, event) : false;
  // Cleared after the call, so the controller still counts as the holder while it finishes, and
  // cleared whether or not it handled the release.
  draggingController = nullptr;
  return handled;
}

bool Manipulator::keyDown(CanvasEditor& editor, Shape& shape, const CanvasKeyEvent& event) {
  // A dragging controller hears its keys (Escape) even if it stopped being active meanwhile.
  if (draggingController && draggingController->keyDown(editor, shape, event)) {
    // The key ended the drag, so the rest of the press belongs to nobody: later moves and the
    // release return false.
    if (!draggingController->dragging) draggingController = nullptr;
    return true;
  }
  if (!editable(shape)) return false;
  for (const auto& controller : controllers) {
    // The holder is skipped because it has already been offered this key above and declined it.
    if (controller.get() != draggingController && controller->active(editor, shape) &&
        controller->keyDown(editor, shape, event))
      return true;
  }
  return false;
}

bool Manipulator::keyUp(CanvasEditor& editor, Shape& shape, const CanvasKeyEvent& event) {
  if (!editable(shape)) return false;
  for (const auto& controller : controllers) {
    if (controller->active(editor, shape) && controller->keyUp(editor, shape, event)) return true;
  }
  return false;
}

void Manipulator::cancel(CanvasEditor& editor) {
  // The pointer is cleared before the controller is told, so anything that runs during its cancel
  // already finds no holder.
  Controller* controller = std::exchange(draggingController, nullptr);
  if (controller) controller->cancel(editor);
}

void Manipulator::draw(CanvasEditor& editor, Shape& shape) {
  // Handles disappear during a drag but stay visible while a press has not yet become one.
  if (isDragging() || !editable(shape)) return;
  // Painted in reverse, so the first controller, which also gets presses first, ends up on top.
  for (auto it = controllers.rbegin(); it != controllers.rend(); ++it) {
    if ((*it)->active(editor, shape)) (*it)->draw(editor, shape);
  }
}

void Manipulator::drawDragging(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  if (draggingController && draggingController->dragging)
    draggingController->drawDragging(editor, shape, event);
}

void Manipulator::drawHovering(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event,
                               double width) {
  // Drawn before the lock check: a locked shape still shows its outline on hover, but no
  // controller feedback.
  drawShapeOutline(editor, shape, width);
  if (!editable(shape)) return;
  for (const auto& controller : controllers) {
    if (controller->active(editor, shape)) controller->drawHovering(editor, shape, event);
  }
}

}  // namespace velmo
