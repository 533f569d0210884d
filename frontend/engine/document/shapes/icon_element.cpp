/*
 * Turns one JSON icon element into painter calls, converting view coordinates to document
 * coordinates on the way. The element's "cmd" picks the branch; each branch maps its numbers with
 * the same scale and offset, then paints the fill before the stroke. Path commands take a longer
 * way, because which numbers are x, y, radii or flags depends on the command letter. Input that is
 * not an object, or has no known "cmd", draws nothing.
 */
#include "document/shapes/icon_element.h"

#include <cctype>
#include <cmath>
#include <exception>

namespace velmo {
namespace {

// A missing or non-numeric value counts as 0, so a rect without "x" starts at the view box's left
// edge instead of failing.
double numberAt(const Json& element, std::string_view key) {
  const Json& value = element.get(key);
  return value.isNumber() ? value.asNumber() : 0;
}

// The element's colour for a part: its own text, "none", or "currentColor" for the shape's.
std::string colourOf(const Json& element, std::string_view key, const char* fallback,
                     const std::string& current) {
  // The fallback goes through the same "currentColor" check as the element's own text, so an
  // element without a "stroke" ends up with the shape's stroke colour.
  const Json& value = element.get(key);
  const std::string colour = value.isString() ? value.asString() : fallback;
  return colour == "currentColor" ? current : colour;
}

// Coordinates of one path command: absolute ones mapped, relative ones only scaled.
PathItem mapCommand(const Json& command, const Point& offset, const Point& scale) {
  PathItem item;
  const JsonArray& parts = command.asArray();
  item.command = parts.front().isString() ? parts.front().asString() : std::string();
  // A value that is not a number becomes NAN instead of being dropped, so the values after it keep
  // their places in the x, y order.
  for (std::size_t i = 1; i < parts.size(); ++i)
    item.values.push_back(parts[i].isNumber() ? parts[i].asNumber() : NAN);
  // A command that is not a single letter cannot be mapped and is returned with its numbers
  // unscaled.
  if (item.command.size() != 1) return item;
  const char letter = item.command.front();
  const bool relative = std::islower(static_cast<unsigned char>(letter)) != 0;
  // Relative values are distances from the current point, so adding the offset would shift them
  // again at each command. With scale 2 and offset 10 on both axes, "L 3 4" becomes 16, 18 while
  // "l 3 4" becomes 6, 8.
  const Point shift = relative ? Point{0, 0} : offset;
  auto mapX = [&](double& x) { x = x * scale.x + shift.x; };
  auto mapY = [&](double& y) { y = y * scale.y + shift.y; };
  std::vector<double>& v = item.values;
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'M':
    case 'L':
    case 'C':
    case 'S':
    case 'Q':
    case 'T':
      // The values are x, y pairs, and one command may carry several of them. The bound i + 1
      // keeps an unpaired last value from being read as a pair.
      for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
        mapX(v[i]);
        mapY(v[i + 1]);
      }
      break;
    case 'H':
      for (double& x : v) mapX(x);
      break;
    case 'V':
      for (double& y : v) mapY(y);
      break;
    // An arc takes seven values: two radii, rotation, two flags, then the end point at indexes 5
    // and 6. The radii are lengths, so they take the scale but never the offset.
    case 'A':
      // Radii scaled, rotation and flags kept, end point mapped.
      for (std::size_t i = 0; i + 6 < v.size(); i += 7) {
        v[i] *= scale.x;
        v[i + 1] *= scale.y;
        mapX(v[i + 5]);
        mapY(v[i + 6]);
      }
      break;
    default:
      break;  // unknown commands are kept as they are
  }
  return item;
}

Path mappedPoints(const Json& points, const Point& offset, const Point& scale) {
  Path path;
  if (!points.isArray()) return path;
  for (const Json& p : points.asArray()) {
    // A coordinate that is not a number counts as 0 and lands on the offset; the point is kept, so
    // the number of points does not change.
    const double x = p.at(0).isNumber() ? p.at(0).asNumber() : 0;
    const double y = p.at(1).isNumber() ? p.at(1).asNumber() : 0;
    path.push_back({x * scale.x + offset.x, y * scale.y + offset.y});
  }
  return path;
}

}  // namespace

