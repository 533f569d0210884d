#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine_constants.h"
#include "graphics/context/drawing_context.h"
#include "graphics/painter/display_records.h"
#include "graphics/painter/normal_box.h"
#include "graphics/painter/path_items.h"
#include "graphics/painter/radii.h"
#include "graphics/rough/generator.h"
#include "graphics/rough/sketch_memo.h"
#include "model/geometry/types.h"

namespace velmo {

// The nine style fields a painter keeps and saves.
struct PainterStyle {
  std::string strokeColor = "$foreground";
  double strokeWidth = 1;
  std::vector<double> strokePattern;  // in units of the stroke width
  std::string fillColor = "$background";
  std::string fillStyle = "solid";  // a FillStyle value: "none", "solid", "hachure", "cross-hatch"
  std::string fontColor = "$foreground";
  std::string font = "13px sans-serif";
  double alpha = 1;
  double roughness = 0;
  bool operator==(const PainterStyle&) const = default;
};

// Where painting at once (Canvas) and recording (DisplayListCanvas) deliberately decide
// differently; everything else about an operation is decided in one place, the plan.
struct PlanRules {
  // Sketch-mode fills ask for a hachure gap of at least this, and of 3 × the stroke width
  // (0: the generator's own gap).
  double minHachureGap = 0;
  // A dashed sketch-mode line is drawn with a single stroke rather than the generator's double.
  bool singleDashedLines = true;
  // Path items become path text before anything else, so malformed items fail even when
  // nothing would be drawn (otherwise: when sketched, or when a plain record is replayed).
  bool checkPathItemsFirst = true;
  // fillPath with the style "none" at roughness 0 fills transparently instead of sketching.
  bool plainNoneFillPath = false;
};

// The drawing interface shared by the painter over a context (Canvas) and the recorder
// (DisplayListCanvas): style fields with a save stack, and stroke / fill / combined drawing
// operations, each with a seed that fixes the randomness of sketch mode. Rectangles and
// ellipses take two opposite corners in any order. Arc angles are degrees.
//
// Each drawing operation is planned here, once for both: style + geometry become a plain
// record or a generated drawable, which the painter's emit / emitSketch paint at once or keep.
class Painter : public PainterStyle {
 public:
  virtual ~Painter() = default;

  std::vector<PainterStyle> stateStack;

  Painter& storeState();
  // Pops the last saved style; with nothing saved, nothing changes.
  Painter& restoreState();

  Painter& setStrokeColor(std::string value) {
    strokeColor = std::move(value);
    return *this;
  }
  Painter& setStrokeWidth(double value) {
    strokeWidth = value;
    return *this;
  }
  Painter& setStrokePattern(std::vector<double> value) {
    strokePattern = std::move(value);
    return *this;
  }
  Painter& setFillColor(std::string value) {
    fillColor = std::move(value);
    return *this;
  }
  Painter& setFillStyle(std::string value) {
    fillStyle = std::move(value);
    return *this;
  }
  Painter& setFontColor(std::string value) {
    fontColor = std::move(value);
    return *this;
  }
  Painter& setFont(std::string value) {
    font = std::move(value);
    return *this;
  }
  Painter& setAlpha(double value) {
    alpha = value;
    return *this;
  }
  Painter& setRoughness(double value) {
    roughness = value;
    return *this;
  }

  Painter& line(double x1, double y1, double x2, double y2, double seed = 1);
  Painter& strokeRect(double x1, double y1, double x2, double y2, double seed = 1);
  Painter& fillRect(double x1, double y1, double x2, double y2, double seed = 1);
  Painter& rect(double x1, double y1, double x2, double y2, double seed = 1);
  Painter& strokeRoundRect(double x1, double y1, double x2, double y2, const Radii& radius, double seed = 1);
  Painter& fillRoundRect(double x1, double y1, double x2, double y2, const Radii& radius, double seed = 1);
  Painter& roundRect(double x1, double y1, double x2, double y2, const Radii& radius, double seed = 1);
  Painter& strokeEllipse(double x1, double y1, double x2, double y2, double seed = 1);
  Painter& fillEllipse(double x1, double y1, double x2, double y2, double seed = 1);
  Painter& ellipse(double x1, double y1, double x2, double y2, double seed = 1);
  Painter& polyline(const Path& points, double seed = 1);
  Painter& strokeCurve(const Path& points, double seed = 1);
  Painter& fillCurve(const Path& points, double seed = 1);
  Painter& curve(const Path& points, double seed = 1);
  Painter& strokePolygon(const Path& points, double seed = 1);
  Painter& fillPolygon(const Path& points, double seed = 1);
  Painter& polygon(const Path& points, double seed = 1);
  Painter& strokeArc(double cx, double cy, double radius, double startDegrees, double endDegrees,
                     double seed = 1);
  Painter& fillArc(double cx, double cy, double radius, double startDegrees, double endDegrees,
                   double seed = 1);
  Painter& arc(double cx, double cy, double radius, double startDegrees, double endDegrees, double seed = 1);
  Painter& strokePath(const PathItems& items, double seed = 1);
  Painter& fillPath(const PathItems& items, double seed = 1);
  Painter& path(const PathItems& items, double seed = 1);
  virtual Painter& fillText(double x, double y, const std::string& text) = 0;
  virtual TextMetrics textMetric(const std::string& text) = 0;

