/*
 * Records one small shape into a display list, with its place, kind, style and seed all computed
 * from the index, so equal indices record the same calls. The style is set before drawing, so
 * nothing carries over from the previous shape.
 */
#include "testkit/gallery/mixed_scene.h"

namespace velmo {

void recordMixedShape(DisplayListCanvas& list, int index) {
  const int row = index / 100;
  // Index 205 falls in column 5 of row 2, at x 300 and y 120.
  double x = (index % 100) * 60.0, y = row * 60.0;
  // Six kinds and an even-odd test stay in step: rectangles, polygons and paths are sketched, the
  // other three plain.
  bool sketch = index % 2 == 0;
  list.setStrokeColor("$slate12").setStrokeWidth(2).setStrokePattern({}).setFillColor("$blue4");
  list.setFillStyle(index % 3 == 0 ? "hachure" : "solid").setFontColor("$foreground").setAlpha(1);
  list.setRoughness(sketch ? 1 : 0).setFont("normal 400 16px \"Inter\"");
  double seed = index + 1;
  switch (index % 6) {
    case 0:
      list.rect(x, y, x + 50, y + 40, seed);
      break;
    case 1:
      list.ellipse(x, y, x + 50, y + 40, seed);
      break;
    case 2:
      list.polygon({{x + 25, y}, {x + 50, y + 40}, {x, y + 40}}, seed);
      break;
    case 3:
      list.polyline({{x, y}, {x + 25, y}, {x + 25, y + 40}, {x + 50, y + 40}}, seed);
      break;
    case 4:
      list.path({{"M", {x, y + 40}}, {"C", {x, y, x + 50, y, x + 50, y + 40}}, {"Z", {}}}, seed);
      break;
    case 5:
      list.roundRect(x, y, x + 50, y + 40, Radii(6), seed);
      list.fillText(x + 5, y + 25, "Label");
      break;
  }
}

}  // namespace velmo
