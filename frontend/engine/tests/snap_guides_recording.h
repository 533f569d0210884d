#pragma once
// Reads the snapping guides out of a recorded frame: each straight stroke is one moveTo, one
// lineTo and a stroke; a cross is two 6-pixel diagonals about its point, a guide line a stroke
// along an axis. Scale 1 and origin [0, 0] make surface pixels document units.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "graphics/context/recording_context.h"
#include "model/geometry/types.h"

namespace velmo::editor_test {

struct DrawnGuides {
  std::vector<Point> crosses;
  std::vector<Segment> lines;  // axis-aligned strokes, from the smaller end
  bool operator==(const DrawnGuides&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const DrawnGuides& g) {
  out << "crosses";
  for (const Point& p : g.crosses) out << " (" << p.x << ", " << p.y << ")";
  out << "; lines";
  for (const Segment& s : g.lines)
    out << " (" << s.start.x << ", " << s.start.y << ")-(" << s.end.x << ", " << s.end.y << ")";
  return out;
}

inline bool pointLess(const Point& a, const Point& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

inline DrawnGuides guidesIn(const std::vector<std::string>& calls) {
  std::vector<Segment> strokes;
  for (std::size_t i = 0; i + 2 < calls.size(); ++i) {
    Point a, b;
    if (std::sscanf(calls[i].c_str(), "moveTo %lf %lf", &a.x, &a.y) == 2 &&
        std::sscanf(calls[i + 1].c_str(), "lineTo %lf %lf", &b.x, &b.y) == 2 && calls[i + 2] == "stroke") {
      strokes.push_back({a, b});
    }
  }
  DrawnGuides found;
  for (const Segment& s : strokes) {
    const double dx = s.end.x - s.start.x, dy = s.end.y - s.start.y;
    // A cross's falling diagonal names it (its rising one is drawn with it).
    if (dx == 6 && dy == 6) found.crosses.push_back({s.start.x + 3, s.start.y + 3});
    if (dx == 0 || dy == 0) {
      const bool ordered = !pointLess(s.end, s.start);
      found.lines.push_back(ordered ? s : Segment{s.end, s.start});
    }
  }
  std::sort(found.crosses.begin(), found.crosses.end(), pointLess);
  std::sort(found.lines.begin(), found.lines.end(), [](const Segment& l, const Segment& r) {
    return pointLess(l.start, r.start) || (l.start == r.start && pointLess(l.end, r.end));
  });
  return found;
}

}  // namespace velmo::editor_test
