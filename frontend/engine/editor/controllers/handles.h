#pragma once
// Handles of the controllers: how they are drawn, hit and placed, and the guide and outline
// lines drawn over the page. Sizes given in screen pixels are multiplied by the canvas's px, so a
// handle keeps its size on screen at every zoom and pixel ratio.
#include <string_view>
#include <vector>

#include "engine_constants.h"
#include "model/geometry/types.h"

namespace velmo {

class Canvas;
class CanvasEditor;
class Shape;

enum class HandleKind {
  RECT = 0,                          // filled and stroked square
  CIRCLE = 1,                        // filled and stroked circle
  RECT_WITH_PLUS = 2,                // square with a plus
  CROSS = 3,                         // two diagonal strokes only
  CIRCLE_WITH_PLUS = 4,              // circle with a plus
  FILLED_CIRCLE = 5,                 // circle filled with the stroke colour
  FILLED_CIRCLE_WITH_OUTERLINE = 6,  // filled circle with a ring around it
};

// Draws a handle centred on a CCS point, turned by angle degrees about it.
void drawHandle(Canvas& canvas, const Point& point, HandleKind kind, double angle = 0);
// A solid and a dashed line between CCS points in the selection colour.
void drawGuideLine(Canvas& canvas, const Point& from, const Point& to);
// A CROSS handle at each point (CCS), unrotated: one set of the handles' style for all of them,
// as a snapped guide through a column of boxes has hundreds.
void drawCrosses(Canvas& canvas, const std::vector<Point>& points);
void drawDashedLine(Canvas& canvas, const Point& from, const Point& to);
// Points in the shape's LCS, drawn as a polyline (lineType "straight") or a curve ("curve"),
// filled at half alpha first when filled.
void drawSelectionOutline(Canvas& canvas, const Shape& shape, const Path& points,
                          std::string_view lineType = "straight", bool filled = false);
// The shape's outline in the selection colour, width in screen pixels.
void drawShapeOutline(CanvasEditor& editor, const Shape& shape, double width = 1.5);

// Whether a CCS point is in the hit square of a handle: 16 x 16 screen pixels around the handle
// point (larger than the 8 x 8 drawn), turned by angle degrees.
bool isInHandle(const Canvas& canvas, const Point& point, const Point& handlePoint, double angle = 0);

// A handle position ("t", "r", "b", "l", "lt", "rt", "rb", "lb") on the shape's enclosure in
// its LCS, moved outwards by distance screen pixels; [-1, -1] for another position.
Point getHandlePoint(const Canvas& canvas, const Shape& shape, std::string_view position,
                     double distance = 0);
// The same on a plain rectangle, without an offset.
Point getRectHandlePoint(const Rect& rect, std::string_view position);

}  // namespace velmo
