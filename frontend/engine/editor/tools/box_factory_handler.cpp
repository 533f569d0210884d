#include "editor/tools/box_factory_handler.h"

#include <algorithm>
#include <cmath>

#include "document/edit/macros.h"
#include "editor/canvas_editor.h"
#include "editor/tools/shape_insertion.h"
#include "model/coords/canvas_utils.h"

namespace velmo {
namespace {

Rect normalized(const Point& a, const Point& b) {
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

}  // namespace

void BoxFactoryHandler::reset() {
  SnappingHandler::reset();
  shape.reset();
  moved_ = false;
}

void BoxFactoryHandler::initialize(CanvasEditor& editor, const CanvasPointerEvent& event) {
  dragStartPoint = snapped(editor, dragStartPoint);
  Page* page = editor.getCurrentPage();
  if (!page) return;
  // The press point itself is not snapped: a click makes the shape where it was clicked.
  pressPoint_ = canvasUtils::ccs2gcs(editor.canvas(), event.point());
  shape = create(editor, normalized(dragStartPoint, pressPoint_));
  if (shape) insertion::begin(editor, *page, shape);
}

void BoxFactoryHandler::update(CanvasEditor& editor, const CanvasPointerEvent& event) {
  if (!shape || !editor.transform().action()) return;
  Page* page = editor.getCurrentPage();
  if (!page) return;
  // A move that has not left the press point is still a click (a click makes a frame of the
  // default size, which a zero-size box would throw away).
  moved_ = moved_ || canvasUtils::ccs2gcs(editor.canvas(), event.point()) != pressPoint_;
  if (!moved_) return;
  dragPoint = snapped(editor, dragPoint);
  guideCorners(dragStartPoint, dragPoint);
  Point corner = dragPoint;
  if (squareWithShift_ && event.shiftDown) {
    // Both sides take the longer one, growing the way the pointer went.
    const double dx = dragPoint.x - dragStartPoint.x;
    const double dy = dragPoint.y - dragStartPoint.y;
    const double side = std::max(std::abs(dx), std::abs(dy));
    corner = {dragStartPoint.x + (dx < 0 ? -side : side), dragStartPoint.y + (dy < 0 ? -side : side)};
  }
  const Rect box = normalized(dragStartPoint, corner);
  editor.transform().transact([&](Transaction& t) {
    t.assign(*shape, "left", Json(box.p1.x));
    t.assign(*shape, "top", Json(box.p1.y));
    t.assign(*shape, "width", Json(box.p2.x - box.p1.x));
    t.assign(*shape, "height", Json(box.p2.y - box.p1.y));
    macro::resolveAllConstraints(t, *page, editor.canvas());
  });
  dragged(editor, normalized(dragStartPoint, dragPoint));
}

void BoxFactoryHandler::finalize(CanvasEditor& editor, const CanvasPointerEvent&) {
  if (!shape || !editor.transform().action()) return;
  if (shape->width() < kMinSize && shape->height() < kMinSize) {
    insertion::cancel(editor);
    return;
  }
  completing(editor);
  insertion::finish(editor, shape);
}

}  // namespace velmo
