/*
 * Draws a path as a polyline or a curve with a decoration at each end. Both the normal and the
 * shadow pass draw the decorations first, since each one returns the point where the line has to
 * stop, then pull the end points of a copied path back to those points and draw the line. The
 * outline follows the full stored path, and the viewport grows that outline to leave room for
 * stroke and decorations.
 */
#include "document/shapes/line.h"

#include <algorithm>

#include "document/shapes/line_ends.h"
#include "model/constants/constants.h"
#include "model/geometry/geometry.h"

namespace velmo {

const FieldTable& Line::classFields() {
  static const FieldTable table(
      "Line", &PathShape::classFields(),
      {
          velmo::field("lineType", FieldKind::Enum, std::string(LineType::STRAIGHT)).values(LineType::table),
          velmo::field("headEndType", FieldKind::Enum, std::string(LineEndType::FLAT))
              .values(LineEndType::table),
          velmo::field("tailEndType", FieldKind::Enum, std::string(LineEndType::FLAT))
              .values(LineEndType::table),
      });
  return table;
}

const LineFieldIds& Line::lineFields() {
  static const LineFieldIds ids{classFields().id("lineType"), classFields().id("headEndType"),
                                classFields().id("tailEndType")};
  return ids;
}

Line::Line() : Line(classFields()) {}

// The type is set to "Line" whichever table is passed, so a subclass with a type of its own has to
// set it after this constructor has run.
Line::Line(const FieldTable& table) : PathShape(table) { setType("Line"); }

Point Line::renderLineEnd(Painter& canvas, const std::string& kind, bool isHead) const {
  // Decorations take the stroke colour for their fill too, with an empty stroke pattern and a
  // solid fill, so the line's own pattern and fill style do not reach them.
  canvas.setStrokeColor(stringField(shapeFields().strokeColor));
  canvas.setFillColor(stringField(shapeFields().strokeColor));
  canvas.setStrokeWidth(strokeWidth());
  canvas.setStrokePattern({});
  canvas.setFillStyle(std::string(FillStyle::SOLID));
  return drawLineEnd(canvas, path(), kind, isHead, getSeed());
}

void Line::renderDefault(DisplayListCanvas& canvas) {
  Path points = path();
  if (points.size() >= 2) {
    const Point head = renderLineEnd(canvas, headEndType(), true);
    const Point tail = renderLineEnd(canvas, tailEndType(), false);
    points.back() = head;
    points.front() = tail;
  }
  // renderLineEnd has overwritten the colours, pattern and fill style, so the shape's own styles
  // must be assigned again before the line is drawn.
  assignStyles(canvas);
  const bool curve = lineType() == LineType::CURVE;
  if (isClosed() && fillStyle() != FillStyle::NONE) {
    if (curve) {
      canvas.fillCurve(points, getSeed());
    } else {
      canvas.fillPolygon(points, getSeed());
    }
  }
  if (strokeWidth() > 0) {
    if (curve) {
      canvas.strokeCurve(points, getSeed());
    } else {
      canvas.polyline(points, getSeed());
    }
  }
}

Path Line::renderOutlineDefault(DisplayListCanvas&) {
  Path points = path();
  // A curve through two points or fewer is no different from the points themselves.
  if (lineType() == LineType::CURVE && points.size() > 2) return geometry::curvePathPoints(points);
  return points;
}

Rect Line::renderViewportDefault(DisplayListCanvas&) {
  const Rect box = geometry::boundingRect(getGlobalOutline());
  // A stroke width of 2 gives a margin of 12 from the decorations' reach, and a stroke width of 40
  // gives 20.
  return geometry::expandRect(box, std::max(strokeWidth() / 2, kLineEndReach));
}

void Line::renderShadow(DisplayListCanvas& canvas) {
  if (!shadow()) return;
  const Point offset = shadowOffset();
  const std::string& color = shadowColor();
  canvas.storeState();
  Path points = geometry::movePoints(path(), offset.x, offset.y);
  canvas.setFillColor(color);
  canvas.setStrokeColor(color);
  if (points.size() >= 2) {
    canvas.setStrokeWidth(strokeWidth());
    canvas.setStrokePattern({});
    canvas.setFillStyle(std::string(FillStyle::SOLID));
    const Point head = drawLineEnd(canvas, points, headEndType(), true, getSeed());
    const Point tail = drawLineEnd(canvas, points, tailEndType(), false, getSeed());
    points.back() = head;
    points.front() = tail;
  }
  const bool curve = lineType() == LineType::CURVE;
  if (isClosed() && fillStyle() != FillStyle::NONE) {
    if (curve) {
      canvas.fillCurve(points, getSeed());
    } else {
      canvas.fillPolygon(points, getSeed());
    }
  }
  if (strokeWidth() > 0) {
    if (curve) {
      canvas.strokeCurve(points, getSeed());
    } else {
      canvas.polyline(points, getSeed());
    }
  }
  canvas.restoreState();
}

}  // namespace velmo
