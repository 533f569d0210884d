/*
 * Drags a selected connector as a whole, rebuilding its path at each move from the copy taken at
 * the press, so that rounding and snapping don't add up over the drag. The press records the
 * attached shapes and prepares the snappers. A move then snaps the drag, limits it to the
 * permitted axes, picks a container and decides whether each attached end may stay. Path, ends and
 * parent go into one transaction, after which the page's constraints are resolved.
 */
#include "editor/controllers/connector_move_controller.h"

#include <cmath>
#include <vector>

#include "document/edit/macros.h"
#include "document/shapes/connector.h"
#include "editor/canvas_editor.h"
#include "editor/controllers/connection_finder.h"
#include "editor/controllers/controller_edits.h"
#include "editor/controllers/controller_rules.h"
#include "editor/controllers/drop_rules.h"
#include "editor/controllers/handles.h"
#include "editor/snapping/controller_snapping.h"
#include "model/coords/canvas_utils.h"
#include "model/geometry/geometry.h"

namespace velmo {

ConnectorMoveController::ConnectorMoveController(Manipulator& manipulator) : Controller(manipulator) {}

bool ConnectorMoveController::active(CanvasEditor& editor, Shape& shape) {
  return dynamic_cast<Connector*>(&shape) && editor.selection().size() == 1 &&
         editor.selection().isSelected(&shape) && shape.stringField(shapeFields().movable) != "none";
}

std::optional<CursorChoice> ConnectorMoveController::mouseCursor(CanvasEditor&, Shape&,
                                                                 const CanvasPointerEvent&) {
  return CursorChoice{std::string(Cursor::MOVE), 0};
}

void ConnectorMoveController::initialize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent&) {
  auto* connector = dynamic_cast<Connector*>(&shape);
  shiftMove = "none";
  initialHead = connector ? connector->head() : nullptr;
  initialTail = connector ? connector->tail() : nullptr;
  // Attached ends start from their anchor points, so that shifting this path moves the points
  // later tested against the attached shapes.
  controlPath = connector ? controllerEdits::pathWithAnchorPoints(*connector) : Path{};
  container = nullptr;
  // The connector's left-top corner is what goes to the grid, not the spot that was pressed.
  gridSnapper.setPointToSnap({shape.left(), shape.top()});
  // A connector held by both ends goes where its shapes let it; one with a free end lines up.
  snapsToObjects_ = !initialHead || !initialTail;
  moveSnapper.setReferencePoints(editor, {&shape});
  moveSnapper.setRectToSnap(editor, shape, shape.getBoundingRect());
  openAction(editor, ActionKind::REPATH);
}

Shape* ConnectorMoveController::findContainer(CanvasEditor& editor, Shape& connector) const {
  Page* page = editor.getCurrentPage();
  if (!page) return nullptr;
  // The connector and the shapes inside it are left out of the search, so it can't be dropped into
  // itself.
  std::vector<const Shape*> exclude;
  connector.traverse([&](Obj& object, Obj*) {
    if (const Shape* shape = asShape(&object)) exclude.push_back(shape);
  });
  Shape* found = page->getContainerAt(editor.canvas(), dragPointGCS, exclude);
  // The page takes the connector when nothing lies under the pointer or the shape found there
  // refuses it.
  if (!found || found->isPage() || !canDropInto(*found, connector)) return page;
  return found;
}

void ConnectorMoveController::update(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  auto* connector = dynamic_cast<Connector*>(&shape);
  if (!connector || controlPath.empty()) return;
  // The first nonzero step with Shift down fixes the axis for the rest of the drag. A step of (3,
  // -5) gives "vert", and so does a tie. Releasing Shift frees the movement but keeps the chosen
  // axis for the next time Shift is held.
  if (event.shiftDown && shiftMove == "none" && (dxStepGCS != 0 || dyStepGCS != 0))
    shiftMove = std::fabs(dxStepGCS) > std::fabs(dyStepGCS) ? "horz" : "vert";
  gridSnapper.snap(editor, shape, *this);
  const bool shiftHorz = event.shiftDown && shiftMove == "horz",
             shiftVert = event.shiftDown && shiftMove == "vert";
  if (snapsToObjects_) {
    // An axis locked by Shift is excluded from object snapping too, or a guide could pull the
    // connector off its line.
    const Point correction = moveSnapper.snap(editor, shape, dxGCS, dyGCS, !shiftVert, !shiftHorz);
    if (correction.x != 0 || correction.y != 0)
      moveDragPointGCS(editor, shape, *this, correction.x, correction.y);
  }
  // Read the deltas after both snappers, since snapping may have moved the drag point.
  double moveX = dxGCS, moveY = dyGCS;
  if (shiftHorz) moveY = 0;
  if (shiftVert) moveX = 0;
  const std::string& movable = connector->stringField(shapeFields().movable);
  if (movable == "vert" || movable == "none") moveX = 0;
  if (movable == "horz" || movable == "none") moveY = 0;
  // A drag of (0, 12) on a connector that is movable "horz" ends up here as (0, 0). Earlier moves
  // may already have changed the document, so they are undone instead of leaving the last position
  // in place.
  if (moveX == 0 && moveY == 0) {
    controllerEdits::restartAction(editor, ActionKind::REPATH);
    return;
  }
  container = findContainer(editor, shape);
  // The path runs from tail to head: front() is tested for the tail and back() for the head.
  const Path path = geometry::movePoints(controlPath, moveX, moveY);
  // An end stays attached only to the very shape it was attached to, while over it.
  const auto keep = [&](Shape* initial, const Point& end) {
    if (!initial) return ConnectionEnd{};
    const ConnectionEnd found = findConnectionEnd(editor, connector, end);
    return found.shape == initial ? found : ConnectionEnd{};
  };
  const ConnectionEnd head = keep(initialHead, path.back());
  const ConnectionEnd tail = keep(initialTail, path.front());
  controllerEdits::transactResolving(editor, [&](Transaction& tx) {
    macro::setPath(tx, *connector, path);
    controllerEdits::setConnectorEnd(tx, editor, *connector, true, head.shape, head.anchor);
    controllerEdits::setConnectorEnd(tx, editor, *connector, false, tail.shape, tail.anchor);
    // The parent changes only when it differs, so moving within one container records no
    // reparenting.
    if (container && connector->parentObject() != container) macro::changeParent(tx, *connector, container);
  });
}

void ConnectorMoveController::finalize(CanvasEditor& editor, Shape&, const CanvasPointerEvent&) {
  closeAction(editor);
}

void ConnectorMoveController::drawDragging(CanvasEditor& editor, Shape&, const CanvasPointerEvent&) {
  if (container && !container->isPage()) drawShapeOutline(editor, *container, 3);
  if (snapsToObjects_) {
    drawSnapGuides(editor, moveSnapper.guidePoints, moveSnapper.references(), moveSnapper.snappedX,
                   moveSnapper.snappedY);
  }
}

}  // namespace velmo
