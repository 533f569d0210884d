/*
 * Drags a single point of an editable path. initialize copies the path and remembers the point's
 * index and the shape's centre; each update rebuilds the whole list from that copy, so
 * simplification never changes what the index refers to. The new list is shifted to suit the
 * shape's rotation and replaces the old one in a transaction. Hit testing and the start of the
 * drag use the same lookup, so the point that is pressed is the one that moves.
 */
#include "editor/controllers/path_point_controller.h"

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

PathPointController::PathPointController(Manipulator& manipulator, Options options)
    : Controller(manipulator), options(options) {
  hasHandle = true;
}

// Handles are offered only for a path that may be edited, when it is the sole selection and
// handles are not blocked.
bool PathPointController::active(CanvasEditor& editor, Shape& shape) {
  return controllerEdits::editablePath(shape) && onlySelected(editor, shape) && !handlesBlocked(editor);
}

int PathPointController::pointAt(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) const {
  const PathShape* path = controllerEdits::editablePath(shape);
  if (!path) return -1;
  // Brought into the shape's own frame, where the path's points are stored, so a turned shape is
  // hit correctly.
  const Point local = canvasUtils::ccs2lcs(editor.canvas(), shape, event.point());
  return findPathPointAt(editor, *path, local, options.exceptEndPoints);
}

bool PathPointController::mouseIn(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  return pointAt(editor, shape, event) >= 0;
}

std::optional<CursorChoice> PathPointController::mouseCursor(CanvasEditor&, Shape&,
                                                             const CanvasPointerEvent&) {
  return CursorChoice{std::string(Cursor::POINTER), 0};
}

void PathPointController::initialize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  controlPoint = pointAt(editor, shape, event);
  const PathShape* path = controllerEdits::editablePath(shape);
  controlPath = path ? path->path() : Path{};
  startCenter_ = shape.getCenter();
  // A hit also means the path was editable, so controlPath is filled and the index lies inside it.
  if (controlPoint >= 0)
    gridSnapper.setPointToSnap(
        canvasUtils::lcs2gcs(editor.canvas(), shape, controlPath[static_cast<std::size_t>(controlPoint)]));
  openAction(editor, ActionKind::REPATH);
}

void PathPointController::update(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  PathShape* path = controllerEdits::editablePath(shape);
  // The index is checked against the copy from the press, not the current path, which
  // simplification may have made shorter.
  if (!path || controlPoint < 0 || static_cast<std::size_t>(controlPoint) >= controlPath.size()) return;
  // Must run before the travel is measured, since the snap acts on the controller's drag point.
  gridSnapper.snap(editor, shape, *this);
  const Point delta = controllerEdits::localDelta(editor, shape, dragStartPointGCS, dragPointGCS);
  // With no travel the path should be as it was at the press, but an earlier update may have
  // rewritten it. The action is restarted rather than leaving that last result in place.
  if (delta.x == 0 && delta.y == 0) {
    controllerEdits::restartAction(editor, ActionKind::REPATH);
    return;
  }
  const auto index = static_cast<std::size_t>(controlPoint);
  // The travel is added to the point's original position, not to the pointer's, so pressing a
  // handle off its centre does not make the point jump.
  const Point moved = geometry::move(controlPath[index], delta.x, delta.y);
  Path next = pathEdits::dragPoint(controlPath, index, moved, event.shiftDown);
  // The box, and with it the centre the shape turns about, follows the points: shift them so a
  // turned path stays where it is seen.
  const Point shift = pathEdits::keepInPlaceShift(
      startCenter_, geometry::center(geometry::boundingRect(next)), shape.rotate());
  // Applied to every point after simplification, because the centre used for the shift is that of
  // the final list's box.
  next = geometry::movePoints(next, shift.x, shift.y);
  controllerEdits::transactResolving(editor, [&](Transaction& tx) { macro::setPath(tx, *path, next); });
}

void PathPointController::finalize(CanvasEditor& editor, Shape&, const CanvasPointerEvent&) {
  closeAction(editor);
}

void PathPointController::draw(CanvasEditor& editor, Shape& shape) {
  const PathShape* path = controllerEdits::editablePath(shape);
  if (!path) return;
  const Path points = path->path();
  Canvas& canvas = editor.canvas();
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The hit test leaves out the same two points, so no handle is drawn that could not be dragged
    // here.
    if (options.exceptEndPoints && (i == 0 || i + 1 == points.size())) continue;
    drawHandle(canvas, controllerEdits::toCanvas(editor, shape, points[i]), HandleKind::CIRCLE);
  }
  // On a closed path the first and last handles fall on one spot; a filled circle over them marks
  // the join.
  if (path->isClosed() && !options.exceptEndPoints)
    drawHandle(canvas, controllerEdits::toCanvas(editor, shape, points.front()), HandleKind::FILLED_CIRCLE);
}

}  // namespace velmo
