#pragma once
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "graphics/context/drawing_context.h"
#include "graphics/painter/path_items.h"
#include "graphics/painter/radii.h"
#include "graphics/rough/drawable.h"
#include "model/geometry/types.h"

namespace velmo::display {

// Colours are resolved and dash patterns multiplied by the stroke width when recorded.
struct StrokeStyle {
  std::string strokeColor;
  double strokeWidth = 1;
  std::vector<double> strokeLineDash;
  double alpha = 1;
};
struct FillStyle {
  std::string fillColor;
  std::string fillStyle;
  double alpha = 1;
};

struct Rough { double alpha; std::shared_ptr<const rough::Drawable> rd; };
struct Line { StrokeStyle stroke; double x1, y1, x2, y2; };
struct StrokeRect { StrokeStyle stroke; double x, y, w, h; };
struct FillRect { FillStyle fill; double x, y, w, h; };
struct StrokeRoundRect { StrokeStyle stroke; double x, y, w, h; Radii radius; };
struct FillRoundRect { FillStyle fill; double x, y, w, h; Radii radius; };
struct StrokeEllipse { StrokeStyle stroke; double x, y, w, h; };
struct FillEllipse { FillStyle fill; double x, y, w, h; };
struct Polyline { StrokeStyle stroke; Path path; };
struct StrokeCurve { StrokeStyle stroke; Path path; };
struct FillCurve { FillStyle fill; Path path; };
struct StrokePolygon { StrokeStyle stroke; Path path; };
struct FillPolygon { FillStyle fill; Path path; };
struct StrokeArc { StrokeStyle stroke; double x, y, r, startAngle, endAngle; };  // radians
struct FillArc { FillStyle fill; double x, y, r, startAngle, endAngle; };
struct StrokePath { StrokeStyle stroke; PathItems path; };
struct FillPath { FillStyle fill; PathItems path; };
// The path object carries its SVG text as `pathData`.
struct StrokeFreehand { std::string strokeColor; double alpha; Path2D path2d; };
struct FillText { std::string fontColor; double alpha; std::string font; double x, y; std::string text; };
struct DrawImage { double alpha; ImageHandle image; double x, y, w, h; Radii radius; };

using Record = std::variant<Rough, Line, StrokeRect, FillRect, StrokeRoundRect, FillRoundRect, StrokeEllipse,
                            FillEllipse, Polyline, StrokeCurve, FillCurve, StrokePolygon, FillPolygon, StrokeArc,
                            FillArc, StrokePath, FillPath, StrokeFreehand, FillText, DrawImage>;

// The record's type name: "rough", "line", "strokeRect", ... "drawImage".
const char* typeName(const Record& record);

}  // namespace velmo::display
