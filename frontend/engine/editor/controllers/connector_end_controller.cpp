/*
 * Lets the user drag either end of a connector to attach it to a shape or leave it free.
 * initialize copies the path and picks the end under the pointer, and each update recomputes the
 * new path from that copy, so results do not build up from one move to the next. update asks
 * findConnectionEnd for a target and writes path and attachment in one transaction. All edits
 * belong to the action opened in initialize and closed in finalize.
 */
#include "editor/controllers/connector_end_controller.h"

#include "document/edit/macros.h"
#include "document/shapes/connector.h"
#include "editor/canvas_editor.h"
#include "editor/controllers/connection_finder.h"
#include "editor/controllers/controller_edits.h"
#include "editor/controllers/controller_rules.h"
#include "editor/controllers/handles.h"
#include "editor/controllers/path_edits.h"
#include "model/coords/canvas_utils.h"

namespace velmo {

ConnectorEndController::ConnectorEndController(Manipulator& manipulator) : Controller(manipulator) {
  hasHandle = true;
}

bool ConnectorEndController::active(CanvasEditor& editor, Shape& shape) {
  return dynamic_cast<Connector*>(&shape) && onlySelected(editor, shape) && !handlesBlocked(editor);
}

bool ConnectorEndController::onEnd(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event,
                                   bool isHead) const {
  const auto* connector = dynamic_cast<const Connector*>(&shape);
  // A path of fewer than two points has no separate ends to grab.
  if (!connector || connector->path().size() < 2) return false;
  const Point anchor = isHead ? connector->getHeadAnchorPoint() : connector->getTailAnchorPoint();
  return isInHandle(editor.canvas(), event.point(), controllerEdits::toCanvas(editor, shape, anchor));
}

bool ConnectorEndController::mouseIn(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  return onEnd(editor, shape, event, false) || onEnd(editor, shape, event, true);
}

std::optional<CursorChoice> ConnectorEndController::mouseCursor(CanvasEditor&, Shape&,
                                                                const CanvasPointerEvent&) {
  return CursorChoice{std::string(Cursor::POINTER), 0};
}

void ConnectorEndController::initialize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  auto* connector = dynamic_cast<Connector*>(&shape);
  controlPath = connector ? controllerEdits::pathWithAnchorPoints(*connector) : Path{};
  // -1 means no end was grabbed, and update then does nothing.
  controlPoint = -1;
  if (onEnd(editor, shape, event, true)) controlPoint = static_cast<int>(controlPath.size()) - 1;
  // When both ends are under the pointer the tail wins.
  if (onEnd(editor, shape, event, false)) controlPoint = 0;
  // The snapper works in global coordinates, so the grabbed end is converted from the connector's
  // frame.
  if (controlPoint >= 0)
    gridSnapper.setPointToSnap(
        canvasUtils::lcs2gcs(editor.canvas(), shape, controlPath[static_cast<std::size_t>(controlPoint)]));
  openAction(editor, ActionKind::RECONNECT);
}

void ConnectorEndController::update(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  auto* connector = dynamic_cast<Connector*>(&shape);
  if (!connector || controlPoint < 0 || controlPath.size() < 2) return;
  // Runs before the drag point is read below, because the snapper is handed this controller.
  gridSnapper.snap(editor, shape, *this);
  // At the press point the action starts over, so a drag that returns there makes no new edit.
  if (dragPointGCS == dragStartPointGCS) {
    controllerEdits::restartAction(editor, ActionKind::RECONNECT);
    return;
  }
  const bool isHead = draggingHead();
  // The end moves by the pointer's travel from the press, so it does not jump to the pointer.
  const Point start = isHead ? controlPath.back() : controlPath.front();
  const Point delta = controllerEdits::localDelta(editor, shape, dragStartPointGCS, dragPointGCS);
  Point point{start.x + delta.x, start.y + delta.y};
  if (event.shiftDown) {
    // With shift held, the angle is snapped around the path point next to the dragged end: the
    // last but one for the head, the second for the tail.
    const Point& neighbour = isHead ? controlPath[controlPath.size() - 2] : controlPath[1];
    point = pathEdits::snapAngle(neighbour, point);
  }
  ConnectionEnd end =
      findConnectionEnd(editor, connector, canvasUtils::lcs2gcs(editor.canvas(), shape, point));
  const Shape* other = isHead ? connector->tail() : connector->head();
  // A shape that already holds the other end is not accepted, so this drag leaves the end free
  // rather than attach both ends to one shape.
  if (end.shape && end.shape == other) end = ConnectionEnd{};
  Path path = controlPath;
  // Only a free end takes the dragged point. With a target, the path goes in as it was at the
  // press, and the shape and anchor passed to setConnectorEnd define the end.
  if (!end.shape) (isHead ? path.back() : path.front()) = point;
  // Path and attachment change in the same transaction, the path first. A free end passes a null
  // shape to setConnectorEnd.
  controllerEdits::transactResolving(editor, [&](Transaction& tx) {
    macro::setPath(tx, *connector, path);
    controllerEdits::setConnectorEnd(tx, editor, *connector, isHead, end.shape, end.anchor);
  });
}

void ConnectorEndController::finalize(CanvasEditor& editor, Shape&, const CanvasPointerEvent&) {
  closeAction(editor);
}

void ConnectorEndController::draw(CanvasEditor& editor, Shape& shape) {
  if (const auto* connector = dynamic_cast<const Connector*>(&shape))
    controllerEdits::drawConnectorEnds(editor, *connector);
}

void ConnectorEndController::drawDragging(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent&) {
  const auto* connector = dynamic_cast<const Connector*>(&shape);
  if (!connector) return;
  controllerEdits::drawConnectorEnds(editor, *connector);
  // The target is read from the connector itself, so the highlighted shape is the one the end is
  // attached to now, not merely the one under the pointer.
  const Shape* target = draggingHead() ? connector->head() : connector->tail();
  if (target && target->boolField(shapeFields().connectable)) drawShapeOutline(editor, *target);
}

}  // namespace velmo
