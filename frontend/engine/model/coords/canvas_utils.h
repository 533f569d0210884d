#pragma once
// Conversions between the four coordinate systems: GCS (document units), CCS (canvas device
// pixels), LCS (a shape's own frame before its rotation) and DCS (CSS pixels), plus the CSS and
// SVG texts the painters need. The conversions are templates over the canvas and shape types:
// a canvas offers globalCoordTransform, globalCoordTransformRev and ratio (graphics' Canvas; tests
// use the test kit's ViewTransform); a shape offers localCoordTransform(canvas, p, recursive),
// localCoordTransformRev, getBoundingRect and getOutline.
#include <string>
#include <string_view>
#include <variant>

#include "model/geometry/geometry.h"

namespace velmo::canvasUtils {

template <class Canvas>
Point gcs2ccs(const Canvas& canvas, const Point& p) {
  return canvas.globalCoordTransform(p);
}

template <class Canvas>
Point ccs2gcs(const Canvas& canvas, const Point& p) {
  return canvas.globalCoordTransformRev(p);
}

template <class Canvas, class Shape>
Point lcs2gcs(const Canvas& canvas, const Shape& shape, const Point& p) {
  return shape.localCoordTransform(canvas, p, true);
}

template <class Canvas, class Shape>
Point gcs2lcs(const Canvas& canvas, const Shape& shape, const Point& p) {
  return shape.localCoordTransformRev(canvas, p, true);
}

template <class Canvas, class Shape>
Point lcs2ccs(const Canvas& canvas, const Shape& shape, const Point& p) {
  return gcs2ccs(canvas, lcs2gcs(canvas, shape, p));
}

template <class Canvas, class Shape>
Point ccs2lcs(const Canvas& canvas, const Shape& shape, const Point& p) {
  return gcs2lcs(canvas, shape, ccs2gcs(canvas, p));
}

template <class Canvas>
Point gcs2dcs(const Canvas& canvas, const Point& p) {
  const Point ccs = gcs2ccs(canvas, p);
  return {ccs.x / canvas.ratio, ccs.y / canvas.ratio};
}

// The shape's rotation as seen on screen, in [0, 360). The box is grown by 10 units first so that
// a shape of zero width or height (a horizontal line) still has a right edge with a direction.
template <class Canvas, class Shape>
double angleInCCS(const Canvas& canvas, const Shape& shape) {
  const Path corners = geometry::rectToPolygon(geometry::expandRect(shape.getBoundingRect(), 10));
  const Point rightTop = lcs2ccs(canvas, shape, corners[1]);
  const Point rightBottom = lcs2ccs(canvas, shape, corners[2]);
  return geometry::angle(rightBottom, rightTop);
}

template <class Canvas, class Shape>
Rect boxInCCS(const Canvas& canvas, const Shape& shape) {
  Path points;
  for (const Point& p : shape.getOutline()) points.push_back(lcs2ccs(canvas, shape, p));
  return geometry::boundingRect(points);
}

template <class Canvas, class Shape>
Rect boxInGCS(const Canvas& canvas, const Shape& shape) {
  Path points;
  for (const Point& p : shape.getOutline()) points.push_back(lcs2gcs(canvas, shape, p));
  return geometry::boundingRect(points);
}

// "$name" becomes "var(--colors-name)"; other texts are returned as they are.
std::string toCssColor(std::string_view color);

// A font weight or size: a number, or a CSS text used as it stands.
class CssValue {
 public:
  CssValue(double number) : value_(number) {}
  CssValue(int number) : value_(static_cast<double>(number)) {}
  CssValue(const char* text) : value_(std::string(text)) {}
  CssValue(std::string_view text) : value_(std::string(text)) {}
  CssValue(std::string text) : value_(std::move(text)) {}

  bool isNumber() const { return std::holds_alternative<double>(value_); }
  // The number's JavaScript text followed by `unit`, or the text unchanged.
  std::string text(std::string_view unit = "") const;

 private:
  std::variant<double, std::string> value_;
};

std::string toCssFont(std::string_view style, const CssValue& weight, const CssValue& size,
                      std::string_view family);

// SVG path text of a closed stroke outline: quadratic pieces through the midpoints of neighbouring
// outline points, numbers with two decimals. Fewer than four points give the empty text.
std::string getSvgPathFromStroke(const Path& points, bool closed = true);

}  // namespace velmo::canvasUtils
