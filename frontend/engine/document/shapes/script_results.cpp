/*
 * Converts script results to geometry all or nothing: a single bad point rejects the whole result,
 * whereas pointsOf() drops bad entries of a stored path and keeps the rest.
 */
#include "document/shapes/script_results.h"

#include <cmath>

namespace velmo {
namespace {

std::optional<Point> finitePoint(const Json& value) {
  // The size is checked before the parts are read, and [1, 2, 3] is rejected rather than cut to
  // two.
  if (!value.isArray() || value.size() != 2) return std::nullopt;
  const Json& x = value[std::size_t{0}];
  const Json& y = value[std::size_t{1}];
  if (!x.isNumber() || !y.isNumber() || !std::isfinite(x.asNumber()) || !std::isfinite(y.asNumber())) {
    return std::nullopt;
  }
  return Point{x.asNumber(), y.asNumber()};
}

}  // namespace

std::optional<Path> outlineFromScript(const Json& result) {
  if (!result.isArray()) return std::nullopt;
  Path outline;
  outline.reserve(result.size());
  for (const Json& value : result.asArray()) {
    std::optional<Point> p = finitePoint(value);
    if (!p) return std::nullopt;
    outline.push_back(*p);
  }
  return outline;
}

std::optional<Rect> viewportFromScript(const Json& result) {
  if (!result.isArray() || result.size() != 2) return std::nullopt;
  std::optional<Point> p1 = finitePoint(result[std::size_t{0}]);
  std::optional<Point> p2 = finitePoint(result[std::size_t{1}]);
  if (!p1 || !p2) return std::nullopt;
  // The corners keep the order the script gave, so [[10, 10], [0, 0]] has p1 at (10, 10).
  return Rect{*p1, *p2};
}

}  // namespace velmo
