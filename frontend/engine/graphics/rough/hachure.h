#pragma once
#include <vector>

#include "graphics/rough/generator.h"

namespace velmo::rough {

struct Segment {
  Point a;
  Point b;
};

// The strokes of a hachure fill: parallel lines `gap` apart at `angleDegrees`, clipped to the
// polygons with the even-odd rule (holes stay empty). At most `maxLines` scan lines are used;
// when the shape would need more, the gap is widened.
std::vector<Segment> hachureLines(const std::vector<std::vector<Point>>& polygons, double angleDegrees, double gap,
                                  int maxLines);

}  // namespace velmo::rough
