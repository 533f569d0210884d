/*
 * Draws tool feedback by converting points to canvas coordinates and then stroking them inside
 * selectionStyle, which sets a common look and restores the canvas afterwards. Sizes are
 * multiplied by canvas.px, so they stay constant on screen.
 */
#include "editor/tools/tool_drawing.h"

#include "document/shapes/shape.h"
#include "editor/canvas_editor.h"
#include "engine_constants.h"
#include "model/coords/canvas_utils.h"

namespace velmo::toolDrawing {
namespace {

// Solid, unsketched selection-coloured strokes for the duration of fn.
template <class Fn>
void selectionStyle(Canvas& canvas, double width, Fn&& fn) {
  // Saved and restored around fn, so neither this style nor what fn changes reaches later drawing.
  // At a px of 2, a width of 1.5 is set as 3.
  canvas.storeState();
  canvas.setStrokeColor(std::string(ColorToken::SELECTION))
      .setFillColor(std::string(ColorToken::SELECTION))
      .setStrokeWidth(width * canvas.px)
      .setStrokePattern({})
      .setFillStyle("solid")
      .setRoughness(0)
      .setAlpha(1);
  fn();
  canvas.restoreState();
}

}  // namespace

void hoverOutline(CanvasEditor& editor, Canvas& canvas, Shape& shape, double width) {
  Path points;
  for (const Point& p : shape.getOutline()) points.push_back(canvasUtils::lcs2ccs(editor.canvas(), shape, p));
  // A single point makes no line.
  if (points.size() < 2) return;
  selectionStyle(canvas, width, [&] { canvas.polyline(points); });
}

void rectangle(Canvas& canvas, const Point& a, const Point& b, double width) {
  const Point p = canvasUtils::gcs2ccs(canvas, a);
  const Point q = canvasUtils::gcs2ccs(canvas, b);
  selectionStyle(canvas, width, [&] { canvas.strokeRect(p.x, p.y, q.x, q.y); });
}

void dashedLine(Canvas& canvas, const Point& from, const Point& to) {
  const Point p = canvasUtils::gcs2ccs(canvas, from);
  const Point q = canvasUtils::gcs2ccs(canvas, to);
  selectionStyle(canvas, 1.5, [&] {
    // Set inside the callback because selectionStyle has just cleared the pattern; its
    // restoreState removes the dashes again.
    canvas.setStrokePattern({2 * canvas.px, 2 * canvas.px});
    canvas.line(p.x, p.y, q.x, q.y);
  });
}

void endMarker(Canvas& canvas, const Point& at, bool filled) {
  const Point p = canvasUtils::gcs2ccs(canvas, at);
  const double r = 4 * canvas.px;
  selectionStyle(canvas, 1.5, [&] {
    // Filled first, so the outline lies on top.
    if (filled) canvas.fillEllipse(p.x - r, p.y - r, p.x + r, p.y + r);
    canvas.strokeEllipse(p.x - r, p.y - r, p.x + r, p.y + r);
  });
}

}  // namespace velmo::toolDrawing
