/*
 * Turns a drag into a stroke held in one open insert action. initialize creates the shape from the
 * press point, update appends a point and rewrites the whole path, and finalize closes or cancels
 * the action. The subclasses only supply the shape, and closes_ decides whether the end may join
 * the start.
 */
#include "editor/tools/stroke_factory_handler.h"

#include <string>

#include "document/edit/macros.h"
#include "editor/canvas_editor.h"
#include "editor/tools/shape_insertion.h"
#include "engine_constants.h"
#include "model/geometry/geometry.h"

namespace velmo {

void StrokeFactoryHandler::reset() {
  Handler::reset();
  draggingPoints.clear();
  shape.reset();
  closed = false;
}

void StrokeFactoryHandler::onActivate(CanvasEditor& editor) {
  editor.setCursor(std::string(Cursor::CROSSHAIR));
}

void StrokeFactoryHandler::onDeactivate(CanvasEditor& editor) {
  editor.setCursor(std::string(Cursor::DEFAULT));
}

void StrokeFactoryHandler::initialize(CanvasEditor& editor, const CanvasPointerEvent&) {
  Page* page = editor.getCurrentPage();
  if (!page) return;
  draggingPoints = {dragStartPoint};
  shape = create(editor, draggingPoints);
  if (shape) insertion::begin(editor, *page, shape);
}

void StrokeFactoryHandler::update(CanvasEditor& editor, const CanvasPointerEvent&) {
  Page* page = editor.getCurrentPage();
  // Without a page or a created shape at the press there is no stroke to extend, and without an
  // open action the change would not belong to the insertion.
  if (!shape || !page || !editor.transform().action()) return;
  draggingPoints.push_back(dragPoint);
  // Rebuilt from the raw points each time, so only the newest point is ever replaced.
  Path path = draggingPoints;
  // Worked out anew at each move, so a stroke that touches its start and then moves on is open
  // again.
  closed = closes_ && geometry::distance(path.back(), path.front()) <= SNAP_DISTANCE;
  if (closed) path.back() = path.front();
  editor.transform().transact([&](Transaction& t) {
    macro::setPath(t, *shape, path);
    macro::resolveAllConstraints(t, *page, editor.canvas());
  });
}

void StrokeFactoryHandler::finalize(CanvasEditor& editor, const CanvasPointerEvent&) {
  if (!shape || !editor.transform().action()) return;
  // Measures the distance travelled over the raw points, not the gap between the ends, so a closed
  // loop is kept. A press without a move has one point and length 0, and is cancelled.
  if (geometry::pathLength(draggingPoints) < kMinLength) {
    insertion::cancel(editor);
  } else {
    insertion::finish(editor, shape);
  }
}

ShapePtr FreehandFactoryHandler::create(CanvasEditor& editor, const Path& points) {
  return editor.factory().createFreehand(points, false);
}

ShapePtr HighlighterFactoryHandler::create(CanvasEditor& editor, const Path& points) {
  return editor.factory().createHighlighter(points);
}

}  // namespace velmo
