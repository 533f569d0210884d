/*
 * Plain values that describe one drawing operation each, joined in the variant Record. Painter
 * fills them from its current style and hands them to emit. paintRecord then visits the variant to
 * turn a record into context calls, and alphaOf reads its opacity. Both find fields by their names
 * and nesting, so a new record type needs an overload in the replay, an alpha where alphaOf looks,
 * and a place in both the variant and recordNames.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine_constants.h"
#include "graphics/context/drawing_context.h"
#include "graphics/painter/path_items.h"
#include "graphics/painter/radii.h"
#include "graphics/rough/drawable.h"
#include "model/geometry/types.h"

namespace velmo::display {

// Colours are resolved and dash patterns multiplied by the stroke width when recorded.
struct StrokeSettings {
  std::string strokeColor;
  double strokeWidth = 1;
  // Ready for the context: the pattern {3, 2} at width 2 is held as {6, 4}. An empty list means a
  // solid line.
  std::vector<double> strokeLineDash;
  double alpha = 1;
};
struct FillSettings {
  std::string fillColor;
  // Read when a sketch is requested from the generator; replaying a plain fill uses only the
  // colour and the alpha.
  FillStyle::Kind fillStyle = FillStyle::Kind::SOLID;
  double alpha = 1;
};

struct Rough {
  static constexpr std::string_view name = "rough";
  double alpha;
  // Shared and const, so copying a record does not copy the geometry. A null pointer paints
  // nothing.
  std::shared_ptr<const rough::Drawable> rd;
};
struct Line {
  static constexpr std::string_view name = "line";
  StrokeSettings stroke;
  // End points in the order of the call, not sorted into a box as the rectangles are.
  double x1, y1, x2, y2;
};
struct StrokeRect {
  static constexpr std::string_view name = "strokeRect";
  StrokeSettings stroke;
  // Painter fills these from normalBox: the left-top corner and a size that is not negative.
  double x, y, w, h;
};
struct FillRect {
  static constexpr std::string_view name = "fillRect";
  FillSettings fill;
  double x, y, w, h;
};
struct StrokeRoundRect {
  static constexpr std::string_view name = "strokeRoundRect";
  StrokeSettings stroke;
  double x, y, w, h;
  // Corner order is left-top, right-top, right-bottom, left-bottom, as roundRectPathText reads it.
  Radii radius;
};
struct FillRoundRect {
  static constexpr std::string_view name = "fillRoundRect";
  FillSettings fill;
  double x, y, w, h;
  Radii radius;
};
struct StrokeEllipse {
  static constexpr std::string_view name = "strokeEllipse";
  StrokeSettings stroke;
  // The enclosing box, not centre and radii.
  double x, y, w, h;
};
struct FillEllipse {
  static constexpr std::string_view name = "fillEllipse";
  FillSettings fill;
  double x, y, w, h;
};
struct Polyline {
  static constexpr std::string_view name = "polyline";
  StrokeSettings stroke;
  Path path;
};
struct StrokeCurve {
  static constexpr std::string_view name = "strokeCurve";
  StrokeSettings stroke;
  Path path;
};
struct FillCurve {
  static constexpr std::string_view name = "fillCurve";
  FillSettings fill;
  // The points as given; the first is not repeated at the end, because the replay traces the
  // closed curve itself.
  Path path;
};
struct StrokePolygon {
  static constexpr std::string_view name = "strokePolygon";
  StrokeSettings stroke;
  Path path;
};
struct FillPolygon {
  static constexpr std::string_view name = "fillPolygon";
  FillSettings fill;
  Path path;
};
struct StrokeArc {
  static constexpr std::string_view name = "strokeArc";
  StrokeSettings stroke;
  // Centre, radius and angles; the angles are not normalised here, while those of FillArc are.
  double x, y, r, startAngle, endAngle;
};  // radians
struct FillArc {
  static constexpr std::string_view name = "fillArc";
  FillSettings fill;
  double x, y, r, startAngle, endAngle;
};
struct StrokePath {
  static constexpr std::string_view name = "strokePath";
  StrokeSettings stroke;
  PathItems path;
};
struct FillPath {
  static constexpr std::string_view name = "fillPath";
  FillSettings fill;
  PathItems path;
};
// The path object carries its SVG text as `pathData`.
struct StrokeFreehand {
  static constexpr std::string_view name = "strokeFreehand";
  // Goes to the context's fill style, since the path is the outline of the pen stroke and is
  // filled.
  std::string strokeColor;
  double alpha;
  Path2D path2d;
};
struct FillText {
  static constexpr std::string_view name = "fillText";
  std::string fontColor;
  double alpha;
  std::string font;
  double x, y;
  std::string text;
};
struct DrawImage {
  static constexpr std::string_view name = "drawImage";
  double alpha;
  // Only the handle is recorded; whether the image is ready is asked at each painting.
  ImageHandle image;
  double x, y, w, h;
  Radii radius;
};

using Record = std::variant<Rough, Line, StrokeRect, FillRect, StrokeRoundRect, FillRoundRect, StrokeEllipse,
                            FillEllipse, Polyline, StrokeCurve, FillCurve, StrokePolygon, FillPolygon,
                            StrokeArc, FillArc, StrokePath, FillPath, StrokeFreehand, FillText, DrawImage>;

// The type names of the records, in the order of the variant.
inline constexpr std::string_view recordNames[] = {
    "rough",         "line",          "strokeRect",     "fillRect",  "strokeRoundRect",
    "fillRoundRect", "strokeEllipse", "fillEllipse",    "polyline",  "strokeCurve",
    "fillCurve",     "strokePolygon", "fillPolygon",    "strokeArc", "fillArc",
    "strokePath",    "fillPath",      "strokeFreehand", "fillText",  "drawImage"};

// The sizes are compared first: && stops there when they differ, so a table that is too short is
// never indexed past its end.
template <std::size_t... I>
constexpr bool namesFollowTheVariant(std::index_sequence<I...>) {
  return sizeof...(I) == std::size(recordNames) &&
         ((recordNames[I] == std::variant_alternative_t<I, Record>::name) && ...);
}
// typeName indexes the table by the variant's index, so two swapped entries would silently give
// wrong names without this check.
static_assert(namesFollowTheVariant(std::make_index_sequence<std::variant_size_v<Record>>()),
              "recordNames lists the record types in the order of the variant");

// The record's type name: "rough", "line", "strokeRect", ... "drawImage".
inline const char* typeName(const Record& record) { return recordNames[record.index()].data(); }

}  // namespace velmo::display
