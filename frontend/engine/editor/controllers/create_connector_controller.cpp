/*
 * Draws a handle beside a selected connectable shape and pulls a new connector out of it. The
 * press opens an insert action, the first effective move adds the connector with its tail on the
 * shape, and later moves reset its path and look for a shape to attach the head to. Creation and
 * all following edits share that action, so one undo removes the connector.
 */
#include "editor/controllers/create_connector_controller.h"

#include "document/edit/macros.h"
#include "document/shapes/connector.h"
#include "editor/canvas_editor.h"
#include "editor/controllers/connection_finder.h"
#include "editor/controllers/controller_edits.h"
#include "editor/controllers/controller_rules.h"
#include "editor/controllers/handles.h"
#include "model/coords/canvas_utils.h"

namespace velmo {

CreateConnectorController::CreateConnectorController(Manipulator& manipulator, Options options)
    : Controller(manipulator), options(std::move(options)) {
  hasHandle = true;
}

Point CreateConnectorController::getControlPoint(CanvasEditor& editor, const Shape& shape) const {
  return getHandlePoint(editor.canvas(), shape, options.position, options.distance);
}

bool CreateConnectorController::active(CanvasEditor& editor, Shape& shape) {
  return editor.options().showCreateConnectorController && shape.boolField(shapeFields().connectable) &&
         onlySelected(editor, shape) && !handlesBlocked(editor);
}

// The handle point is converted to canvas pixels just as in draw, so the area that reacts stays
// where the handle is painted.
bool CreateConnectorController::mouseIn(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  return isInHandle(editor.canvas(), event.point(),
                    controllerEdits::toCanvas(editor, shape, getControlPoint(editor, shape)));
}

std::optional<CursorChoice> CreateConnectorController::mouseCursor(CanvasEditor&, Shape&,
                                                                   const CanvasPointerEvent&) {
  return CursorChoice{std::string(Cursor::POINTER), 0};
}

// Escape ends a drag without calling finalize, so a connector left from such a drag has to be
// forgotten here.
void CreateConnectorController::initialize(CanvasEditor& editor, Shape&, const CanvasPointerEvent&) {
  // The connector is made at the first move: a press alone leaves nothing behind.
  connector = nullptr;
  gridSnapper.setPointToSnap(dragStartPointGCS);
  openAction(editor, ActionKind::INSERT);
}

void CreateConnectorController::update(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent&) {
  Page* page = editor.getCurrentPage();
  if (!page) return;
  gridSnapper.snap(editor, shape, *this);
  // This compares the point after snapping, so a small movement that the grid pulls back to the
  // press point also counts as none.
  if (dragPointGCS == dragStartPointGCS) {
    controllerEdits::restartAction(editor, ActionKind::INSERT);
    // The restart undid the insertion, so the next move has to create and add a new connector
    // instead of editing the removed one.
    connector = nullptr;
    return;
  }
  // Remember this before the pointer is filled, as the transaction below uses it to do the setup
  // once per connector.
  const bool adding = !connector;
  if (adding) connector = std::make_shared<Connector>();
  const ConnectionEnd head = findConnectionEnd(editor, connector.get(), dragPointGCS);
  controllerEdits::transactResolving(editor, [&](Transaction& tx) {
    if (adding) {
      // What a drawn connector gets: a curve that the route constraint keeps on its ends.
      macro::addShape(tx, *connector, *page);
      tx.assign(*connector, "lineType", Json("curve"));
      tx.assign(*connector, "constraints", Json::array({Json::object({{"id", Json("adjust-route")}})}));
      controllerEdits::setConnectorEnd(tx, editor, *connector, false, &shape, {0.5, 0.5});
    }
    // Each move starts again from a plain two-point path. The constraints resolved after this
    // block then work from the current ends, not from the previous route.
    macro::setPath(tx, *connector, {dragStartPointGCS, dragPointGCS});
    controllerEdits::setConnectorEnd(tx, editor, *connector, true, head.shape, head.anchor);
  });
}

void CreateConnectorController::finalize(CanvasEditor& editor, Shape&, const CanvasPointerEvent&) {
  closeAction(editor);
  connector = nullptr;
}

void CreateConnectorController::draw(CanvasEditor& editor, Shape& shape) {
  drawHandle(editor.canvas(), controllerEdits::toCanvas(editor, shape, getControlPoint(editor, shape)),
             HandleKind::FILLED_CIRCLE);
}

void CreateConnectorController::drawDragging(CanvasEditor& editor, Shape&, const CanvasPointerEvent&) {
  // Nothing is drawn between the press and the first effective move, when no connector exists yet.
  if (connector) controllerEdits::drawConnectorEnds(editor, *connector);
}

}  // namespace velmo
