#pragma once
#include <vector>

#include "model/geometry/types.h"

namespace velmo::rough {

// The strokes of a hachure fill: parallel lines `gap` apart at `angleDegrees`, clipped to the
// polygons with the even-odd rule (holes stay empty). At most `maxLines` scan lines are used;
// when the shape would need more, the gap is widened.
std::vector<Segment> hachureLines(const std::vector<Path>& polygons, double angleDegrees, double gap,
                                  int maxLines);

}  // namespace velmo::rough
