/*
 * Turns export options and a list of shapes into a sized plan, or throws with a message meant for
 * the user. Options are checked first, then the shapes are ordered, their viewport is grown by the
 * margin and the result is scaled to whole pixels. Size limits are tested on doubles, before
 * anything is narrowed to int.
 */
#include "export/export_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "model/geometry/geometry.h"

namespace velmo {

namespace {

std::string whole(double value) {
  // Converting a double outside the range of long long is undefined, so large, infinite and NaN
  // values take the `%.3g` path: 2.5e12 is written as 2.5e+12.
  if (value < 1e9) return std::to_string(static_cast<long long>(value));
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", value);
  return text;
}

// Pixels for a length: rounding noise of the area (116.00000001) does not add a pixel.
double pixels(double length, double scale) { return std::ceil(length * scale - 1e-6); }

}  // namespace

ExportPlan planExport(Page& page, const std::vector<Shape*>& shapes, const ExportImageOptions& options) {
  if (!std::isfinite(options.scale) || options.scale <= 0) {
    throw std::runtime_error("The export scale must be a number above zero");
  }
  if (!std::isfinite(options.margin) || options.margin < 0) {
    throw std::runtime_error("The export margin must be a number of at least zero");
  }
  if (options.format != "image/png" && options.format != "image/jpeg" && options.format != "image/webp") {
    throw std::runtime_error(
        "Unknown export format: images are exported as image/png, image/jpeg or image/webp");
  }
  ExportPlan plan;
  plan.options = options;
  if (options.format == "image/jpeg") plan.options.fillBackground = true;
  plan.shapes = page.getOrderedShapes(shapes);
  // Shapes given but none of them on this page: nothing to draw, rather than the whole page.
  if (!shapes.empty() && plan.shapes.empty())
    throw std::runtime_error("None of the shapes to export is on the page");
  const Rect viewport = page.getViewport(nullptr, plan.shapes);
  // The margin is taken from p1 and added to p2, which widens the box only if p1 is the smaller
  // corner.
  const Rect box = geometry::normalizeRect(viewport);
  plan.area = {{box.p1.x - options.margin, box.p1.y - options.margin},
               {box.p2.x + options.margin, box.p2.y + options.margin}};
  plan.width = plan.area.p2.x - plan.area.p1.x;
  plan.height = plan.area.p2.y - plan.area.p1.y;
  // A box 100 wide with margin 10 is 120 units, so at scale 2 it becomes 240 pixels.
  const double w = pixels(plan.width, options.scale), h = pixels(plan.height, options.scale);
  // Written as a negated `>=` so that a NaN size is refused too.
  if (!(w >= 1) || !(h >= 1)) {
    throw std::runtime_error("Nothing to export: the picture would be " + whole(std::max(w, 0.0)) + " x " +
                             whole(std::max(h, 0.0)) + " pixels");
  }
  if (!(w <= kMaxExportSide) || !(h <= kMaxExportSide) || !(w * h <= kMaxExportArea)) {
    throw std::runtime_error("The picture would be " + whole(w) + " x " + whole(h) +
                             " pixels; an export is at most 16384 pixels on each side");
  }
  plan.pixelWidth = static_cast<int>(w);
  plan.pixelHeight = static_cast<int>(h);
  return plan;
}

}  // namespace velmo
