/*
 * Draws another shape, the subject, scaled and centred into this shape's box. The subject is
 * looked up and drawn live at draw time, followed by the mirror's children and then its own
 * display list, which holds a crossed box only when there is no subject. Mirrors may lead to each
 * other, so two things keep drawing finite: canMirror refuses a subject that leads back here, and
 * a shared stack of the mirrors being drawn puts a crossed box in place of a repeat or too deep a
 * nesting.
 */
#include "document/shapes/mirror.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "core/log.h"
#include "document/shapes/shape_depth.h"
#include "document/shapes/shape_refs.h"
#include "model/geometry/geometry.h"

namespace velmo {

namespace {

// The mirrors whose subjects are being drawn, outermost first.
std::vector<const Mirror*>& mirrorsDrawing() {
  static std::vector<const Mirror*> stack;
  return stack;
}

// Keeps the mirror on the stack for exactly one scope. The destructor also runs when drawing
// throws; a mirror left on the stack would be taken for a repeat at its next draw. Copying is
// ruled out because a copy would pop twice.
struct MirrorDrawing {
  explicit MirrorDrawing(const Mirror* mirror) { mirrorsDrawing().push_back(mirror); }
  ~MirrorDrawing() { mirrorsDrawing().pop_back(); }
  MirrorDrawing(const MirrorDrawing&) = delete;
  MirrorDrawing& operator=(const MirrorDrawing&) = delete;
};

double usable(double scale) { return std::isfinite(scale) ? scale : std::nan(""); }

}  // namespace

bool drawingMirroredContent() { return !mirrorsDrawing().empty(); }

const FieldTable& Mirror::classFields() {
  static const FieldTable table("Mirror", &Box::classFields(), {velmo::field("subject", FieldKind::Ref)});
  return table;
}

FieldId Mirror::subjectField() {
  static const FieldId id = classFields().id("subject");
  return id;
}

Mirror::Mirror() : Box(classFields()) {
  setType("Mirror");
  setField(shapeFields().name, "Mirror");
  setField(shapeFields().rotatable, false);
  setField(shapeFields().containable, true);
}

Shape* Mirror::subject() const { return liveTarget(*this, refField(subjectField())); }

bool Mirror::canMirror(const Shape& candidate) const {
  // Every shape drawing the candidate would draw, mirrored subjects included.
  std::vector<const Shape*> pending{&candidate};
  // Other mirrors may already form a loop among themselves; skipping shapes already seen lets the
  // search end.
  std::unordered_set<const Shape*> seen;
  while (!pending.empty()) {
    const Shape* next = pending.back();
    pending.pop_back();
    if (!seen.insert(next).second) continue;
    bool leadsBack = false;
    const_cast<Shape*>(next)->traverse([&](Obj& object, Obj*) {
      if (&object == this) leadsBack = true;
      if (const auto* mirror = dynamic_cast<const Mirror*>(&object)) {
        // If the candidate holds a mirror whose subject contains this one, that subject is queued
        // here and its own traversal then finds this mirror.
        if (const Shape* target = mirror->subject()) pending.push_back(target);
      }
    });
    if (leadsBack) return false;
  }
  return true;
}

Json Mirror::toJSON(const ToJsonOptions& options) const {
  Json record = Box::toJSON(options);
  dropDanglingRef(record, *this, subjectField(), "subject", options);
  return record;
}

Point Mirror::getScale() const {
  const Shape* target = subject();
  if (!target) return {1, 1};
  const Rect box = target->getBoundingRect();
  const double w = box.p2.x - box.p1.x, h = box.p2.y - box.p1.y;
  double sx = w > 0 ? usable(width() / w) : std::nan("");
  double sy = h > 0 ? usable(height() / h) : std::nan("");
  if (std::isnan(sx) && std::isnan(sy)) return {1, 1};
  if (std::isnan(sx)) sx = sy;
  if (std::isnan(sy)) sy = sx;
  return {sx, sy};
}

Point Mirror::getOffset(const Shape& target, const Point& scale) const {
  // Centre on centre: the same as left - x × sx for a subject with width, and a subject without
  // width stays in the middle.
  const Rect box = target.getBoundingRect();
  const Point c = geometry::center(box);
  // With left 10, width 200 and a subject spanning x 0 to 100 at scale 2, the offset is 110 - 50 ×
  // 2 = 10, which puts the subject's left edge on the mirror's.
  return {left() + width() / 2 - c.x * scale.x, top() + height() / 2 - c.y * scale.y};
}

void Mirror::drawCrossedBox(Painter& canvas) const {
  canvas.strokeRect(left(), top(), right(), bottom(), getSeed());
  canvas.line(left(), top(), right(), bottom(), getSeed());
  canvas.line(right(), top(), left(), bottom(), getSeed());
}

void Mirror::renderDefault(DisplayListCanvas& canvas) {
  if (!subject()) drawCrossedBox(canvas);
}

void Mirror::draw(Canvas& canvas, bool showLinks) {
  if (!visible()) return;
  ShapeDepthGuard depth;
  if (!depth.ok()) return;
  ensureDrawing(canvas);
  drawLink(canvas, showLinks);
  canvas.save();
  localTransform(canvas, false);
  if (Shape* target = subject()) {
    const std::vector<const Mirror*>& drawing = mirrorsDrawing();
    const bool repeat = std::find(drawing.begin(), drawing.end(), this) != drawing.end();
    if (repeat || drawing.size() >= kMaxMirrorDepth) {
      // The display list has no crossed box while there is a subject, so it is drawn straight onto
      // the canvas with the styles assigned here.
      canvas.storeState();
      assignStyles(canvas);
      drawCrossedBox(canvas);
      canvas.restoreState();
    } else {
      MirrorDrawing guard(this);
      const Point scale = getScale();
      const Point offset = getOffset(*target, scale);
      canvas.save();
      // The translation comes before the scale so that the offset is not scaled itself, as
      // getOffset assumes.
      canvas.translateTransform(offset.x, offset.y);
      canvas.scaleTransform(scale.x, scale.y);
      target->draw(canvas, showLinks);
      canvas.restore();
    }
  }
  canvas.restore();
  canvas.save();
  // The mirror's local transform has been restored by now, so it does not apply to the children.
  for (const ObjPtr& child : children()) {
    if (Shape* shape = asShape(child.get())) shape->draw(canvas, showLinks);
  }
  canvas.restore();
  canvas.save();
  localTransform(canvas, false);
  // A failure in the list is logged and goes no further, so the restore below still runs and the
  // canvas states stay paired.
  try {
    displayList().draw(canvas);
  } catch (const std::exception& error) {
    logError(std::string("Failed to draw a shape: ") + error.what());
  }
  canvas.restore();
}

Rect Mirror::renderViewportDefault(DisplayListCanvas&) {
  Rect rect = geometry::boundingRect(getGlobalOutline());
  if (const Shape* target = subject()) {
    const Rect r = target->getBoundingRect();
    const Rect v = target->getViewport();
    const Point s = getScale();
    // Whatever the subject shows outside its box sticks out of the mirror too, scaled: a viewport
    // starting 5 units left of the box at scale 2 moves this edge 10 units left.
    rect.p1.x -= (r.p1.x - v.p1.x) * s.x;
    rect.p1.y -= (r.p1.y - v.p1.y) * s.y;
    rect.p2.x += (v.p2.x - r.p2.x) * s.x;
    rect.p2.y += (v.p2.y - r.p2.y) * s.y;
  }
  return rect;
}

}  // namespace velmo