 protected:
  explicit Painter(PlanRules rules) : rules_(rules) {}

  rough::MemoGenerator generator;  // sketch mode's strokes (remembering only in recorders)

  // The fill style as its kind; an unknown text sketches like "hachure".
  FillStyle::Kind fillKind() const;
  // Whether fills go through the generator: any rough fill, and hachure styles even when plain.
  bool sketchFill() const { return roughness > 0 || fillKind() != FillStyle::Kind::SOLID; }

  // The stroke and fill settings of the current style, colours resolved; the hooks see them
  // before anything is decided (a canvas sets its context from them).
  display::StrokeSettings strokeSettings() const;
  display::FillSettings fillSettings() const;
  rough::Options strokeRequest(const display::StrokeSettings& stroke, double seed,
                               bool preserveVertices) const;
  rough::Options fillRequest(const display::FillSettings& fill, double seed, bool preserveVertices) const;

  virtual std::string resolve(const std::string& color) const = 0;
  virtual void applyStroke(const display::StrokeSettings&) {}
  virtual void applyFill(const display::FillSettings&) {}
  virtual void emit(display::Record&& record) = 0;
  virtual void emitSketch(std::shared_ptr<const rough::Drawable> drawable) = 0;

 private:
  // Settings for a stroke operation, or none when the stroke width draws nothing.
  std::optional<display::StrokeSettings> beginStroke();
  display::FillSettings beginFill();
  template <class Sketch, class Plain>
  void planStroke(bool hasGeometry, double seed, bool preserveVertices, Sketch sketch, Plain plain);
  template <class Sketch, class Plain>
  void planFill(bool hasGeometry, double seed, bool preserveVertices, Sketch sketch, Plain plain);

  PlanRules rules_;
};

// The drawing operations again with the painter's own type returned, so that calls chain.
template <class Self>
class PlannedPainter : public Painter {
 public:
  using Painter::Painter;

// NOLINTBEGIN(bugprone-macro-parentheses): it writes member functions, not an expression
#define VELMO_PLANNED(name, params, args) \
  Self& name params {                     \
    Painter::name args;                   \
    return static_cast<Self&>(*this);     \
  }
  // NOLINTEND(bugprone-macro-parentheses)
  VELMO_PLANNED(line, (double x1, double y1, double x2, double y2, double seed = 1), (x1, y1, x2, y2, seed))
  VELMO_PLANNED(strokeRect, (double x1, double y1, double x2, double y2, double seed = 1),
                (x1, y1, x2, y2, seed))
  VELMO_PLANNED(fillRect, (double x1, double y1, double x2, double y2, double seed = 1),
                (x1, y1, x2, y2, seed))
  VELMO_PLANNED(strokeRoundRect,
                (double x1, double y1, double x2, double y2, const Radii& radius, double seed = 1),
                (x1, y1, x2, y2, radius, seed))
  VELMO_PLANNED(fillRoundRect,
                (double x1, double y1, double x2, double y2, const Radii& radius, double seed = 1),
                (x1, y1, x2, y2, radius, seed))
  VELMO_PLANNED(strokeEllipse, (double x1, double y1, double x2, double y2, double seed = 1),
                (x1, y1, x2, y2, seed))
  VELMO_PLANNED(fillEllipse, (double x1, double y1, double x2, double y2, double seed = 1),
                (x1, y1, x2, y2, seed))
  VELMO_PLANNED(polyline, (const Path& points, double seed = 1), (points, seed))
  VELMO_PLANNED(strokeCurve, (const Path& points, double seed = 1), (points, seed))
  VELMO_PLANNED(fillCurve, (const Path& points, double seed = 1), (points, seed))
  VELMO_PLANNED(strokePolygon, (const Path& points, double seed = 1), (points, seed))
  VELMO_PLANNED(fillPolygon, (const Path& points, double seed = 1), (points, seed))
  VELMO_PLANNED(strokeArc, (double cx, double cy, double r, double start, double end, double seed = 1),
                (cx, cy, r, start, end, seed))
  VELMO_PLANNED(fillArc, (double cx, double cy, double r, double start, double end, double seed = 1),
                (cx, cy, r, start, end, seed))
  VELMO_PLANNED(strokePath, (const PathItems& items, double seed = 1), (items, seed))
  VELMO_PLANNED(fillPath, (const PathItems& items, double seed = 1), (items, seed))
#undef VELMO_PLANNED
};

// The box between two corners given in any order.
NormalBox normalBox(double x1, double y1, double x2, double y2);

// The dash pattern in canvas units: every entry times the stroke width.
std::vector<double> scaledPattern(const std::vector<double>& pattern, double strokeWidth);

// SVG path text of a rounded rectangle (M, H, A, V, Z), for sketch mode.
std::string roundRectPathText(const NormalBox& box, const Radii& radius);

}  // namespace velmo
