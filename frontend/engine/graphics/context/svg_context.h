#pragma once
// A drawing context that writes an SVG document (image export).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "graphics/context/css_color.h"
#include "graphics/context/drawing_context.h"

namespace velmo {

// A 2D affine transform as the canvas context keeps it: x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  Affine then(const Affine& outer) const;  // this transform, followed by outer
  bool invertible() const;
  Affine inverse() const;
  void apply(double x, double y, double& ox, double& oy) const;
};

// Every drawing call becomes SVG markup as the 2D canvas context would paint it: each element
// carries the full current transform, paths keep the coordinates they were given, clips become
// clip paths. The writer builds all markup itself: colours are read and written as numbers, path
// text is parsed and rewritten, texts and font names are escaped, images are only data addresses
// of pictures, and the only attributes written are presentation attributes, so no document
// content can add elements, scripts or event handlers. Calls the canvas ignores (non-finite
// numbers, colours or fonts it cannot read) are ignored here too.
class SvgContext : public DrawingContext {
 public:
  // The picture's size in pixels (the root's width, height and view box).
  SvgContext(double width, double height);

  // The data address ("data:image/...") of a picture handle, or "" when there is none.
  std::function<std::string(ImageHandle)> imageSource;
  // Measures text in a CSS font; without it, every code point advances 0.6 × the font size.
  std::function<TextMetrics(const std::string& font, const std::string& text)> measurer;
  // Stroked and filled path elements get "paint-order" (see patchSvgPaintOrder).
  bool paintOrder = false;

  // Text of a <style> element written first in the first <defs> (font rules); "" for none.
  void setStyleText(std::string css) { styleText_ = std::move(css); }
  // The whole document, with every character entity written as a numeric reference.
  std::string serialize() const;
  double width() const { return width_; }
  double height() const { return height_; }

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

 private:
  // A path segment in device coordinates (the transform applied when it was added).
  struct Segment {
    enum Kind : unsigned char { Move, Line, Cubic, Close } kind = Move;
    double v[6] = {0, 0, 0, 0, 0, 0};
  };
  struct State {
    Affine transform;
    Rgba strokeColor{0, 0, 0, 1};
    Rgba fillColor{0, 0, 0, 1};
    double lineWidth = 1;
    std::vector<double> dash;
    double dashOffset = 0;
    LineCap cap = LineCap::Butt;
    LineJoin join = LineJoin::Miter;
    double alpha = 1;
    std::string font = "10px sans-serif";
    int clip = 0;  // 0: none; else the id number of the clip path in force
  };

  void addDevice(Segment::Kind kind, std::initializer_list<double> userPoints);
  void arcSweep(double cx, double cy, double r, double start, double sweep, bool connect);
  bool currentUserPoint(double& x, double& y) const;
  // The path as "d" text in the user space of `transform` (device points mapped back).
  std::string pathText(const Affine& transform) const;
  std::string transformAttribute(const Affine& transform) const;
  std::string strokeAttributes() const;
  std::string fillAttributes(FillRule rule, const char* ruleAttribute) const;
  void writeElement(const std::string& element);

  double width_, height_;
  State state_;
  std::vector<State> stack_;
  std::vector<Segment> path_;
  bool hasCurrent_ = false;
  double startX_ = 0, startY_ = 0;  // device start of the current subpath
  std::string defs_;
  std::string body_;
  int openGroupClip_ = 0;
  int clipCount_ = 0;
  std::string styleText_;
};

// Makes the context's stroked and filled path elements carry "paint-order" (fill first for
// strokes, stroke first for fills), as the export of a page wants.
void patchSvgPaintOrder(SvgContext& context);

// Whether an address is a data address of a raster or SVG picture that markup may carry:
// data:image/(png|jpeg|gif|webp|svg+xml) followed by ";" or ",", with no control characters.
bool isSvgImageAddress(const std::string& address);

}  // namespace velmo
