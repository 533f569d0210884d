#pragma once
#include <string>
#include <vector>

// FillRule, LineCap, LineJoin and the opcodes of the command buffer, from gen/context_commands.json.
#include "context_vocabulary.h"

namespace velmo {

class KeptDrawings;

// A path object built from SVG path text. The text travels with it so that a context
// which writes SVG (image export) can use it as it stands.
struct Path2D {
  std::string pathData;
};

// What `measureText` reports; ascent/descent are the font's bounding box, the actual
// values the ink of this text. `provisional`: the font's face had not arrived yet, so these are
// the measures of a stand-in face and go stale when it comes.
struct TextMetrics {
  double width = 0;
  double ascent = 0;
  double descent = 0;
  double height = 0;
  double actualAscent = 0;
  double actualDescent = 0;
  bool provisional = false;
};

// Images cross the engine boundary as handles into a cache owned by the host side;
// -1 means "no image".
struct ImageHandle {
  int id = -1;
  bool present() const { return id >= 0; }
};

// The one drawing interface of the engine, shaped after the 2D canvas context.
// Implemented by the web canvas (wasm), a recording fake (native tests) and the
// SVG writer (image export).
class DrawingContext {
 public:
  virtual ~DrawingContext() = default;

  virtual void save() = 0;
  virtual void restore() = 0;
  virtual void translate(double dx, double dy) = 0;
  virtual void rotate(double radians) = 0;
  virtual void scale(double sx, double sy) = 0;

  virtual void beginPath() = 0;
  virtual void moveTo(double x, double y) = 0;
  virtual void lineTo(double x, double y) = 0;
  virtual void bezierCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) = 0;
  virtual void arc(double x, double y, double r, double startRadians, double endRadians,
                   bool counterclockwise) = 0;
  virtual void arcTo(double x1, double y1, double x2, double y2, double r) = 0;
  virtual void rect(double x, double y, double w, double h) = 0;
  virtual void closePath() = 0;

  virtual void stroke() = 0;
  virtual void fill(FillRule rule) = 0;
  virtual void strokePath(const Path2D& path) = 0;
  virtual void fillPath(const Path2D& path, FillRule rule) = 0;
  virtual void fillRect(double x, double y, double w, double h) = 0;
  virtual void clip(FillRule rule) = 0;

  virtual void setStrokeStyle(const std::string& color) = 0;
  virtual void setFillStyle(const std::string& color) = 0;
  virtual void setLineWidth(double width) = 0;
  virtual void setLineDash(const std::vector<double>& pattern) = 0;
  virtual void setLineDashOffset(double offset) = 0;
  virtual void setLineCap(LineCap cap) = 0;
  virtual void setLineJoin(LineJoin join) = 0;
  virtual void setGlobalAlpha(double alpha) = 0;
  virtual void setFont(const std::string& font) = 0;

  virtual void fillText(const std::string& text, double x, double y) = 0;
  virtual TextMetrics measureText(const std::string& text) = 0;

  // Whether the image behind the handle has finished loading.
  virtual bool imageReady(ImageHandle image) = 0;
  virtual void drawImage(ImageHandle image, double x, double y, double w, double h) = 0;

  // Drawings this context's back end keeps to draw by handle (kept_drawings.h); null when every
  // call is made each time.
  virtual KeptDrawings* keptDrawings() { return nullptr; }
};

// Anything that hands out a 2D drawing context (a canvas element, an offscreen surface).
// Returns nullptr when it has none.
class CanvasElement {
 public:
  virtual ~CanvasElement() = default;
  virtual DrawingContext* getContext2d() = 0;
};

// An element over a context someone else owns and keeps alive.
class ContextElement : public CanvasElement {
 public:
  explicit ContextElement(DrawingContext& context) : context_(context) {}
  DrawingContext* getContext2d() override { return &context_; }

 private:
  DrawingContext& context_;
};

}  // namespace velmo