void drawIconElement(Painter& canvas, const Point& offset, const Point& scale, const Json& element,
                     double seed, const IconColors& colors) {
  if (!element.isObject()) return;
  const Json& cmd = element.get("cmd");
  if (!cmd.isString()) return;
  const std::string& kind = cmd.asString();
  const std::string fill = colourOf(element, "fill", "none", colors.fill);
  const std::string stroke = colourOf(element, "stroke", "currentColor", colors.stroke);
  const bool filled = fill != "none";
  const bool stroked = stroke != "none";
  auto map = [&](double x, double y) { return Point{x * scale.x + offset.x, y * scale.y + offset.y}; };
  try {
    if (kind == "path") {
      PathItems items;
      const Json& d = element.get("d");
      if (d.isArray()) {
        for (const Json& command : d.asArray()) {
          if (command.isArray() && command.size() > 0) items.push_back(mapCommand(command, offset, scale));
        }
      }
      toSvgPathData(items);  // fails here, not at replay, for a command short of its numbers
      if (filled) canvas.setFillColor(fill).fillPath(items, seed);
      if (stroked) canvas.setStrokeColor(stroke).strokePath(items, seed);
    } else if (kind == "rect") {
      const Point p = map(numberAt(element, "x"), numberAt(element, "y"));
      const double w = numberAt(element, "w") * scale.x, h = numberAt(element, "h") * scale.y;
      // The corner radius is a single number and follows the x scale, even when the y scale
      // differs.
      const Radii radius(numberAt(element, "r") * scale.x);
      if (filled) canvas.setFillColor(fill).fillRoundRect(p.x, p.y, p.x + w, p.y + h, radius, seed);
      if (stroked) canvas.setStrokeColor(stroke).strokeRoundRect(p.x, p.y, p.x + w, p.y + h, radius, seed);
    } else if (kind == "circle" || kind == "ellipse") {
      const Point c = map(numberAt(element, "cx"), numberAt(element, "cy"));
      const bool circle = kind == "circle";
      const double rx = (circle ? numberAt(element, "r") : numberAt(element, "rx")) * scale.x;
      // A circle uses the x scale for both radii and stays round in a stretched icon, while an
      // ellipse scales each radius by its own axis. With scale (2, 0.5), a circle of r 10 gets
      // radii 20 and 20, an ellipse of 10 by 10 gets 20 and 5.
      const double ry = circle ? rx : numberAt(element, "ry") * scale.y;
      if (filled) canvas.setFillColor(fill).fillEllipse(c.x - rx, c.y - ry, c.x + rx, c.y + ry, seed);
      if (stroked) canvas.setStrokeColor(stroke).strokeEllipse(c.x - rx, c.y - ry, c.x + rx, c.y + ry, seed);
    } else if (kind == "line") {
      const Point a = map(numberAt(element, "x1"), numberAt(element, "y1"));
      const Point b = map(numberAt(element, "x2"), numberAt(element, "y2"));
      // A line or polyline encloses no area here, so its "fill" is ignored.
      if (stroked) canvas.setStrokeColor(stroke).line(a.x, a.y, b.x, b.y, seed);
    } else if (kind == "polyline") {
      if (stroked)
        canvas.setStrokeColor(stroke).polyline(mappedPoints(element.get("points"), offset, scale), seed);
    } else if (kind == "polygon") {
      const Path points = mappedPoints(element.get("points"), offset, scale);
      if (filled) canvas.setFillColor(fill).fillPolygon(points, seed);
      if (stroked) canvas.setStrokeColor(stroke).strokePolygon(points, seed);
    }
  } catch (const std::exception&) {
    // A malformed element (a path command short of its numbers) is left out; the icon's other
    // elements still draw.
  }
}

}  // namespace velmo
