/*
 * Turns a drag on one handle into new bounds for a single shape. The press records the shape's
 * start state, the snap targets and the ratio rule; each later move lets the two snappers run
 * first, reads the drag point after them, and computes the rectangle afresh from that start state.
 * Size, position, path, fonts and contents are then written in one transaction that ends with the
 * constraints. Release closes the action opened at the press and empties the snapshot, which
 * update also uses as its sign that a drag is running.
 */
#include "editor/controllers/resize_controller.h"

#include "document/edit/macros.h"
#include "document/shapes/box.h"
#include "editor/canvas_editor.h"
#include "editor/controllers/controller_rules.h"
#include "editor/controllers/fit_in_place.h"
#include "editor/controllers/handles.h"
#include "editor/snapping/controller_snapping.h"
#include "model/coords/canvas_utils.h"

namespace velmo {
namespace {

namespace HP = HandlePosition;

// The size below which a free shape loses its middle handles (document units).
constexpr double kSizeLimit = HANDLE_HALF_SIZE * 4;

bool isSide(std::string_view p) { return p == HP::TOP || p == HP::RIGHT || p == HP::BOTTOM || p == HP::LEFT; }

}  // namespace

ResizeController::ResizeController(Manipulator& manipulator, ResizeOptions options)
    : Controller(manipulator), options(std::move(options)) {
  hasHandle = true;
}

bool ResizeController::active(CanvasEditor& editor, Shape& shape) {
  if (!onlySelected(editor, shape) || handlesBlocked(editor) || editedByPoints(shape)) return false;
  const std::string& sizable = shape.stringField(shapeFields().sizable);
  const std::string_view p = options.position;
  const bool freeOrRatio = sizable == "free" || sizable == "ratio";
  // A side handle is checked against the length of the side it sits on, because on a short side it
  // would crowd the corner handles. A "vert" or "horz" shape has no corner handles, so its two
  // side handles stay at any size.
  if (p == HP::TOP || p == HP::BOTTOM)
    return sizable == "vert" || (sizable == "free" && shape.width() > kSizeLimit);
  if (p == HP::LEFT || p == HP::RIGHT)
    return sizable == "horz" || (sizable == "free" && shape.height() > kSizeLimit);
  // This corner is exempt from the size limit, so a shape shrunk to almost nothing still has a
  // handle to enlarge it with.
  if (p == HP::RIGHT_BOTTOM) return freeOrRatio;
  return freeOrRatio && shape.width() > kSizeLimit && shape.height() > kSizeLimit;
}

bool ResizeController::mouseIn(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  const Canvas& canvas = editor.canvas();
  // The same handle point and angle are used in draw, so the area that reacts matches the square
  // on screen, also when the shape is rotated.
  const Point handle = canvasUtils::lcs2ccs(canvas, shape, getHandlePoint(canvas, shape, options.position));
  return isInHandle(canvas, event.point(), handle, canvasUtils::angleInCCS(canvas, shape));
}

std::optional<CursorChoice> ResizeController::mouseCursor(CanvasEditor& editor, Shape& shape,
                                                          const CanvasPointerEvent&) {
  return CursorChoice{std::string(Cursor::RESIZE),
                      resizeCursorAngle(canvasUtils::angleInCCS(editor.canvas(), shape), options.position)};
}

void ResizeController::initialize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  const Canvas& canvas = editor.canvas();
  const std::string& sizable = shape.stringField(shapeFields().sizable);
  // Shift inverts the shape's own rule: a "ratio" shape resizes freely with it, and other shapes
  // keep their ratio. The choice is made here for the whole drag, so pressing Shift later changes
  // nothing. With doScale the ratio is kept either way.
  keepSizeRatio = event.shiftDown ? sizable != "ratio" : sizable == "ratio";
  initialEnclosure = shape.getEnclosure();
  // In both cases the first entry is the dragged shape itself; update relies on that for its start
  // rectangle.
  initialSnapshot =
      options.doScaleChildren ? subtreeStarts(shape) : std::vector<ShapeStart>{shapeStart(shape)};
  const Rect start = initialSnapshot.front().rect;
  // The handle's own point is given to the grid, not the pointer, which may have pressed a little
  // beside it.
  gridSnapper.setPointToSnap(
      canvasUtils::lcs2gcs(canvas, shape, getHandlePoint(canvas, shape, options.position)));
  sizeSnapper.setSizeToSnap(shape.getBoundingRect(), options.position,
                            isKeepSizeRatio() ? keptRatio(start) : 0);
  sizeSnapper.setReferencePoints(editor, {&shape});
  openAction(editor, ActionKind::RESIZE);
}

