#pragma once
#include <string>
#include <vector>

#include "graphics/painter/canvas.h"
#include "graphics/painter/display_records.h"
#include "graphics/painter/painter.h"
#include "graphics/rough/generator.h"

namespace velmo {

// The smallest hachure gap of a recorded sketch-mode fill.
inline constexpr double MIN_HACHURE_GAP = 4;

// A recorder with the drawing interface of Canvas. Colours are resolved and hand-drawn geometry
// generated while recording, so a replay needs neither palette nor randomness and paints the
// same picture every time.
class DisplayListCanvas : public Painter {
 public:
  Canvas* canvas = nullptr;
  std::vector<display::Record> records;  // the recorded operations, in call order

  void clear() { records.clear(); }
  void setCanvas(Canvas& target) { canvas = &target; }

  DisplayListCanvas& line(double x1, double y1, double x2, double y2, double seed = 1) override;
  DisplayListCanvas& strokeRect(double x1, double y1, double x2, double y2, double seed = 1) override;
  DisplayListCanvas& fillRect(double x1, double y1, double x2, double y2, double seed = 1) override;
  DisplayListCanvas& strokeRoundRect(double x1, double y1, double x2, double y2, const Radii& radius, double seed = 1) override;
  DisplayListCanvas& fillRoundRect(double x1, double y1, double x2, double y2, const Radii& radius, double seed = 1) override;
  DisplayListCanvas& strokeEllipse(double x1, double y1, double x2, double y2, double seed = 1) override;
  DisplayListCanvas& fillEllipse(double x1, double y1, double x2, double y2, double seed = 1) override;
  DisplayListCanvas& polyline(const Path& points, double seed = 1) override;
  DisplayListCanvas& strokeCurve(const Path& points, double seed = 1) override;
  DisplayListCanvas& fillCurve(const Path& points, double seed = 1) override;
  DisplayListCanvas& strokePolygon(const Path& points, double seed = 1) override;
  DisplayListCanvas& fillPolygon(const Path& points, double seed = 1) override;
  DisplayListCanvas& strokeArc(double cx, double cy, double radius, double startDegrees, double endDegrees,
                     double seed = 1) override;
  DisplayListCanvas& fillArc(double cx, double cy, double radius, double startDegrees, double endDegrees,
                   double seed = 1) override;
  DisplayListCanvas& strokePath(const PathItems& items, double seed = 1) override;
  DisplayListCanvas& fillPath(const PathItems& items, double seed = 1) override;
  // A variable-width pen stroke; tapers are fractions of the stroke's length (0: none).
  DisplayListCanvas& strokeFreehand(const Path& points, double thinning = 0, double startTaper = 0, double endTaper = 0);
  DisplayListCanvas& fillText(double x, double y, const std::string& text) override;
  DisplayListCanvas& drawImage(ImageHandle image, double x, double y, double w, double h, const Radii& radius = Radii(0));
  // Measures with this recorder's font on the target canvas.
  TextMetrics textMetric(const std::string& text) override;

  // Replays every record, in order, onto the canvas's context.
  void draw(Canvas& target) const;

 private:
  Canvas& target() const;
  display::StrokeStyle strokeStyle() const;
  display::FillStyle fillStyleRecord() const;
  rough::Options strokeRequest(double seed, bool preserveVertices) const;
  rough::Options fillRequest(double seed, bool preserveVertices) const;
  void addRough(rough::Drawable drawable);
};

}  // namespace velmo
