/*
 * Draws the editor's handles, guide lines and outlines, and works out where handles sit and
 * whether a point hits them. Drawing and hit testing take canvas points (CCS), while
 * getHandlePoint answers in the shape's own frame (LCS), so its result has to be converted before
 * it is drawn or hit tested. The exported drawing functions put the shared selection style between
 * storeState and restoreState, so the style does not leak into later drawing. The small stroke
 * helpers set no style and rely on their caller for it.
 */
#include "editor/controllers/handles.h"

#include <string>
#include <vector>

#include "document/shapes/shape.h"
#include "editor/canvas_editor.h"
#include "graphics/painter/canvas.h"
#include "model/coords/canvas_utils.h"

namespace velmo {
namespace {

constexpr double kHandleHalf = HANDLE_HALF_SIZE;
constexpr double kLineWidth = 1.5;

// The selection style of handles and lines: no dash, roughness 0, alpha 1, solid fill.
void selectionStyle(Canvas& canvas) {
  // Overwrites the canvas's current style without saving it, so callers call storeState first. The
  // fill colour is not set here: a caller that fills sets its own.
  canvas.setStrokeColor(std::string(ColorToken::SELECTION));
  canvas.setStrokeWidth(kLineWidth * canvas.px);
  canvas.setStrokePattern({});
  canvas.setFillStyle(std::string(FillStyle::SOLID));
  canvas.setRoughness(0);
  canvas.setAlpha(1);
}

void drawPlus(Canvas& canvas, const Point& p, double reach) {
  canvas.line(p.x, p.y - reach, p.x, p.y + reach);
  canvas.line(p.x - reach, p.y, p.x + reach, p.y);
}

void drawCross(Canvas& canvas, const Point& p) {
  // Three screen pixels each way from the centre, so the cross spans 6 and stays inside the 8
  // pixel handle square.
  const double r = 3 * canvas.px;
  canvas.line(p.x - r, p.y - r, p.x + r, p.y + r);
  canvas.line(p.x - r, p.y + r, p.x + r, p.y - r);
}

void drawLine(Canvas& canvas, const Point& from, const Point& to, bool dashed) {
  canvas.storeState();
  selectionStyle(canvas);
  // Has to follow selectionStyle, which resets the pattern to a solid line.
  if (dashed) canvas.setStrokePattern({2 * canvas.px, 2 * canvas.px});
  canvas.line(from.x, from.y, to.x, to.y);
  canvas.restoreState();
}

}  // namespace

void drawHandle(Canvas& canvas, const Point& p, HandleKind kind, double angle) {
  // Half the handle's side in canvas units: with a half size of 4 and px 2, h is 8 and the square
  // is 16 wide.
  const double h = kHandleHalf * canvas.px;
  canvas.storeState();
  canvas.save();
  // Together the three transforms turn the drawing about p instead of the canvas origin: p moves
  // to the origin, the rotation applies, and p moves back. The shapes below can then use plain
  // unrotated coordinates.
  canvas.translateTransform(p.x, p.y);
  canvas.rotateTransform(angle);
  canvas.translateTransform(-p.x, -p.y);
  selectionStyle(canvas);
  canvas.setFillColor(std::string(ColorToken::BACKGROUND));
  const double x1 = p.x - h, y1 = p.y - h, x2 = p.x + h, y2 = p.y + h;
  switch (kind) {
    case HandleKind::RECT:
      canvas.rect(x1, y1, x2, y2);
      break;
    case HandleKind::CIRCLE:
      canvas.ellipse(x1, y1, x2, y2);
      break;
    case HandleKind::RECT_WITH_PLUS:
      canvas.rect(x1, y1, x2, y2);
      drawPlus(canvas, p, h - 3);
      break;
    case HandleKind::CROSS:
      drawCross(canvas, p);
      break;
    case HandleKind::CIRCLE_WITH_PLUS:
      canvas.ellipse(x1, y1, x2, y2);
      drawPlus(canvas, p, h - 3);
      break;
    case HandleKind::FILLED_CIRCLE:
      // Replaces the background colour set above, so the disc is solid in the selection colour and
      // needs no stroke.
      canvas.setFillColor(std::string(ColorToken::SELECTION));
      canvas.fillEllipse(x1, y1, x2, y2);
      break;
    case HandleKind::FILLED_CIRCLE_WITH_OUTERLINE: {
      canvas.setFillColor(std::string(ColorToken::SELECTION));
      canvas.fillEllipse(x1, y1, x2, y2);
      // The ring's box is 2 screen pixels larger on each side than the disc's, which leaves a gap
      // between the two.
      const double g = 2 * canvas.px;
      canvas.strokeEllipse(x1 - g, y1 - g, x2 + g, y2 + g);
      break;
    }
  }
  canvas.restore();
  canvas.restoreState();
}

void drawGuideLine(Canvas& canvas, const Point& from, const Point& to) { drawLine(canvas, from, to, false); }

void drawCrosses(Canvas& canvas, const std::vector<Point>& points) {
  // Leaves before touching the canvas state when there is nothing to draw.
  if (points.empty()) return;
  canvas.storeState();
  selectionStyle(canvas);
  for (const Point& p : points) drawCross(canvas, p);
  canvas.restoreState();
}

void drawDashedLine(Canvas& canvas, const Point& from, const Point& to) { drawLine(canvas, from, to, true); }

void drawSelectionOutline(Canvas& canvas, const Shape& shape, const Path& points, std::string_view lineType,
                          bool filled) {
  Path ccs;
  ccs.reserve(points.size());
  // The points are converted one by one instead of transforming the canvas, so the line width
  // stays in screen pixels whatever the shape's scale or rotation.
  for (const Point& p : points) ccs.push_back(canvasUtils::lcs2ccs(canvas, shape, p));
  const bool curve = lineType == "curve";
  canvas.storeState();
  selectionStyle(canvas);
  canvas.setFillColor(std::string(ColorToken::SELECTION));
  // The fill goes first and alpha returns to 1 before the stroke, so the outline lies on top at
  // full strength.
  if (filled) {
    canvas.setAlpha(0.5);
    if (curve) {
      canvas.fillCurve(ccs);
    } else {
      canvas.fillPolygon(ccs);
    }
    canvas.setAlpha(1);
  }
  if (curve) {
    canvas.strokeCurve(ccs);
  } else {
    canvas.polyline(ccs);
  }
  canvas.restoreState();
}

void drawShapeOutline(CanvasEditor& editor, const Shape& shape, double width) {
  Canvas& canvas = editor.canvas();
  Path ccs;
  for (const Point& p : shape.getOutline()) ccs.push_back(canvasUtils::lcs2ccs(canvas, shape, p));
  // A line needs two points; a shape with an empty or single-point outline draws nothing.
  if (ccs.size() < 2) return;
  canvas.storeState();
  selectionStyle(canvas);
  // Overrides the default width that selectionStyle has just set, so it must come after that call.
  canvas.setStrokeWidth(width * canvas.px);
  canvas.polyline(ccs);
  canvas.restoreState();
}

bool isInHandle(const Canvas& canvas, const Point& point, const Point& handlePoint, double angle) {
  // The 4 extra pixels on each side make small handles easier to hit: (4 + 4) * px gives a half
  // side of 8 at px 1 and 16 at px 2.
  const double h = (kHandleHalf + 4) * canvas.px;
  Path square = geometry::rectToPolygon(
      {{handlePoint.x - h, handlePoint.y - h}, {handlePoint.x + h, handlePoint.y + h}});
  // The square's corners are turned rather than the point, by the same angle about the same centre
  // as drawHandle uses, so the hit area follows the drawn handle.
  for (Point& corner : square) corner = geometry::rotate(corner, angle, handlePoint);
  return geometry::inPolygon(point, square);
}

Point getHandlePoint(const Canvas& canvas, const Shape& shape, std::string_view position, double distance) {
  const Path e = shape.getEnclosure();
  // The four corners are read by index as left-top, right-top, right-bottom, left-bottom; a
  // shorter enclosure gives the same [-1, -1] as an unknown position.
  if (e.size() < 4) return {-1, -1};
  // Screen pixels become document units, so the gap looks the same at every zoom: a distance of 16
  // at scale 2 is 8 units. A zero scale gives no offset instead of a division by zero.
  const double d = canvas.scale != 0 ? distance / canvas.scale : 0;
  const Point &lt = e[0], &rt = e[1], &rb = e[2], &lb = e[3];
  if (position == HandlePosition::TOP) return geometry::move(geometry::mid(lt, rt), 0, -d);
  if (position == HandlePosition::RIGHT) return geometry::move(geometry::mid(rt, rb), d, 0);
  if (position == HandlePosition::BOTTOM) return geometry::move(geometry::mid(lb, rb), 0, d);
  if (position == HandlePosition::LEFT) return geometry::move(geometry::mid(lt, lb), -d, 0);
  // A corner moves by d along both axes, so it ends up about 1.41 * d away from the corner, while
  // a side handle moves by exactly d.
  if (position == HandlePosition::LEFT_TOP) return geometry::move(lt, -d, -d);
  if (position == HandlePosition::RIGHT_TOP) return geometry::move(rt, d, -d);
  if (position == HandlePosition::RIGHT_BOTTOM) return geometry::move(rb, d, d);
  if (position == HandlePosition::LEFT_BOTTOM) return geometry::move(lb, -d, d);
  return {-1, -1};
}

Point getRectHandlePoint(const Rect& rect, std::string_view position) {
  // Assumes p1 is the left-top and p2 the right-bottom corner; the other two are built from them.
  const Point lt = rect.p1, rb = rect.p2, rt{rb.x, lt.y}, lb{lt.x, rb.y};
  if (position == HandlePosition::TOP) return geometry::mid(lt, rt);
  if (position == HandlePosition::RIGHT) return geometry::mid(rt, rb);
  if (position == HandlePosition::BOTTOM) return geometry::mid(lb, rb);
  if (position == HandlePosition::LEFT) return geometry::mid(lt, lb);
  if (position == HandlePosition::LEFT_TOP) return lt;
  if (position == HandlePosition::RIGHT_TOP) return rt;
  if (position == HandlePosition::RIGHT_BOTTOM) return rb;
  if (position == HandlePosition::LEFT_BOTTOM) return lb;
  return {-1, -1};
}

}  // namespace velmo