void ResizeController::update(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent&) {
  Page* page = editor.getCurrentPage();
  if (!page || initialSnapshot.empty()) return;
  const Canvas& canvas = editor.canvas();
  gridSnapper.snap(editor, shape, *this);
  sizeSnapper.snap(editor, shape, *this);

  const ShapeStart& start = initialSnapshot.front();
  const Rect& from = start.rect;
  // The offset in the frame the shape had at the press: its centre moves as it resizes.
  const Point pressed = gcsToBoxLCS(canvas, shape, from, dragStartPointGCS);
  // This has to be read after both snappers, so that the snapped point decides the size. Both
  // points go through the start rectangle's frame, which makes their difference a pure offset
  // along the shape's own axes.
  const Point current = gcsToBoxLCS(canvas, shape, from, dragPointGCS);
  const double r = isKeepSizeRatio() ? keptRatio(from) : 0;
  Rect rect =
      resizedRect(initialEnclosure, options.position, current.x - pressed.x, current.y - pressed.y, r);
  const double width = geometry::width(rect), height = geometry::height(rect);
  // These are the canvas positions the new corners should have, worked out in the start frame. The
  // shift found from them is added to both corners below, so it moves the box without changing its
  // size.
  const Path targets = boxPointsToCCS(canvas, shape, from, geometry::rectToPolygon(rect));
  const Point shift = fitBoxInPlace(canvas, shape, rect.p1.x, rect.p1.y, width, height, targets);
  rect = {{rect.p1.x + shift.x, rect.p1.y + shift.y}, {rect.p2.x + shift.x, rect.p2.y + shift.y}};
  const double w0 = geometry::width(from), h0 = geometry::height(from);
  // The width gives the scale, the height stands in when the start width is 0, and 1 is used when
  // both are 0. A shape going from 100 to 150 wide gives 1.5; a vertical line going from 40 to 20
  // high gives 0.5.
  const double k = w0 > 0 ? width / w0 : h0 > 0 ? height / h0 : 1;

  editor.transform().transact([&](Transaction& tx) {
    // Once a side handle changes the width of a text, the width is the user's choice, so wrapping
    // is switched on to make the text follow it. Corner handles leave the setting alone.
    if (shape.type() == "Text" && isSide(options.position) && width != w0 &&
        !shape.boolField(Box::boxFields().wordWrap)) {
      tx.assign(shape, "wordWrap", Json(true));
    }
    macro::resizeShape(tx, shape, width, height);
    // The step is measured from where the shape is now, after the resize above, to the wanted
    // corner, so repeated moves do not add up.
    macro::moveShapes(tx, *page, {&shape}, rect.p1.x - shape.left(), rect.p1.y - shape.top());
    if (start.path) macro::assignPath(tx, shape, "path", geometry::projectPoints(*start.path, from, rect));
    if (options.doScale) scaleFontAndPadding(tx, start, scaleFactor(k));
    if (options.doScaleChildren) {
      // Entry 0 is the shape already handled above. Passing scale 0 tells projectShape to leave
      // fonts and padding as they are.
      for (std::size_t i = 1; i < initialSnapshot.size(); ++i) {
        projectShape(tx, initialSnapshot[i], from, rect, options.doScale ? scaleFactor(k) : 0);
      }
    }
    // Constraints come last because they must see the final geometry of the shape and its
    // contents.
    macro::resolveAllConstraints(tx, *page, editor.canvas());
  });
}

void ResizeController::finalize(CanvasEditor& editor, Shape&, const CanvasPointerEvent&) {
  closeAction(editor);
  // The entries hold plain pointers to shapes, so they are not kept beyond the drag.
  initialSnapshot.clear();
}

void ResizeController::draw(CanvasEditor& editor, Shape& shape) {
  Canvas& canvas = editor.canvas();
  const Point handle = canvasUtils::lcs2ccs(canvas, shape, getHandlePoint(canvas, shape, options.position));
  drawHandle(canvas, handle, HandleKind::RECT, canvasUtils::angleInCCS(canvas, shape));
}

void ResizeController::drawDragging(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent&) {
  drawSelectionOutline(editor.canvas(), shape, shape.getEnclosure());
  sizeSnapper.draw(editor);
}

}  // namespace velmo
