#pragma once
#include <string>

#include "graphics/rough/drawable.h"
#include "graphics/rough/options.h"
#include "model/geometry/types.h"

namespace velmo::rough {

// The hand-drawn generator: turns geometry into drawables whose strokes wobble and bow like a
// pen line. The same request with the same options (seed included) always gives the same
// drawable. Each outline is traced twice unless `disableMultiStroke`; fills are a traced
// outline ("solid") or hachure / cross-hatch strokes. Angles of `arc` are radians.
// Whether a request traces its outline: a colour that is not certainly invisible, and a width.
bool drawsStroke(const Options& options);

class Generator {
 public:
  Drawable line(double x1, double y1, double x2, double y2, const Options& options) const;
  Drawable rectangle(double x, double y, double width, double height, const Options& options) const;
  Drawable ellipse(double cx, double cy, double width, double height, const Options& options) const;
  Drawable linearPath(const Path& points, const Options& options) const;
  Drawable curve(const Path& points, const Options& options) const;
  Drawable polygon(const Path& points, const Options& options) const;
  Drawable arc(double cx, double cy, double width, double height, double start, double stop, bool closed,
               const Options& options) const;
  Drawable path(const std::string& svgPath, const Options& options) const;
};

}  // namespace velmo::rough
