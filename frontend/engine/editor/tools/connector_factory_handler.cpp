/*
 * Draws a connector from press to release. The press fixes the tail and inserts the shape; each
 * move looks up the head again and rewrites it with the path in one transaction; the release keeps
 * or cancels the insertion. tailEnd and headEnd carry the attached shapes from these steps to the
 * drawing code, where null means a free end.
 */
#include "editor/tools/connector_factory_handler.h"

#include "document/edit/macros.h"
#include "document/shapes/connector.h"
#include "editor/canvas_editor.h"
#include "editor/controllers/connection_finder.h"
#include "editor/tools/angle_snap.h"
#include "editor/tools/shape_insertion.h"
#include "editor/tools/tool_drawing.h"
#include "model/coords/canvas_utils.h"
#include "model/geometry/geometry.h"

namespace velmo {
namespace {

// Turns the finder's raw pointer into shared ownership, so an attached shape stays alive for the
// length of the drag.
ShapePtr owned(Shape* shape) {
  return shape ? std::static_pointer_cast<Shape>(shape->shared_from_this()) : nullptr;
}

}  // namespace

void ConnectorFactoryHandler::reset() {
  SnappingHandler::reset();
  tailEnd.reset();
  headEnd.reset();
  tailAnchor = {0.5, 0.5};
  headAnchor = {0.5, 0.5};
  shape.reset();
}

void ConnectorFactoryHandler::initialize(CanvasEditor& editor, const CanvasPointerEvent& event) {
  // Snapped before the lookup, so the tail's shape and anchor are found at the very point where
  // the path starts.
  dragStartPoint = snapped(editor, dragStartPoint);
  Page* page = editor.getCurrentPage();
  if (!page) return;
  const ConnectionEnd tail = findConnectionEnd(editor, nullptr, dragStartPoint);
  tailEnd = owned(tail.shape);
  tailAnchor = tail.anchor;
  const Point press = canvasUtils::ccs2gcs(editor.canvas(), event.point());
  shape = editor.factory().createConnector(tailEnd, tailAnchor, nullptr, {0.5, 0.5}, {dragStartPoint, press});
  if (shape) insertion::begin(editor, *page, shape);
}

void ConnectorFactoryHandler::update(CanvasEditor& editor, const CanvasPointerEvent& event) {
  Page* page = editor.getCurrentPage();
  if (!shape || !page || !editor.transform().action()) return;
  dragPoint = snapped(editor, dragPoint);
  // Applied after snapping, so the angle wins and the point may leave the grid. From (0, 0), a
  // pointer at (100, 20) lies at about 11.3 degrees and moves to 15, giving about (98.5, 26.4).
  // The head is then looked up at the turned point.
  if (event.shiftDown) dragPoint = snapAngle(dragStartPoint, dragPoint);
  const ConnectionEnd head = findConnectionEnd(editor, shape.get(), dragPoint);
  headEnd = owned(head.shape);
  headAnchor = head.anchor;
  editor.transform().transact([&](Transaction& t) {
    // The two ends; the connector's route constraint fills in the rest.
    macro::setPath(t, *shape, {dragStartPoint, dragPoint});
    // Written on each move even when null, so dragging off a shape frees the head again. The
    // constraints are resolved last, when the path, head and anchor are all in place to route
    // from.
    t.assignRef(*shape, "head", ObjRef(headEnd));
    t.assign(*shape, "headAnchor", Json(JsonArray{Json(headAnchor.x), Json(headAnchor.y)}));
    macro::resolveAllConstraints(t, *page, editor.canvas());
  });
}

void ConnectorFactoryHandler::finalize(CanvasEditor& editor, const CanvasPointerEvent&) {
  if (!shape || !editor.transform().action()) return;
  const auto* connector = dynamic_cast<const Connector*>(shape.get());
  // The length is taken along the routed path, not straight between the ends. A length of 1.5 is
  // cancelled, exactly 2 is kept.
  if (!connector || geometry::pathLength(connector->path()) < kMinLength) {
    insertion::cancel(editor);
  } else {
    insertion::finish(editor, shape);
  }
}

void ConnectorFactoryHandler::drawHovering(CanvasEditor& editor, Canvas& canvas,
                                           const CanvasPointerEvent& event) {
  const ConnectionEnd end =
      findConnectionEnd(editor, nullptr, canvasUtils::ccs2gcs(editor.canvas(), event.point()));
  if (end.shape) toolDrawing::hoverOutline(editor, canvas, *end.shape);
  drawGuides(editor);
}

void ConnectorFactoryHandler::drawDragging(CanvasEditor& editor, Canvas& canvas, const CanvasPointerEvent&) {
  const auto* connector = dynamic_cast<const Connector*>(shape.get());
  // If the connector has left the store, the path is empty and only the guides are drawn; front
  // and back below need at least one point.
  const Path path = connector && editor.store().has(*connector) ? connector->path() : Path{};
  if (!path.empty()) {
    if (tailEnd) toolDrawing::hoverOutline(editor, canvas, *tailEnd);
    if (headEnd) toolDrawing::hoverOutline(editor, canvas, *headEnd);
    // An attached end is marked at its anchor, which may lie apart from where the route stops, and
    // the dashed line joins the two. A free end is marked at the path's own end and needs no such
    // line.
    const Point tailPoint = tailEnd ? connector->getTailAnchorPoint() : path.front();
    const Point headPoint = headEnd ? connector->getHeadAnchorPoint() : path.back();
    if (tailEnd) toolDrawing::dashedLine(canvas, tailPoint, path.front());
    if (headEnd) toolDrawing::dashedLine(canvas, headPoint, path.back());
    toolDrawing::endMarker(canvas, tailPoint, tailEnd != nullptr);
    toolDrawing::endMarker(canvas, headPoint, headEnd != nullptr);
  }
  drawGuides(editor);
}

}  // namespace velmo
