#pragma once
// The creating tools' feedback over the page, drawn in canvas coordinates in the selection
// colour with widths in screen pixels.
#include "graphics/painter/canvas.h"

namespace velmo {

class CanvasEditor;
class Shape;

namespace toolDrawing {

// The shape's outline, as a hover highlight.
void hoverOutline(CanvasEditor& editor, Canvas& canvas, Shape& shape, double width = 1.5);
// A rectangle between two document points.
void rectangle(Canvas& canvas, const Point& a, const Point& b, double width);
// A dashed line between two document points.
void dashedLine(Canvas& canvas, const Point& from, const Point& to);
// A small circle at a document point, filled when the end it marks is connected.
void endMarker(Canvas& canvas, const Point& at, bool filled);

}  // namespace toolDrawing
}  // namespace velmo
