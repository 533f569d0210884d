/*
 * Selects shapes and hands pointer and key input to the manipulator of what is selected. A press
 * first settles the selection, then picks a target, a manipulator with its shape, which receives
 * the moves and the release until the button is up. A press on empty canvas starts a selection
 * band instead, and dragging is true only for that band. Alt copies the selection at the press,
 * and the release then tidies the undo history. Calls to manipulators go through guarded, so an
 * exception derived from std::exception does not stop the rest of the event.
 */
#include "editor/tools/select_handler.h"

#include <exception>
#include <string>

#include "core/log.h"
#include "editor/canvas_editor.h"
#include "editor/controllers/manipulator_registry.h"
#include "editor/tools/tool_drawing.h"
#include "engine_constants.h"
#include "model/coords/canvas_utils.h"
#include "model/geometry/geometry.h"

namespace velmo {
namespace {

// The shape must already be held by a shared_ptr, otherwise shared_from_this throws. Null gives
// null.
ShapePtr owned(Shape* shape) {
  return shape ? std::static_pointer_cast<Shape>(shape->shared_from_this()) : nullptr;
}

// A manipulator's failure is logged; the event is otherwise finished normally.
template <class Call>
void guarded(const char* what, Call&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    logError(std::string("The select tool's manipulator failed in ") + what + ": " + error.what());
  }
}

}  // namespace

void SelectHandler::reset() {
  Handler::reset();
  deselectOnPointerUp.clear();
  pressTarget_ = {};
  pressHeld_ = false;
}

// Handles of selected shapes are tested before any shape body, so a handle can be grabbed even
// where another shape lies on top of it.
Shape* SelectHandler::getShapeAt(CanvasEditor& editor, const CanvasPointerEvent& event) {
  Page* page = editor.getCurrentPage();
  if (!page) return nullptr;
  for (const ShapePtr& selected : editor.selection().getShapes()) {
    Manipulator* manipulator = manipulatorRegistry().get(selected->type());
    if (manipulator && manipulator->mouseInHandles(editor, *selected, event)) return selected.get();
  }
  return page->getShapeAt(editor.canvas(), canvasUtils::ccs2gcs(editor.canvas(), event.point()));
}

// Several selected shapes share the "selections" manipulator, with the page standing in as their
// shape; a single one uses the manipulator registered for its type. Either part can be null, so
// callers test both.
SelectHandler::Target SelectHandler::currentTarget(CanvasEditor& editor) const {
  Page* page = editor.getCurrentPage();
  const ShapeList& selected = editor.selection().getShapes();
  if (!page || selected.empty()) return {};
  if (selected.size() > 1) return {manipulatorRegistry().get("selections"), owned(page)};
  return {manipulatorRegistry().get(selected.front()->type()), selected.front()};
}

SelectHandler::Target SelectHandler::eventTarget(CanvasEditor& editor) const {
  // While a press is held the target stays fixed, even if the selection changes under it;
  // otherwise a drag could pass to another manipulator halfway.
  return pressHeld_ ? pressTarget_ : currentTarget(editor);
}

// With inOnly the manipulator chooses the cursor only if the pointer is inside it or it is
// dragging. Without it, as right after a press, it is asked at once. No choice, or a failure,
// gives the default cursor.
void SelectHandler::setCursor(CanvasEditor& editor, const Target& target, const CanvasPointerEvent& event,
                              bool inOnly) {
  std::optional<CursorChoice> cursor;
  if (target.manipulator && target.shape) {
    guarded("mouseCursor", [&] {
      // A drag keeps its controller's cursor wherever the pointer is, so its handles are not
      // hit-tested (for a selection, each test measures every selected shape).
      if (!inOnly || target.manipulator->isDragging() ||
          target.manipulator->mouseIn(editor, *target.shape, event)) {
        cursor = target.manipulator->mouseCursor(editor, *target.shape, event);
      }
    });
  }
  if (cursor) {
    editor.setCursor(cursor->cursor, cursor->angle);
  } else {
    editor.setCursor(std::string(Cursor::DEFAULT));
  }
}

