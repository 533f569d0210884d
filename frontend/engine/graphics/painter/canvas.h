#pragma once
#include <string>
#include <vector>

#include "graphics/context/drawing_context.h"
#include "graphics/painter/painter.h"
#include "graphics/rough/generator.h"
#include "model/colors/palette.h"

namespace velmo {

// The engine's painter over a 2D drawing context: plain geometry at roughness 0, hand-drawn
// geometry from the generator otherwise (and for fills in any style but "solid"). Holds the
// palette that resolves colour tokens and the view transform of the editor.
class Canvas : public Painter {
 public:
  // Fails with "Failed to create context2d" when the element hands out no context.
  Canvas(CanvasElement& element, double ratio);

  CanvasElement* element;
  DrawingContext* context;
  Palette colorVariables;
  double ratio;
  double px;
  Point origin{0, 0};
  double scale = 1;

  std::string resolveColor(const std::string& color) const;

  Canvas& globalTransform();
  Point globalCoordTransform(const Point& p) const;
  Point globalCoordTransformRev(const Point& p) const;
  Canvas& save();
  Canvas& restore();
  void translateTransform(double dx, double dy);
  void rotateTransform(double degrees);
  void scaleTransform(double sx, double sy);

  Canvas& line(double x1, double y1, double x2, double y2, double seed = 1) override;
  Canvas& strokeRect(double x1, double y1, double x2, double y2, double seed = 1) override;
  Canvas& fillRect(double x1, double y1, double x2, double y2, double seed = 1) override;
  Canvas& strokeRoundRect(double x1, double y1, double x2, double y2, const Radii& radius, double seed = 1) override;
  Canvas& fillRoundRect(double x1, double y1, double x2, double y2, const Radii& radius, double seed = 1) override;
  Canvas& strokeEllipse(double x1, double y1, double x2, double y2, double seed = 1) override;
  Canvas& fillEllipse(double x1, double y1, double x2, double y2, double seed = 1) override;
  Canvas& polyline(const Path& points, double seed = 1) override;
  // A rectilinear polyline with corners rounded to radius 8 (connectors).
  Canvas& roundRectLine(const Path& points, double seed = 1);
  Canvas& strokeCurve(const Path& points, double seed = 1) override;
  Canvas& fillCurve(const Path& points, double seed = 1) override;
  Canvas& strokePolygon(const Path& points, double seed = 1) override;
  Canvas& fillPolygon(const Path& points, double seed = 1) override;
  Canvas& strokeArc(double cx, double cy, double radius, double startDegrees, double endDegrees,
                     double seed = 1) override;
  Canvas& fillArc(double cx, double cy, double radius, double startDegrees, double endDegrees,
                   double seed = 1) override;
  Canvas& strokePath(const PathItems& items, double seed = 1) override;
  Canvas& fillPath(const PathItems& items, double seed = 1) override;
  Canvas& fillText(double x, double y, const std::string& text) override;
  Canvas& drawImage(ImageHandle image, double x, double y, double w, double h);
  TextMetrics textMetric(const std::string& text) override;

  // Generator options for a style, its colours resolved through this canvas's palette; the
  // recorder builds its requests with them too.
  rough::Options strokeOptions(const PainterStyle& style, double seed, bool preserveVertices) const;
  rough::Options fillOptions(const PainterStyle& style, double seed, bool preserveVertices) const;

 private:
  bool prepareStroke(bool roundCapAndJoin = true);
  void prepareFill();
  void paint(const rough::Drawable& drawable);
};

}  // namespace velmo
