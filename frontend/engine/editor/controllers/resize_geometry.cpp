/*
 * Works out the rectangle a handle drag produces and carries captured shapes over to it. The start
 * functions copy position, path, font size and padding at the press; resizedRect gives the new
 * outer rectangle, and projectShape maps a captured shape into it. Sizes, paths and fonts are
 * derived from the captured values, while moves are expressed as the difference to the shape's
 * current position. The functions that edit return whether something changed.
 */
#include "editor/controllers/resize_geometry.h"

#include <algorithm>
#include <cmath>

#include "document/edit/macros.h"
#include "document/shapes/box.h"
#include "document/shapes/path_shape.h"
#include "document/shapes/shape.h"
#include "engine_constants.h"
#include "model/geometry/geometry.h"

namespace velmo {
namespace {

namespace HP = HandlePosition;

// The smallest factor fonts and padding are scaled by.
constexpr double kMinScaleFactor = 1.0 / 64;

Rect projectRect(const Rect& rect, const Rect& from, const Rect& onto) {
  const Path corners = geometry::projectPoints({rect.p1, rect.p2}, from, onto);
  return geometry::normalizeRect({corners[0], corners[1]});
}

}  // namespace

double keptRatio(const Rect& rect) {
  const double w = geometry::width(rect), h = geometry::height(rect);
  // The negated comparisons also catch NaN, for which w <= 0 would be false. A 200 by 100
  // rectangle gives 0.5.
  if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return 0;
  return h / w;
}

Rect resizedRect(const Path& start, std::string_view p, double ox, double oy, double r) {
  Point lt = start[0], rt = start[1], rb = start[2], lb = start[3];
  const bool ratio = r != 0;
  if (p == HP::TOP) {
    lt.y += oy;
    rt.y += oy;
    // With a ratio, a side handle also moves one neighbouring side: the right one here, while the
    // left one stays. With r 0.5 and the top pulled up by 10, the right side moves out by 20.
    if (ratio) rt.x = rb.x += -oy / r;
  } else if (p == HP::RIGHT) {
    rt.x += ox;
    rb.x += ox;
    if (ratio) rb.y = lb.y += ox * r;
  } else if (p == HP::BOTTOM) {
    rb.y += oy;
    lb.y += oy;
    if (ratio) rt.x = rb.x += oy / r;
  } else if (p == HP::LEFT) {
    lt.x += ox;
    lb.x += ox;
    if (ratio) rb.y = lb.y += -ox * r;
  } else if (p == HP::LEFT_TOP || p == HP::RIGHT_BOTTOM) {
    if (ratio) {
      if (ox * r > oy / r)
        oy = ox * r;
      else
        ox = oy / r;
    }
    // The dragged corner moves on both axes and its two neighbours on one axis each, which keeps
    // the figure a rectangle. The opposite corner is untouched and acts as the anchor.
    if (p == HP::LEFT_TOP) {
      lt = {lt.x + ox, lt.y + oy};
      rt.y += oy;
      lb.x += ox;
    } else {
      rb = {rb.x + ox, rb.y + oy};
      rt.x += ox;
      lb.y += oy;
    }
  } else if (p == HP::RIGHT_TOP || p == HP::LEFT_BOTTOM) {
    if (ratio) {
      if (ox * r > oy / r)
        oy = -ox * r;
      else
        ox = -oy / r;
    }
    if (p == HP::RIGHT_TOP) {
      rt = {rt.x + ox, rt.y + oy};
      lt.y += oy;
      rb.x += ox;
    } else {
      lb = {lb.x + ox, lb.y + oy};
      rb.y += oy;
      lt.x += ox;
    }
  }
  // Dragging the left side of a 100 wide box 120 to the right leaves edges at 120 and 100, which
  // become a box from 100 to 120. An unknown position returns the start rectangle.
  return geometry::boundingRect({lt, rt, rb, lb});
}

ShapeStart shapeStart(Shape& shape) {
  ShapeStart start;
  start.shape = &shape;
  start.rect = {{shape.left(), shape.top()}, {shape.left() + shape.width(), shape.top() + shape.height()}};
  if (const PathShape* path = dynamic_cast<const PathShape*>(&shape)) start.path = path->path();
  const double fontSize = shape.numberField(shapeFields().fontSize);
  // A font size that is not finite stays unset, and scaling then skips it.
  if (std::isfinite(fontSize)) start.fontSize = fontSize;
  if (const Box* box = dynamic_cast<const Box*>(&shape)) {
    start.padding = box->padding();
    // Remembers the stored form, so that scaling writes back one number or four values as it found
    // them.
    start.paddingIsNumber = box->field(Box::boxFields().padding).isNumber();
  }
  return start;
}

std::vector<ShapeStart> subtreeStarts(Shape& shape) {
  std::vector<ShapeStart> starts;
  for (Obj* object : shape.traverseSequence()) {
    // The traversal may yield objects that are not shapes; those have no bounds to project and are
    // left out.
    if (Shape* inner = asShape(object)) starts.push_back(shapeStart(*inner));
  }
  // traverseSequence visits the shape first.
  return starts;
}

// A factor of 0 or below becomes 1/64, so a font size of 16 shrinks to 0.25 and can still be
// scaled up by a later drag. A factor that is not finite counts as 1.
double scaleFactor(double k) { return std::isfinite(k) ? std::max(k, kMinScaleFactor) : 1; }

bool scaleFontAndPadding(Transaction& tx, const ShapeStart& start, double k) {
  Shape& shape = *start.shape;
  bool changed = false;
  // The assignment stands left of the || so that it runs even when changed is already true; the
  // other way round it would be skipped.
  if (start.fontSize) changed = tx.assign(shape, "fontSize", Json(*start.fontSize * k)) || changed;
  if (start.padding && start.paddingIsNumber) {
    changed = tx.assign(shape, "padding", Json((*start.padding)[0] * k)) || changed;
  } else if (start.padding) {
    JsonArray values;
    for (double value : *start.padding) values.push_back(Json(value * k));
    changed = tx.assign(shape, "padding", Json(std::move(values))) || changed;
  }
  return changed;
}

bool projectShape(Transaction& tx, const ShapeStart& start, const Rect& from, const Rect& onto,
                  double scale) {
  Shape& shape = *start.shape;
  const Rect to = projectRect(start.rect, from, onto);
  // The shape is moved on its own, since the callers project its captured descendants separately
  // and a shared move would shift those twice.
  bool changed = macro::moveSingleShape(tx, shape, to.p1.x - shape.left(), to.p1.y - shape.top());
  changed = macro::resizeShape(tx, shape, geometry::width(to), geometry::height(to)) || changed;
  if (start.path) {
    // The path is mapped from the shape's own start rectangle, so a path squeezed flat at one step
    // regains its form at the next.
    changed =
        macro::assignPath(tx, shape, "path", geometry::projectPoints(*start.path, start.rect, to)) || changed;
  }
  if (scale > 0) changed = scaleFontAndPadding(tx, start, scale) || changed;
  return changed;
}

}  // namespace velmo