void SelectHandler::onPointerDown(CanvasEditor& editor, const CanvasPointerEvent& event) {
  Page* page = editor.getCurrentPage();
  if (!page) return;
  editor.duplicatedDragging = false;
  editor.pointerDownUnselectedShape = false;
  const Point point = canvasUtils::ccs2gcs(editor.canvas(), event.point());
  SelectionModel& selection = editor.selection();

  if (event.button == kPrimaryButton) {
    Shape* pressed = getShapeAt(editor, event);
    if (pressed && event.shiftDown) {
      if (selection.isSelected(pressed)) {
        // Deselecting waits for the release, because this press may still become a drag of the
        // whole selection.
        deselectOnPointerUp.push_back(owned(pressed));
      } else {
        selection.select({owned(pressed)}, false);
      }
    } else if (pressed) {
      // Pressing a shape that is already selected leaves the selection alone, so several shapes
      // can be dragged by one of them.
      if (!selection.isSelected(pressed)) {
        editor.pointerDownUnselectedShape = true;
        selection.select({owned(pressed)});
      }
    } else {
      Manipulator* several = manipulatorRegistry().get("selections");
      bool inSelection = false;
      if (selection.size() > 1 && several) {
        // A press in a gap between the selected shapes can still belong to the selection, in which
        // case it starts no band.
        guarded("mouseIn", [&] { inSelection = several->mouseIn(editor, *page, event); });
      }
      if (!inSelection) {
        // With Shift the existing selection is kept, and the band adds to it at the release.
        if (!event.shiftDown) selection.deselectAll();
        dragging = true;
        dragStartPoint = point;
        dragPoint = point;
        editor.onDragStart.emit(ControllerDragEvent{nullptr, point});
      }
    }
    // Alt counts only without the other two modifiers, and copying comes after the selection has
    // been settled.
    if (event.altDown && !event.modDown && !event.shiftDown) startCopies(editor, pressed, point);
  } else if (event.button == kSecondaryButton) {
    // Hidden and locked shapes too, so their context menu can show or unlock them.
    Shape* pressed = page->getShapeAt(editor.canvas(), point, {}, true);
    if (pressed && !selection.isSelected(pressed)) selection.select({owned(pressed)});
    editor.repaint();
  } else {
    editor.repaint(false);
  }

  // Taken only now, so that it reflects the selection changes and the copying above.
  pressTarget_ = currentTarget(editor);
  pressHeld_ = true;
  if (pressTarget_.manipulator && pressTarget_.shape) {
    guarded("pointerDown",
            [&] { pressTarget_.manipulator->pointerDown(editor, *pressTarget_.shape, event); });
  }
  setCursor(editor, pressTarget_, event, false);
}

void SelectHandler::startCopies(CanvasEditor& editor, Shape* pressed, const Point& point) {
  SelectionModel& selection = editor.selection();
  // Hit through a handle, not its body: that shape stays and only the others are copied.
  if (pressed && selection.isSelected(pressed) && !pressed->containsPoint(editor.canvas(), point)) {
    selection.deselect({owned(pressed)});
  }
  if (selection.size() == 0) return;
  // With zero offsets the copies lie exactly on their originals until the drag moves them.
  editor.actions().duplicate(selection.getShapes(), 0, 0);
  editor.duplicatedDragging = true;
}

void SelectHandler::onPointerMove(CanvasEditor& editor, const CanvasPointerEvent& event) {
  editor.repaint(false);
  Page* page = editor.getCurrentPage();
  if (!page) return;
  if (dragging) {
    dragPoint = canvasUtils::ccs2gcs(editor.canvas(), event.point());
    editor.onDrag.emit(ControllerDragEvent{nullptr, dragPoint});
  }
  const Target target = eventTarget(editor);
  if (!target.manipulator || !target.shape) {
    editor.setCursor(std::string(Cursor::DEFAULT));
    return;
  }
  bool drags = false;
  guarded("pointerMove", [&] {
    target.manipulator->pointerMove(editor, *target.shape, event);
    drags = target.manipulator->isDragging();
  });
  // A Shift-press on a selected shape that turned into a drag keeps it selected.
  if (drags) deselectOnPointerUp.clear();
  setCursor(editor, target, event, true);
}

void SelectHandler::onPointerUp(CanvasEditor& editor, const CanvasPointerEvent& event) {
  Page* page = editor.getCurrentPage();
  // Read before the press is released, since eventTarget would otherwise return the current
  // selection's target instead of the pressed one.
  const Target target = eventTarget(editor);
  pressHeld_ = false;
  pressTarget_ = {};
  editor.pointerDownUnselectedShape = false;
  if (!page) {
    reset();
    return;
  }
  const Point point = canvasUtils::ccs2gcs(editor.canvas(), event.point());
  if (!deselectOnPointerUp.empty()) {
    editor.selection().deselect(deselectOnPointerUp);
    deselectOnPointerUp.clear();
  }
  if (dragging && event.button == kPrimaryButton) {
    // The band runs from the press to the release point, so it also counts a last movement for
    // which no move event arrived.
    editor.selection().selectArea(dragStartPoint.x, dragStartPoint.y, point.x, point.y, !event.shiftDown);
  }
  if (target.manipulator && target.shape) {
    guarded("pointerUp", [&] { target.manipulator->pointerUp(editor, *target.shape, event); });
  }
  // The selection may have changed above, so the cursor follows the new target and not the pressed
  // one.
  setCursor(editor, currentTarget(editor), event, true);
  editor.repaint();
  if (dragging) endBand(editor, point);
  // Runs after the manipulator's pointerUp, so a move it finished there is already in the history.
  if (editor.duplicatedDragging) tidyCopies(editor);
}

