/*
 * Shared editing steps for controllers that work on connectors and paths. Changes go through
 * transactResolving, which runs the caller's edits and then the page's constraints in the same
 * transaction, so both are undone together. The remaining helpers attach ends, build the path a
 * drag starts from, rewind an action and convert between document, local and canvas coordinates.
 */
#include "editor/controllers/controller_edits.h"

#include "document/edit/macros.h"
#include "document/shapes/connector.h"
#include "document/shapes/path_shape.h"
#include "editor/controllers/handles.h"
#include "editor/canvas_editor.h"
#include "model/coords/canvas_utils.h"

namespace velmo::controllerEdits {

PathShape* editablePath(Shape& shape) {
  auto* path = dynamic_cast<PathShape*>(&shape);
  return path && path->boolField(PathShape::pathFields().pathEditable) ? path : nullptr;
}

void transactResolving(CanvasEditor& editor, const std::function<void(Transaction&)>& fn) {
  editor.transform().transact([&](Transaction& tx) {
    fn(tx);
    // Constraints run after fn because they have to see the new points and attachments. Without a
    // current page, fn's edits stand alone.
    if (Page* page = editor.getCurrentPage()) macro::resolveAllConstraints(tx, *page, editor.canvas());
  });
}

bool setConnectorEnd(Transaction& tx, CanvasEditor& editor, Connector& connector, bool isHead, Shape* target,
                     const Point& anchor) {
  // The reference is looked up by id in the editor's store, and a null target becomes a null
  // reference, which detaches the end.
  const ObjRef ref = target ? ObjRef(editor.store().getPtrById(target->id())) : ObjRef(nullptr);
  bool changed = tx.assignRef(connector, isHead ? "head" : "tail", ref);
  // The assignment stands to the left of || on purpose: with the operands swapped, a changed
  // reference would skip storing the anchor.
  changed = tx.assign(connector, isHead ? "headAnchor" : "tailAnchor", Json::array({anchor.x, anchor.y})) ||
            changed;
  return changed;
}

Path pathWithAnchorPoints(const Connector& connector) {
  Path path = connector.path();
  if (path.empty()) return path;
  // Free ends keep their path point. An empty path has returned already, since front() and back()
  // need at least one point.
  if (connector.tail()) path.front() = connector.getTailAnchorPoint();
  if (connector.head()) path.back() = connector.getHeadAnchorPoint();
  return path;
}

void drawConnectorEnds(CanvasEditor& editor, const Connector& connector) {
  const Path path = connector.path();
  if (path.empty()) return;
  Canvas& canvas = editor.canvas();
  const auto end = [&](bool isHead) {
    const bool attached = (isHead ? connector.head() : connector.tail()) != nullptr;
    const Point anchor =
        toCanvas(editor, connector, isHead ? connector.getHeadAnchorPoint() : connector.getTailAnchorPoint());
    const Point tip = toCanvas(editor, connector, isHead ? path.back() : path.front());
    drawDashedLine(canvas, anchor, tip);
    drawHandle(canvas, anchor, attached ? HandleKind::FILLED_CIRCLE : HandleKind::CIRCLE);
  };
  end(false);
  end(true);
}

void restartAction(CanvasEditor& editor, std::string_view name) {
  EditHistory& history = editor.transform();
  // An action that is still empty is kept as it is. One with changes is cancelled and the display
  // brought up to date before a new one starts, so the drag continues with an open action.
  if (history.action() && !history.action()->empty()) {
    history.cancelAction();
    editor.documentReverted();
  }
  if (!history.action()) history.startAction(name);
}

Point localDelta(CanvasEditor& editor, const Shape& shape, const Point& fromGCS, const Point& toGCS) {
  // Both points are converted through the shape's present frame, so the frame's origin drops out
  // of the difference and only the drag remains.
  const Point from = canvasUtils::gcs2lcs(editor.canvas(), shape, fromGCS);
  const Point to = canvasUtils::gcs2lcs(editor.canvas(), shape, toGCS);
  return {to.x - from.x, to.y - from.y};
}

Point toCanvas(CanvasEditor& editor, const Shape& shape, const Point& local) {
  return canvasUtils::lcs2ccs(editor.canvas(), shape, local);
}

}  // namespace velmo::controllerEdits
