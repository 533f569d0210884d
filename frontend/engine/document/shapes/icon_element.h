#pragma once
// One element of an icon (path, rect, circle, ellipse, line, polyline, polygon) drawn from the
// icon's view coordinates onto a painter.
#include <string>

#include "core/json.h"
#include "graphics/painter/painter.h"
#include "graphics/painter/path_items.h"
#include "model/geometry/types.h"

namespace velmo {

// What "currentColor" stands for in an element's fill and stroke.
struct IconColors {
  std::string fill;
  std::string stroke;
};

// A view point (x, y) maps to (x × scale.x + offset.x, y × scale.y + offset.y). The fill is
// painted first, then the stroke; "none" skips a part. An element whose numbers are missing or
// whose path cannot be drawn is skipped.
void drawIconElement(Painter& canvas, const Point& offset, const Point& scale, const Json& element,
                     double seed, const IconColors& colors);

}  // namespace velmo