// Settles the history after an Alt-press. A drag leaves "move" on top of "duplicate", and merging
// them lets one undo take back both. Without a drag "duplicate" is on top and is undone. While an
// action is still open, or with an empty history, nothing is changed.
void SelectHandler::tidyCopies(CanvasEditor& editor) {
  editor.duplicatedDragging = false;
  EditHistory& history = editor.transform();
  if (history.action()) return;
  const auto* top = history.undoHistory().get(0);
  if (!top) return;
  const auto* below = history.undoHistory().get(1);
  const std::string& newest = (*top)->name();
  if (newest == "move" && below && (*below)->name() == "duplicate") {
    history.mergeAction();
  } else if (newest == "duplicate") {
    // An Alt-click: the copies go, and no redo entry is left to bring them back from nothing.
    editor.undo();
    history.clearRedo();
  }
}

// Closes the band without selecting anything, so Escape and a cancel can use it too. Listeners are
// told before the points are wiped.
void SelectHandler::endBand(CanvasEditor& editor, const Point& point) {
  editor.onDragEnd.emit(ControllerDragEvent{nullptr, point});
  dragging = false;
  dragStartPoint = {-1, -1};
  dragPoint = {-1, -1};
}

bool SelectHandler::onKeyDown(CanvasEditor& editor, const CanvasKeyEvent& event) {
  if (!editor.getCurrentPage()) return false;
  const Target target = eventTarget(editor);
  if (target.manipulator && target.shape) {
    // The manipulator gets the key first, while the selection still exists; Escape clears it
    // afterwards.
    guarded("keyDown", [&] { target.manipulator->keyDown(editor, *target.shape, event); });
  }
  if (event.key == "Escape") {
    if (dragging) endBand(editor, dragPoint);
    editor.selection().deselectAll();
    editor.repaint();
  }
  return false;
}

void SelectHandler::onCancel(CanvasEditor& editor) {
  // Only a held press has a target here, so a cancel between presses reaches no manipulator.
  if (pressTarget_.manipulator) guarded("cancel", [&] { pressTarget_.manipulator->cancel(editor); });
  if (dragging) endBand(editor, dragPoint);
  editor.pointerDownUnselectedShape = false;
  editor.duplicatedDragging = false;
  // Comes last, because it clears the pressed target and the drag points used above.
  reset();
  editor.repaint();
}

void SelectHandler::drawSelection(CanvasEditor& editor, Canvas&) {
  Page* page = editor.getCurrentPage();
  if (!page) return;
  const ShapeList& selected = editor.selection().getShapes();
  // The manipulator for the whole selection draws first, so the handles of the single shapes come
  // over it.
  if (selected.size() > 1) {
    if (Manipulator* several = manipulatorRegistry().get("selections")) {
      guarded("draw", [&] { several->draw(editor, *page); });
    }
  }
  for (const ShapePtr& shape : selected) {
    if (Manipulator* manipulator = manipulatorRegistry().get(shape->type())) {
      guarded("draw", [&] { manipulator->draw(editor, *shape); });
    }
  }
}

void SelectHandler::drawHovering(CanvasEditor& editor, Canvas& canvas, const CanvasPointerEvent& event) {
  Page* page = editor.getCurrentPage();
  // No hover outline while the left button is down, for instance while a manipulator drags a
  // shape.
  if (!page || event.leftButtonDown) return;
  Shape* under = page->getShapeAt(editor.canvas(), canvasUtils::ccs2gcs(editor.canvas(), event.point()));
  if (under && !editor.selection().isSelected(under)) toolDrawing::hoverOutline(editor, canvas, *under);
}

void SelectHandler::drawDragging(CanvasEditor& editor, Canvas& canvas, const CanvasPointerEvent&) {
  Page* page = editor.getCurrentPage();
  if (!page) return;
  toolDrawing::rectangle(canvas, dragStartPoint, dragPoint, 1.5);
  // A band may be dragged in any direction: from (50, 50) to (10, 20) it becomes the rectangle
  // from (10, 20) to (50, 50).
  const Rect band = geometry::normalizeRect({dragStartPoint, dragPoint});
  // The shapes the band would select: groups as a whole, hidden and locked ones not.
  page->visit([&](Shape& shape, Shape*) {
    if (shape.isPage() || !shape.visible() || !shape.enable()) return;
    if (shape.overlapRect(editor.canvas(), band)) toolDrawing::hoverOutline(editor, canvas, shape);
  });
}

}  // namespace velmo
