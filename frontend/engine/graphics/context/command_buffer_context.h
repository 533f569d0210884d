#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "graphics/context/drawing_context.h"

namespace velmo {

// A drawing context that encodes every call into a flat list of numbers plus a blob of
// NUL-terminated UTF-8 strings, so that a whole frame crosses to JavaScript in one call.
// Measuring and image readiness must answer at once, so they go to the given services.
class CommandBufferContext : public DrawingContext {
 public:
  // The opcodes; the JavaScript replayer mirrors this list.
  enum Op {
    Save, Restore, Translate, Rotate, Scale, BeginPath, MoveTo, LineTo, BezierCurveTo, Arc, ArcTo, Rect, ClosePath,
    Stroke, Fill, StrokePath, FillPath, FillRect, Clip, StrokeStyle, FillStyle, LineWidth, LineDash, LineDashOffset,
    LineCap, LineJoin, GlobalAlpha, Font, FillText, DrawImage
  };

  struct Services {
    std::function<TextMetrics(const std::string& font, const std::string& text)> measure;
    std::function<bool(int image)> imageReady;
  };

  explicit CommandBufferContext(Services services) : services_(std::move(services)) {}

  const std::vector<double>& commands() const { return commands_; }
  const std::string& strings() const { return strings_; }
  bool empty() const { return commands_.empty(); }
  // Drops the encoded calls (after they were replayed).
  void clear();

  // Decodes a buffer onto another context (native tests; any non-JavaScript backend).
  static void replay(const std::vector<double>& commands, const std::string& strings, DrawingContext& target);

  void save() override;
  void restore() override;
  void translate(double dx, double dy) override { add(Translate, {dx, dy}); }
  void rotate(double radians) override { add(Rotate, {radians}); }
  void scale(double sx, double sy) override { add(Scale, {sx, sy}); }
  void beginPath() override { add(BeginPath, {}); }
  void moveTo(double x, double y) override { add(MoveTo, {x, y}); }
  void lineTo(double x, double y) override { add(LineTo, {x, y}); }
  void bezierCurveTo(double a, double b, double c, double d, double x, double y) override {
    add(BezierCurveTo, {a, b, c, d, x, y});
  }
  void arc(double x, double y, double r, double a0, double a1, bool ccw) override {
    add(Arc, {x, y, r, a0, a1, ccw ? 1.0 : 0.0});
  }
  void arcTo(double x1, double y1, double x2, double y2, double r) override { add(ArcTo, {x1, y1, x2, y2, r}); }
  void rect(double x, double y, double w, double h) override { add(Rect, {x, y, w, h}); }
  void closePath() override { add(ClosePath, {}); }
  void stroke() override { add(Stroke, {}); }
  void fill(FillRule rule) override { add(Fill, {rule == FillRule::EvenOdd ? 1.0 : 0.0}); }
  void strokePath(const Path2D& path) override { add(StrokePath, {text(path.pathData)}); }
  void fillPath(const Path2D& path, FillRule rule) override {
    add(FillPath, {text(path.pathData), rule == FillRule::EvenOdd ? 1.0 : 0.0});
  }
  void fillRect(double x, double y, double w, double h) override { add(FillRect, {x, y, w, h}); }
  void clip(FillRule rule) override { add(Clip, {rule == FillRule::EvenOdd ? 1.0 : 0.0}); }
  void setStrokeStyle(const std::string& color) override { add(StrokeStyle, {text(color)}); }
  void setFillStyle(const std::string& color) override { add(FillStyle, {text(color)}); }
  void setLineWidth(double width) override { add(LineWidth, {width}); }
  void setLineDash(const std::vector<double>& pattern) override;
  void setLineDashOffset(double offset) override { add(LineDashOffset, {offset}); }
  void setLineCap(const std::string& cap) override { add(LineCap, {text(cap)}); }
  void setLineJoin(const std::string& join) override { add(LineJoin, {text(join)}); }
  void setGlobalAlpha(double alpha) override { add(GlobalAlpha, {alpha}); }
  void setFont(const std::string& font) override;
  void fillText(const std::string& value, double x, double y) override { add(FillText, {text(value), x, y}); }
  TextMetrics measureText(const std::string& text) override;
  bool imageReady(ImageHandle image) override;
  void drawImage(ImageHandle image, double x, double y, double w, double h) override {
    add(DrawImage, {static_cast<double>(image.id), x, y, w, h});
  }

 private:
  void add(Op op, std::initializer_list<double> args);
  // The offset of the string in the blob, stored once per buffer.
  double text(const std::string& value);

  Services services_;
  std::vector<double> commands_;
  std::string strings_;
  std::unordered_map<std::string, double> offsets_;
  // The font as the replay will have it, so that measuring uses the same one.
  std::string font_ = "10px sans-serif";
  std::vector<std::string> fontStack_;
};

}  // namespace velmo
