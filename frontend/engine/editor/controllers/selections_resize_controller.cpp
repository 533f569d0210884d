/*
 * Scales several selected shapes together by a corner of their common rectangle. The press
 * captures that rectangle and the start state of the selected shapes with their contents. Each
 * move snaps the drag, derives a new rectangle from the captured one and projects the captured
 * shapes from the old to the new, so their relative layout is kept. The handle follows the
 * selection's current bounds, while the arithmetic uses those from the press.
 */
#include "editor/controllers/selections_resize_controller.h"

#include <unordered_set>

#include "document/edit/macros.h"
#include "editor/canvas_editor.h"
#include "editor/controllers/controller_rules.h"
#include "editor/controllers/handles.h"
#include "model/coords/canvas_utils.h"

namespace velmo {

SelectionsResizeController::SelectionsResizeController(Manipulator& manipulator, std::string position)
    : Controller(manipulator), position(std::move(position)) {
  hasHandle = true;
}

bool SelectionsResizeController::active(CanvasEditor& editor, Shape&) {
  const ShapeList& selected = editor.selection().getShapes();
  // With fewer than two shapes there is no group to scale.
  if (selected.size() < 2 || handlesBlocked(editor)) return false;
  // A locked shape among them is not resized behind the user's back.
  for (const ShapePtr& shape : selected) {
    if (!shape->enable()) return false;
  }
  return true;
}

bool SelectionsResizeController::mouseIn(CanvasEditor& editor, Shape& shape,
                                         const CanvasPointerEvent& event) {
  const Canvas& canvas = editor.canvas();
  const Point corner = getRectHandlePoint(editor.selection().getBoundingRect(), position);
  // The corner is already in GCS, so it is converted directly and not through a shape's own
  // coordinates. The same conversion places the handle in draw.
  return isInHandle(canvas, event.point(), canvasUtils::gcs2ccs(canvas, corner),
                    canvasUtils::angleInCCS(canvas, shape));
}

std::optional<CursorChoice> SelectionsResizeController::mouseCursor(CanvasEditor& editor, Shape& shape,
                                                                    const CanvasPointerEvent&) {
  return CursorChoice{std::string(Cursor::RESIZE),
                      resizeCursorAngle(canvasUtils::angleInCCS(editor.canvas(), shape), position)};
}

void SelectionsResizeController::initialize(CanvasEditor& editor, Shape&, const CanvasPointerEvent& event) {
  // Decided once at the press: update does not look at Shift, so changing the key during the drag
  // has no effect.
  keepSizeRatio = !event.shiftDown;
  start_ = editor.selection().getBoundingRect();
  initialEnclosure = geometry::rectToPolygon(start_);
  initialSnapshot.clear();
  // A selection can hold a shape and something inside it, and the subtree of the first then
  // already contains the second. The set lets each shape in once, so it is not projected twice per
  // step.
  std::unordered_set<const Shape*> seen;
  std::vector<const Shape*> excluded;
  for (const ShapePtr& selected : editor.selection().getShapes()) {
    excluded.push_back(selected.get());
    for (ShapeStart& start : subtreeStarts(*selected)) {
      if (seen.insert(start.shape).second) initialSnapshot.push_back(std::move(start));
    }
  }
  gridSnapper.setPointToSnap(getRectHandlePoint(start_, position));
  // A ratio of 0 means free resizing, and keptRatio also gives it for a rectangle with a zero
  // side.
  sizeSnapper.setSizeToSnap(start_, position, keepSizeRatio ? keptRatio(start_) : 0);
  sizeSnapper.setReferencePoints(editor, excluded);
  openAction(editor, ActionKind::RESIZE);
}

void SelectionsResizeController::update(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent&) {
  Page* page = editor.getCurrentPage();
  if (!page || initialSnapshot.empty()) return;
  gridSnapper.snap(editor, shape, *this);
  sizeSnapper.snap(editor, shape, *this);
  const double r = keepSizeRatio ? keptRatio(start_) : 0;
  // The selection rectangle is not rotated, so the GCS offset can be used as it is, without the
  // conversion to a shape's frame that a single shape needs.
  const Rect rect = resizedRect(initialEnclosure, position, dxGCS, dyGCS, r);
  const double w0 = geometry::width(start_), h0 = geometry::height(start_);
  // Taken from the width, or from the height when the start width is 0; with both 0 it is 1. A
  // selection growing from 200 to 300 wide gives 1.5.
  const double k = w0 > 0 ? geometry::width(rect) / w0 : h0 > 0 ? geometry::height(rect) / h0 : 1;
  editor.transform().transact([&](Transaction& tx) {
    for (const ShapeStart& start : initialSnapshot) {
      // If the rectangle goes from 0..100 to 0..200, a shape at 50 with width 20 lands at 100 with
      // width 40. In a free resize the scale is 0, which leaves fonts and padding alone, as there
      // is no single factor for both axes.
      projectShape(tx, start, start_, rect, keepSizeRatio ? scaleFactor(k) : 0);
    }
    // Run after the loop, so that constraints between the shapes see them in their new places.
    macro::resolveAllConstraints(tx, *page, editor.canvas());
  });
}

void SelectionsResizeController::finalize(CanvasEditor& editor, Shape&, const CanvasPointerEvent&) {
  closeAction(editor);
  // An empty snapshot makes update return early, and the shape pointers are not held after the
  // drag.
  initialSnapshot.clear();
}

void SelectionsResizeController::draw(CanvasEditor& editor, Shape& shape) {
  Canvas& canvas = editor.canvas();
  const Point corner = getRectHandlePoint(editor.selection().getBoundingRect(), position);
  drawHandle(canvas, canvasUtils::gcs2ccs(canvas, corner), HandleKind::RECT,
             canvasUtils::angleInCCS(canvas, shape));
}

void SelectionsResizeController::drawDragging(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent&) {
  // The current bounds are outlined rather than the calculated rectangle, so the outline shows
  // what the constraints made of it.
  drawSelectionOutline(editor.canvas(), shape, geometry::rectToPolygon(editor.selection().getBoundingRect()));
  sizeSnapper.draw(editor);
}

}  // namespace velmo
