// Geometry, palettes, constants and canvas texts as seen from JavaScript. Points cross as plain
// {x, y} records and paths as arrays of them.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "bindings/export.h"
#include "model/colors/palette.h"
#include "model/constants/constants.h"
#include "model/coords/canvas_utils.h"
#include "model/geometry/geometry.h"

namespace {

using emscripten::val;
using velmo::Path;
using velmo::Point;

// Copies a JavaScript array of points into a C++ path, converting each element through the Point
// registration below; an empty array gives an empty path.
Path toPath(const val& points) {
  Path path;
  const auto count = points["length"].as<unsigned>();
  path.reserve(count);
  for (unsigned i = 0; i < count; ++i) path.push_back(points[i].as<Point>());
  return path;
}

// Builds a new JavaScript array, so changes the page makes to it don't reach the engine's path.
val fromPath(const Path& path) {
  val result = val::array();
  for (const Point& p : path) result.call<void>("push", p);
  return result;
}

// Takes two point pairs, a1 with a2 and b1 with b2. Without a hit the result is null, which
// callers must check before reading x or y.
val intersect(const Point& a1, const Point& a2, const Point& b1, const Point& b2) {
  const auto hit = velmo::geometry::intersect({a1, a2}, {b1, b2});
  return hit ? val(*hit) : val::null();
}

val curvePathPoints(const val& points) { return fromPath(velmo::geometry::curvePathPoints(toPath(points))); }

val pointsOnBezier(const val& points, double tolerance, double distance) {
  return fromPath(velmo::geometry::pointsOnBezier(toPath(points), tolerance, distance));
}

std::string getSvgPathFromStroke(const val& points, bool closed) {
  return velmo::canvasUtils::getSvgPathFromStroke(toPath(points), closed);
}

// Only the exact text "dark" selects the dark palette; "Dark", an empty string or an unknown theme
// falls to the light one.
std::string resolveColor(const std::string& theme, const std::string& color) {
  const auto& palettes = velmo::themePalettes();
  return velmo::resolveColor(theme == "dark" ? palettes.dark : palettes.light, color);
}

std::string toCssColor(const std::string& color) { return velmo::canvasUtils::toCssColor(color); }

std::string cursorWithAngle(const std::string& cursor, double degrees) {
  return velmo::cursorWithAngle(cursor, degrees);
}

// The values of a text enumeration in table order; null for an unknown table.
val enumValues(const std::string& table) {
  const velmo::TextEnum* found = velmo::findTextEnum(table);
  if (!found) return val::null();
  val result = val::array();
  // Each value is copied into a std::string so that it crosses as JavaScript text.
  for (const auto& entry : found->entries()) result.call<void>("push", std::string(entry.value));
  return result;
}

}  // namespace

VELMO_EXPORTS(geometry) {
  using velmo::bindings::exportFunction;
  // This registration lets embind convert Point to and from {x, y}. Both path helpers and the
  // parameters of geometryIntersect rely on it; without it those conversions fail at run time.
  emscripten::value_object<Point>("Point").field("x", &Point::x).field("y", &Point::y);
  exportFunction<&intersect>("geometryIntersect");
  exportFunction<&curvePathPoints>("geometryCurvePathPoints");
  exportFunction<&pointsOnBezier>("geometryPointsOnBezier");
  exportFunction<&getSvgPathFromStroke>("getSvgPathFromStroke");
  exportFunction<&resolveColor>("resolveColor");
  exportFunction<&toCssColor>("toCssColor");
  exportFunction<&cursorWithAngle>("cursorWithAngle");
  exportFunction<&enumValues>("enumValues");
}
