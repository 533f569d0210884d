/*
 * Draws a box that clips its children and carries its name as a label above its top edge.
 * Rendering records two lists, one for the shadow and one for the border and label, because the
 * children must be drawn between them. Drawing then goes shadow, fill, clipped children, and
 * finally border and label. Hit testing follows the same layering from the top down and counts the
 * label as part of the frame, unless a render script replaces the default drawing.
 */
#include "document/shapes/frame.h"

#include "core/log.h"
#include "document/shapes/shape_depth.h"
#include "model/constants/constants.h"
#include "model/coords/canvas_utils.h"
#include "model/geometry/geometry.h"

namespace velmo {

namespace {

constexpr double kLabelGap = 2;

bool excluded(const std::vector<const Shape*>& list, const Shape* shape) {
  for (const Shape* each : list) {
    if (each == shape) return true;
  }
  return false;
}

}  // namespace

const FieldTable& Frame::classFields() {
  static const FieldTable table("Frame", &Box::classFields(), {});
  return table;
}

Frame::Frame() : Box(classFields()) {
  setType("Frame");
  setField(shapeFields().name, "Frame");
  setField(shapeFields().containable, true);
  setField(shapeFields().fillStyle, std::string(FillStyle::NONE));
}

Rect Frame::labelRect(const Canvas& canvas) const {
  const ShapeFieldIds& f = shapeFields();
  // Measured on the context with the frame's font; the canvas's own font is put back after.
  DrawingContext& context = *canvas.context;
  context.setFont(canvasUtils::toCssFont(stringField(f.fontStyle), numberField(f.fontWeight),
                                         numberField(f.fontSize), stringField(f.fontFamily)));
  const TextMetrics metric = context.measureText(name());
  context.setFont(canvas.font);
  // With top 100, ascent 9 and descent 3, the rectangle starts at 100 - 3 - 9 - 2 = 86. It reaches
  // down to the frame's top edge, so the gap below the text can be hit too.
  return {{left(), top() - metric.descent - metric.ascent - kLabelGap}, {left() + metric.width, top()}};
}

bool Frame::containsPoint(const Canvas& canvas, const Point& point, bool checkFill) const {
  if (Shape::containsPoint(canvas, point, checkFill)) return true;
  // The label belongs to renderDefault, which a render script replaces, so there may be no label
  // to hit.
  if (getScript(std::string(ScriptId::RENDER))) return false;
  return geometry::inRect(point, labelRect(canvas));
}

Shape* Frame::getShapeAt(const Canvas& canvas, const Point& point, const std::vector<const Shape*>& exclude,
                         bool force) {
  ShapeDepthGuard depth;
  if (!depth.ok()) return nullptr;
  // The fill is ignored here so that children of an unfilled frame can still be hit. Points
  // outside the frame never reach the children, matching the clip in draw.
  if (enable() && visible() && containsPoint(canvas, point, false)) {
    // Children are drawn first to last, so going backwards finds the topmost one first.
    for (auto child = children().rbegin(); child != children().rend(); ++child) {
      Shape* shape = asShape(child->get());
      if (!shape) continue;
      Shape* hit = shape->getShapeAt(canvas, point, exclude, force);
      if (hit && !excluded(exclude, hit)) return hit;
    }
  }
  // The frame comes after its children and is tested with its fill this time. With force, even a
  // disabled or hidden frame can return itself, though its children were not searched.
  if ((force || (enable() && visible())) && containsPoint(canvas, point)) return this;
  return nullptr;
}

bool Frame::overlapClippingArea(const Canvas&, const Rect& rect) const {
  return geometry::overlapRect(rect, getBoundingRect());
}

bool Frame::overlapRect(const Canvas&, const Rect& rect) const {
  // This asks for inclusion, where overlapClippingArea is content with overlap.
  return geometry::includeRect(rect, getBoundingRect());
}

void Frame::render(DisplayListCanvas& canvas) {
  assignStyles(canvas);
  renderOutline(canvas);
  renderViewport(canvas);
  // The shadow list is kept between renders, so its items, state stack and style are all reset;
  // otherwise settings from the previous render would carry over.
  memoShadowCanvas_.clear();
  memoShadowCanvas_.stateStack.clear();
  static_cast<PainterStyle&>(memoShadowCanvas_) = PainterStyle();
  if (canvas.canvas) memoShadowCanvas_.setCanvas(*canvas.canvas);
  assignStyles(memoShadowCanvas_);
  renderShadow(memoShadowCanvas_);
  if (std::optional<std::string> script = getScript(std::string(ScriptId::RENDER))) {
    runScript(*script, &canvas);
  } else {
    renderDefault(canvas);
  }
}

void Frame::renderDefault(DisplayListCanvas& canvas) {
  if (allowRenderText) {
    const TextMetrics metric = canvas.textMetric(name());
    // The text is placed by its baseline: with top 100 and descent 3 that is 95, which leaves the
    // gap of 2 under the descent.
    canvas.fillText(left(), top() - metric.descent - kLabelGap, name());
  }
  if (strokeWidth() > 0)
    canvas.strokeRoundRect(left(), top(), right(), bottom(), computeCorners(), getSeed());
}

void Frame::draw(Canvas& canvas, bool showLinks) {
  // Returning here hides the children as well, since they are drawn only from this method.
  if (!visible()) return;
  ShapeDepthGuard depth;
  if (!depth.ok()) return;
  // This must come before either recorded list is replayed below.
  ensureDrawing(canvas);
  drawLink(canvas, showLinks);
  const Radii corners = computeCorners();
  canvas.save();
  canvas.storeState();
  localTransform(canvas, false);
  // An exception from the replay is logged and goes no further, so the children are still drawn
  // and the restore calls still run.
  try {
    memoShadowCanvas_.draw(canvas);
  } catch (const std::exception& error) {
    logError(std::string("Failed to draw a shape: ") + error.what());
  }
  // The fill is in neither recorded list, so its styles have to be set directly on the target
  // canvas.
  canvas.setFillColor(stringField(shapeFields().fillColor));
  canvas.setFillStyle(fillStyle());
  canvas.setStrokeWidth(strokeWidth());
  canvas.setRoughness(roughness());
  canvas.setAlpha(computeOpacity());
  if (fillStyle() != FillStyle::NONE)
    canvas.fillRoundRect(left(), top(), right(), bottom(), corners, getSeed());
  // The clip has to stay in force for all the children; the restore after the loop ends it.
  canvas.clipRoundRect(left(), top(), right(), bottom(), corners);
  canvas.restoreState();
  for (const ObjPtr& child : children()) {
    if (Shape* shape = asShape(child.get())) shape->draw(canvas, showLinks);
  }
  canvas.restore();
  // The border and label are drawn outside the clip, which would cut off a label lying above the
  // box. The local transform went with the restore and is applied again.
  canvas.save();
  localTransform(canvas, false);
  try {
    displayList().draw(canvas);
  } catch (const std::exception& error) {
    logError(std::string("Failed to draw a shape: ") + error.what());
  }
  canvas.restore();
}

}  // namespace velmo
