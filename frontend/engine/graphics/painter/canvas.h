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
// palette that resolves colour tokens and the view transform of the editor. Each operation is
// planned as the recorder plans it (PlanRules defaults) and painted at once.
class Canvas : public PlannedPainter<Canvas> {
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

  // A rectilinear polyline with corners rounded to radius 8 (connectors).
  Canvas& roundRectLine(const Path& points, double seed = 1);
  Canvas& fillText(double x, double y, const std::string& text) override;
  Canvas& drawImage(ImageHandle image, double x, double y, double w, double h);
  // Narrows the drawing area to the exact rounded rectangle (never sketchy), until the state
  // saved before is restored.
  Canvas& clipRoundRect(double x1, double y1, double x2, double y2, const Radii& radius);
  TextMetrics textMetric(const std::string& text) override;

 protected:
  std::string resolve(const std::string& color) const override { return resolveColor(color); }
  void applyStroke(const display::StrokeSettings& stroke) override;
  void applyFill(const display::FillSettings& fill) override;
  void emit(display::Record&& record) override;
  void emitSketch(std::shared_ptr<const rough::Drawable> drawable) override;

 private:
  void setStroke(const display::StrokeSettings& stroke, bool roundCapAndJoin);
};

}  // namespace velmo
