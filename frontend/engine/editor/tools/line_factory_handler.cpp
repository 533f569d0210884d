/*
 * Draws a line whose shape is inserted at the press and reshaped until it is finished or
 * cancelled. The array points holds the fixed points, while dragPoint is the rubber end that
 * follows the pointer. A release without movement switches to click-by-click drawing; otherwise
 * the release ends the line. Every normal ending goes through finish, which keeps or discards the
 * shape, then reset and complete.
 */
#include "editor/tools/line_factory_handler.h"

#include <cmath>
#include <numbers>

#include "document/edit/macros.h"
#include "document/shapes/line.h"
#include "editor/canvas_editor.h"
#include "editor/tools/angle_snap.h"
#include "editor/tools/shape_insertion.h"
#include "engine_constants.h"
#include "model/coords/canvas_utils.h"
#include "model/geometry/geometry.h"

namespace velmo {

void LineFactoryHandler::reset() {
  SnappingHandler::reset();
  points.clear();
  closed = false;
  draggingMoved = false;
  multiPointMode = false;
  shape.reset();
}

void LineFactoryHandler::onActivate(CanvasEditor& editor) {
  reset();
  SnappingHandler::onActivate(editor);
}

void LineFactoryHandler::onDeactivate(CanvasEditor& editor) {
  // A line left half drawn keeps its fixed points; its action never stays open.
  if (shape && editor.transform().action()) {
    // Writing only the fixed points drops the rubber segment before the line is kept or discarded.
    setPath(editor, points);
    finish(editor);
  }
  reset();
  SnappingHandler::onDeactivate(editor);
}

void LineFactoryHandler::onPointerDown(CanvasEditor& editor, const CanvasPointerEvent& event) {
  if (!multiPointMode) {
    if (event.button != kPrimaryButton) return;
    dragging = true;
    dragStartPoint = canvasUtils::ccs2gcs(editor.canvas(), event.point());
    dragPoint = dragStartPoint;
    start(editor);
    editor.repaint();
    return;
  }
  // The move that precedes each press has already refreshed closed and dragPoint through
  // updateRubber.
  if (closed) {
    // The rubber point sits on the first point: a closed polygon.
    Path path = points;
    path.push_back(points.front());
    setPath(editor, path);
    end(editor);
    return;
  }
  // With Shift down the point already lies on its snapped angle, and snapping it again could pull
  // it off.
  if (!event.shiftDown) dragPoint = snapped(editor, dragPoint);
  // Double-clicking at a third point C ends the line there: the first press adds C, and the second
  // finds itself within SNAP_DISTANCE of it. At least two points are needed, so a second press
  // near the first point does not end the line.
  if (points.size() >= 2 && geometry::distance(dragPoint, points.back()) <= SNAP_DISTANCE) {
    finishMultipointMode(editor);
  } else {
    points.push_back(dragPoint);
  }
}

void LineFactoryHandler::onPointerMove(CanvasEditor& editor, const CanvasPointerEvent& event) {
  if (!dragging) {
    updateHovering(editor, event);
    editor.repaint();
    return;
  }
  draggingMoved = true;
  updateRubber(editor, event);
  editor.repaint();
}

void LineFactoryHandler::onPointerUp(CanvasEditor& editor, const CanvasPointerEvent&) {
  // In click-by-click drawing the presses fix the points, so releases are ignored.
  if (!dragging || multiPointMode) return;
  if (!draggingMoved) {
    multiPointMode = true;
    return;
  }
  points.push_back(dragPoint);
  end(editor);
}

bool LineFactoryHandler::onKeyDown(CanvasEditor& editor, const CanvasKeyEvent& event) {
  // During a plain drag only the first point is fixed, so either key leaves a line without length,
  // which finish cancels.
  if (dragging && (event.key == "Escape" || event.key == "Enter")) finishMultipointMode(editor);
  return false;
}

void LineFactoryHandler::onCancel(CanvasEditor& editor) {
  // The press was taken away: whatever this line had become is undone.
  if (shape) insertion::cancel(editor);
  reset();
  editor.repaint();
}

void LineFactoryHandler::finishMultipointMode(CanvasEditor& editor) {
  setPath(editor, points);
  end(editor);
}

void LineFactoryHandler::start(CanvasEditor& editor) {
  const Point first = snapped(editor, dragStartPoint);
  points = {first};
  dragPoint = first;
  Page* page = editor.getCurrentPage();
  if (!page) return;
  shape = editor.factory().createLine(points, false);
  if (shape) insertion::begin(editor, *page, shape);
}

void LineFactoryHandler::updateRubber(CanvasEditor& editor, const CanvasPointerEvent& event) {
  Point rubber = canvasUtils::ccs2gcs(editor.canvas(), event.point());
  // With three fixed points, returning to the first closes a triangle; with two it would only
  // retrace the single segment.
  closed = points.size() > 2 && geometry::distance(rubber, points.front()) <= SNAP_DISTANCE;
  if (closed) {
    rubber = points.front();
  } else {
    rubber = snapped(editor, rubber);
    // The angle is applied after snapping, so it wins where the two disagree.
    if (event.shiftDown && !points.empty()) rubber = snapAngle(points.back(), rubber);
  }
  dragPoint = rubber;
  Path path = points;
  path.push_back(rubber);
  setPath(editor, path);
}

void LineFactoryHandler::setPath(CanvasEditor& editor, const Path& path) {
  Page* page = editor.getCurrentPage();
  // The shape stays null when the press found no page; the gesture then runs on without touching
  // the document.
  if (!shape || !page || !editor.transform().action() || path.empty()) return;
  editor.transform().transact([&](Transaction& t) {
    macro::setPath(t, *shape, path);
    macro::resolveAllConstraints(t, *page, editor.canvas());
  });
}

void LineFactoryHandler::finish(CanvasEditor& editor) {
  if (!shape || !editor.transform().action()) return;
  const auto* line = dynamic_cast<const PathShape*>(shape.get());
  // A path of length 1.5 is cancelled and leaves no shape; one of exactly 2 is kept.
  if (!line || geometry::pathLength(line->path()) < kMinLength) {
    insertion::cancel(editor);
  } else {
    insertion::finish(editor, shape);
  }
}

void LineFactoryHandler::end(CanvasEditor& editor) {
  finish(editor);
  // Drops the shape before complete, which may deactivate this tool; onDeactivate then finds no
  // line to finish a second time.
  reset();
  editor.repaint();
  complete(editor);
}

}  // namespace velmo
