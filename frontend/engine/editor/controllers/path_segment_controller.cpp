/*
 * Adds a point to an editable path by pulling on the middle of a segment. initialize keeps the
 * path, the segment's index and the place of its handle; each update inserts one point into that
 * unchanged copy, so a long drag still adds no more than one. The result is shifted for the
 * shape's rotation and written in a transaction. The segment handles used for hitting, starting
 * and drawing all come from pathSegmentHandlePoints.
 */
#include "editor/controllers/path_segment_controller.h"

#include "document/edit/macros.h"
#include "document/shapes/path_shape.h"
#include "editor/canvas_editor.h"
#include "editor/controllers/controller_edits.h"
#include "editor/controllers/controller_rules.h"
#include "editor/controllers/handles.h"
#include "editor/controllers/path_edits.h"
#include "editor/controllers/path_finders.h"
#include "model/coords/canvas_utils.h"
#include "model/geometry/geometry.h"

namespace velmo {

PathSegmentController::PathSegmentController(Manipulator& manipulator) : Controller(manipulator) {
  hasHandle = true;
}

// The conditions match those for dragging a point, so both kinds of handle appear and disappear
// together.
bool PathSegmentController::active(CanvasEditor& editor, Shape& shape) {
  return controllerEdits::editablePath(shape) && onlySelected(editor, shape) && !handlesBlocked(editor);
}

// Returns the index of the segment's first point, or -1 when the path is not editable or no handle
// is hit.
int PathSegmentController::segmentAt(CanvasEditor& editor, Shape& shape,
                                     const CanvasPointerEvent& event) const {
  const PathShape* path = controllerEdits::editablePath(shape);
  if (!path) return -1;
  return findPathSegmentAt(editor, *path, canvasUtils::ccs2lcs(editor.canvas(), shape, event.point()));
}

bool PathSegmentController::mouseIn(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  return segmentAt(editor, shape, event) >= 0;
}

std::optional<CursorChoice> PathSegmentController::mouseCursor(CanvasEditor&, Shape&,
                                                               const CanvasPointerEvent&) {
  return CursorChoice{std::string(Cursor::POINTER), 0};
}

void PathSegmentController::initialize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  const PathShape* path = controllerEdits::editablePath(shape);
  controlPath = path ? path->path() : Path{};
  controlPoint = segmentAt(editor, shape, event);
  startCenter_ = shape.getCenter();
  if (path && controlPoint >= 0) {
    // The new point starts where its handle is drawn (on a curve, the curve) and follows the
    // pointer from there.
    const Path handles = pathSegmentHandlePoints(*path);
    // The index came from a search of this same list, so it is within range.
    startHandle_ = handles[static_cast<std::size_t>(controlPoint)];
    gridSnapper.setPointToSnap(canvasUtils::lcs2gcs(editor.canvas(), shape, startHandle_));
  }
  // Opened even when no segment was hit, because finalize closes the action without a check.
  openAction(editor, ActionKind::REPATH);
}

void PathSegmentController::update(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  PathShape* path = controllerEdits::editablePath(shape);
  // Segment i needs point i + 1 as well, so the last point's index is refused: with 3 points, only
  // 0 and 1 pass.
  if (!path || controlPoint < 0 || static_cast<std::size_t>(controlPoint) + 1 >= controlPath.size()) return;
  gridSnapper.snap(editor, shape, *this);
  const Point delta = controllerEdits::localDelta(editor, shape, dragStartPointGCS, dragPointGCS);
  // The pointer is back where it started, so no point is to be added. Restarting the action deals
  // with a point that an earlier update may have written.
  if (delta.x == 0 && delta.y == 0) {
    controllerEdits::restartAction(editor, ActionKind::REPATH);
    return;
  }
  // Measured from the handle and not from the straight middle of the segment, which can lie
  // elsewhere when the outline is curved.
  const Point moved = geometry::move(startHandle_, delta.x, delta.y);
  Path next =
      pathEdits::insertPoint(controlPath, static_cast<std::size_t>(controlPoint), moved, event.shiftDown);
  // A pulled point can enlarge the box and so move the centre the shape turns about. The centre
  // from the press is compared with that of the new box; without rotation the shift is zero.
  const Point shift = pathEdits::keepInPlaceShift(
      startCenter_, geometry::center(geometry::boundingRect(next)), shape.rotate());
  next = geometry::movePoints(next, shift.x, shift.y);
  // The path is replaced as a whole, so the point inserted by the previous update disappears with
  // the old list.
  controllerEdits::transactResolving(editor, [&](Transaction& tx) { macro::setPath(tx, *path, next); });
}

void PathSegmentController::finalize(CanvasEditor& editor, Shape&, const CanvasPointerEvent&) {
  closeAction(editor);
}

void PathSegmentController::draw(CanvasEditor& editor, Shape& shape) {
  const PathShape* path = controllerEdits::editablePath(shape);
  if (!path) return;
  // Unlike a plain circle, a plus sign shows its direction, so the handle is given the shape's
  // angle on the canvas.
  const double angle = canvasUtils::angleInCCS(editor.canvas(), shape);
  for (const Point& handle : pathSegmentHandlePoints(*path))
    drawHandle(editor.canvas(), controllerEdits::toCanvas(editor, shape, handle),
               HandleKind::CIRCLE_WITH_PLUS, angle);
}

}  // namespace velmo
