#pragma once
// Plain outlines traced on a context as a new path, for the caller to stroke or fill.
#include "graphics/context/drawing_context.h"
#include "graphics/painter/normal_box.h"
#include "graphics/painter/radii.h"
#include "model/geometry/types.h"

namespace velmo {

// The rounded-rectangle outline with tangent arcs, closed.
void traceRoundRect(DrawingContext& context, const NormalBox& box, const Radii& radius);

// The four-Bézier ellipse inside a box, closed.
void traceEllipse(DrawingContext& context, const NormalBox& box);

// Straight lines through the points; `backToFirst` adds the closing line of a polygon.
void tracePolyline(DrawingContext& context, const Path& points, bool backToFirst);

// The smooth curve through more than two points, flattened; with two, the straight line
// between the ends.
void traceCurve(DrawingContext& context, const Path& points);

// The curve through the points and back to the first; two points or fewer stay a line.
void traceClosedCurve(DrawingContext& context, const Path& points);

}  // namespace velmo
