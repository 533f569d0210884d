#pragma once
#include <set>
#include <string>
#include <vector>

#include "graphics/context/drawing_context.h"

namespace velmo {

// A drawing context that writes every call as one line of text ("moveTo 1 2"), for
// native tests. Text is measured deterministically from the pixel size in the font:
// every UTF-8 code point advances 0.6 × size; the font box is 0.8/0.2 × size, the
// ink box 0.7/0.1 × size. A font listed in `lateFaces` has not arrived: its text is measured
// as a narrower stand-in face (0.5 × size a code point) and reported provisional.
class RecordingContext : public DrawingContext {
 public:
  std::vector<std::string> calls;
  std::set<int> readyImages;
  std::set<std::string> lateFaces;
  std::string font = "10px sans-serif";

  static std::string number(double value);
  static double fontPixelSize(const std::string& font);

  void save() override;
  void restore() override;
  void translate(double dx, double dy) override;
  void rotate(double radians) override;
  void scale(double sx, double sy) override;
  void beginPath() override;
  void moveTo(double x, double y) override;
  void lineTo(double x, double y) override;
  void bezierCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) override;
  void arc(double x, double y, double r, double startRadians, double endRadians,
           bool counterclockwise) override;
  void arcTo(double x1, double y1, double x2, double y2, double r) override;
  void rect(double x, double y, double w, double h) override;
  void closePath() override;
  void stroke() override;
  void fill(FillRule rule) override;
  void strokePath(const Path2D& path) override;
  void fillPath(const Path2D& path, FillRule rule) override;
  void fillRect(double x, double y, double w, double h) override;
  void clip(FillRule rule) override;
  void setStrokeStyle(const std::string& color) override;
  void setFillStyle(const std::string& color) override;
  void setLineWidth(double width) override;
  void setLineDash(const std::vector<double>& pattern) override;
  void setLineDashOffset(double offset) override;
  void setLineCap(LineCap cap) override;
  void setLineJoin(LineJoin join) override;
  void setGlobalAlpha(double alpha) override;
  void setFont(const std::string& font) override;
  void fillText(const std::string& text, double x, double y) override;
  TextMetrics measureText(const std::string& text) override;
  bool imageReady(ImageHandle image) override;
  void drawImage(ImageHandle image, double x, double y, double w, double h) override;

  // Calls whose text starts with the prefix, in order.
  std::vector<std::string> matching(const std::string& prefix) const;

 private:
  void add(std::string name, std::initializer_list<double> args);
};

// An element whose context is a RecordingContext, or none at all.
class RecordingElement : public CanvasElement {
 public:
  explicit RecordingElement(bool hasContext = true) : hasContext_(hasContext) {}
  RecordingContext context;
  DrawingContext* getContext2d() override { return hasContext_ ? &context : nullptr; }

 private:
  bool hasContext_;
};

}  // namespace velmo
