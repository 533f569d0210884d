#pragma once
#include <string>
#include <vector>

#include "graphics/context/drawing_context.h"
#include "graphics/painter/path_items.h"
#include "graphics/painter/radii.h"
#include "graphics/rough/generator.h"
#include "model/geometry/types.h"

namespace velmo {

// The nine style fields a painter keeps and saves.
struct PainterStyle {
  std::string strokeColor = "$foreground";
  double strokeWidth = 1;
  std::vector<double> strokePattern;  // in units of the stroke width
  std::string fillColor = "$background";
  std::string fillStyle = "solid";    // "none", "solid", "hachure", "cross-hatch"
  std::string fontColor = "$foreground";
  std::string font = "13px sans-serif";
  double alpha = 1;
  double roughness = 0;
  bool operator==(const PainterStyle&) const = default;
};

// The drawing interface shared by the painter over a context (Canvas) and the recorder
// (DisplayListCanvas): style fields with a save stack, and stroke / fill / combined drawing
// operations, each with a seed that fixes the randomness of sketch mode. Rectangles and
// ellipses take two opposite corners in any order. Arc angles are degrees.
class Painter : public PainterStyle {
 public:
  virtual ~Painter() = default;

  std::vector<PainterStyle> stateStack;

  Painter& storeState();
  // Pops the last saved style; with nothing saved, nothing changes.
  Painter& restoreState();

  Painter& setStrokeColor(std::string value) { strokeColor = std::move(value); return *this; }
  Painter& setStrokeWidth(double value) { strokeWidth = value; return *this; }
  Painter& setStrokePattern(std::vector<double> value) { strokePattern = std::move(value); return *this; }
  Painter& setFillColor(std::string value) { fillColor = std::move(value); return *this; }
  Painter& setFillStyle(std::string value) { fillStyle = std::move(value); return *this; }
  Painter& setFontColor(std::string value) { fontColor = std::move(value); return *this; }
  Painter& setFont(std::string value) { font = std::move(value); return *this; }
  Painter& setAlpha(double value) { alpha = value; return *this; }
  Painter& setRoughness(double value) { roughness = value; return *this; }

  virtual Painter& line(double x1, double y1, double x2, double y2, double seed = 1) = 0;
  virtual Painter& strokeRect(double x1, double y1, double x2, double y2, double seed = 1) = 0;
  virtual Painter& fillRect(double x1, double y1, double x2, double y2, double seed = 1) = 0;
  Painter& rect(double x1, double y1, double x2, double y2, double seed = 1);
  virtual Painter& strokeRoundRect(double x1, double y1, double x2, double y2, const Radii& radius, double seed = 1) = 0;
  virtual Painter& fillRoundRect(double x1, double y1, double x2, double y2, const Radii& radius, double seed = 1) = 0;
  Painter& roundRect(double x1, double y1, double x2, double y2, const Radii& radius, double seed = 1);
  virtual Painter& strokeEllipse(double x1, double y1, double x2, double y2, double seed = 1) = 0;
  virtual Painter& fillEllipse(double x1, double y1, double x2, double y2, double seed = 1) = 0;
  Painter& ellipse(double x1, double y1, double x2, double y2, double seed = 1);
  virtual Painter& polyline(const Path& points, double seed = 1) = 0;
  virtual Painter& strokeCurve(const Path& points, double seed = 1) = 0;
  virtual Painter& fillCurve(const Path& points, double seed = 1) = 0;
  Painter& curve(const Path& points, double seed = 1);
  virtual Painter& strokePolygon(const Path& points, double seed = 1) = 0;
  virtual Painter& fillPolygon(const Path& points, double seed = 1) = 0;
  Painter& polygon(const Path& points, double seed = 1);
  virtual Painter& strokeArc(double cx, double cy, double radius, double startDegrees, double endDegrees,
                             double seed = 1) = 0;
  virtual Painter& fillArc(double cx, double cy, double radius, double startDegrees, double endDegrees,
                           double seed = 1) = 0;
  Painter& arc(double cx, double cy, double radius, double startDegrees, double endDegrees, double seed = 1);
  virtual Painter& strokePath(const PathItems& items, double seed = 1) = 0;
  virtual Painter& fillPath(const PathItems& items, double seed = 1) = 0;
  Painter& path(const PathItems& items, double seed = 1);
  virtual Painter& fillText(double x, double y, const std::string& text) = 0;
  virtual TextMetrics textMetric(const std::string& text) = 0;

 protected:
  rough::Generator generator;  // sketch mode's strokes

  // Whether fills go through the generator: any rough fill, and hachure styles even when plain.
  bool sketchFill() const { return roughness > 0 || fillStyle != "solid"; }
};

// Left, top, width and height of the box between two corners given in any order.
struct NormalBox {
  double x, y, w, h;
};
NormalBox normalBox(double x1, double y1, double x2, double y2);

// The dash pattern in canvas units: every entry times the stroke width.
std::vector<double> scaledPattern(const std::vector<double>& pattern, double strokeWidth);

// SVG path text of a rounded rectangle (M, H, A, V, Z), for sketch mode.
std::string roundRectPathText(const NormalBox& box, const Radii& radius);

}  // namespace velmo
