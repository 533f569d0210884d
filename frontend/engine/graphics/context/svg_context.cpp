/*
 * Turns canvas-style calls into the text of an SVG document. Path calls map their points through
 * the current transform and collect device-space segments in path_; the painting calls write
 * finished elements through writeElement, which groups them under the current clip, while clip()
 * adds definitions to defs_. Styles, transform and clip live in state_, copied by save and put
 * back by restore; the path and the markup written so far stay outside it. serialize joins the
 * pieces into one document.
 */
#include "graphics/context/svg_context.h"

#include <algorithm>
#include <cmath>

#include "core/utf.h"
#include "graphics/context/svg_markup.h"
#include "graphics/rough/svg_path.h"

namespace velmo {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A canvas ignores a call with a NaN or infinite argument, so callers test here before they change
// any state.
bool finite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// The value is written as given: text that may hold quotes or markup has to pass svg::escapeXml
// first, as font families and image addresses do below.
std::string attribute(const char* name, const std::string& value) {
  std::string out = " ";
  out += name;
  out += "=\"";
  out += value;
  out += '"';
  return out;
}

std::string opacityAttribute(const char* name, double opacity) {
  // Full opacity is the SVG default and is left out; a negative one is written as 0.
  if (opacity >= 1) return "";
  return attribute(name, svg::number(std::max(0.0, opacity)));
}

}  // namespace

// ---- Affine ----

Affine Affine::then(const Affine& o) const {
  // The result applies this matrix first and `o` second. Example: {1, 0, 0, 1, 10, 0}.then({2, 0,
  // 0, 2, 0, 0}) has e = 20, so x = 1 goes to 11 and then to 22.
  return {o.a * a + o.c * b, o.b * a + o.d * b,       o.a * c + o.c * d,
          o.b * c + o.d * d, o.a * e + o.c * f + o.e, o.b * e + o.d * f + o.f};
}

// A scale by 0 makes the determinant 0. Callers of inverse() have to ask here first, because it
// divides by that determinant.
bool Affine::invertible() const {
  const double det = a * d - b * c;
  return std::isfinite(det) && std::abs(det) > 1e-300;
}

Affine Affine::inverse() const {
  const double det = a * d - b * c;
  return {d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det};
}

void Affine::apply(double x, double y, double& ox, double& oy) const {
  ox = a * x + c * y + e;
  oy = b * x + d * y + f;
}

// ---- Document ----

SvgContext::SvgContext(double width, double height) : width_(width), height_(height) {}

std::string SvgContext::serialize() const {
  const std::string w = svg::number(width_), h = svg::number(height_);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
  out += attribute("width", w) + attribute("height", h) + attribute("viewBox", "0 0 " + w + " " + h) + ">";
  out += "<defs>";
  if (!styleText_.empty()) out += "<style type=\"text/css\">" + svg::escapeXml(styleText_) + "</style>";
  out += defs_;
  out += "</defs>";
  out += body_;
  // The open group is closed only in the returned text. body_ stays as it is, so drawing can go on
  // after a call.
  if (openGroupClip_) out += "</g>";
  out += "</svg>\n";
  return out;
}

void SvgContext::writeElement(const std::string& element) {
  // Elements in a row with the same clip share one group. A change of clip closes the old group
  // before opening the next, so groups do not nest, and clip 0 means no group at all.
  if (state_.clip != openGroupClip_) {
    if (openGroupClip_) body_ += "</g>";
    if (state_.clip) body_ += "<g clip-path=\"url(#clip" + std::to_string(state_.clip) + ")\">";
    openGroupClip_ = state_.clip;
  }
  body_ += element;
}

void patchSvgPaintOrder(SvgContext& context) { context.paintOrder = true; }

bool isSvgImageAddress(const std::string& address) {
  static const char* const kinds[] = {"png", "jpeg", "gif", "webp", "svg+xml"};
  const std::string prefix = "data:image/";
  if (address.compare(0, prefix.size(), prefix) != 0) return false;
  bool known = false;
  for (const char* kind : kinds) {
    const std::string k(kind);
    // The kind has to end at ';' or ',': "data:image/png;base64,..." passes and
    // "data:image/pngx,..." does not. The size test keeps the index of that next character in
    // range. The comparison is case-sensitive.
    if (address.compare(prefix.size(), k.size(), k) == 0 && address.size() > prefix.size() + k.size()) {
      const char next = address[prefix.size() + k.size()];
      if (next == ';' || next == ',') known = true;
    }
  }
  if (!known) return false;
  for (char c : address) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return false;
  }
  return true;
}

// ---- State ----

void SvgContext::save() { stack_.push_back(state_); }

void SvgContext::restore() {
  // A restore without a matching save does nothing, as on a canvas.
  if (stack_.empty()) return;
  state_ = std::move(stack_.back());
  stack_.pop_back();
}

void SvgContext::translate(double dx, double dy) {
  if (!finite({dx, dy})) return;
  // The new step goes in front of the existing transform, so it acts in current user space: after
  // scale(2, 2), translate(10, 0) shifts the origin by 20 device units. rotate and scale do the
  // same.
  state_.transform = Affine{1, 0, 0, 1, dx, dy}.then(state_.transform);
}

void SvgContext::rotate(double radians) {
  if (!finite({radians})) return;
  const double c = std::cos(radians), s = std::sin(radians);
  state_.transform = Affine{c, s, -s, c, 0, 0}.then(state_.transform);
}

void SvgContext::scale(double sx, double sy) {
  if (!finite({sx, sy})) return;
  state_.transform = Affine{sx, 0, 0, sy, 0, 0}.then(state_.transform);
}

void SvgContext::setStrokeStyle(const std::string& color) {
  // Colour text that does not parse leaves the earlier colour in place.
  if (std::optional<Rgba> parsed = parseCssColor(color)) state_.strokeColor = *parsed;
}

void SvgContext::setFillStyle(const std::string& color) {
  if (std::optional<Rgba> parsed = parseCssColor(color)) state_.fillColor = *parsed;
}

void SvgContext::setLineWidth(double width) {
  if (std::isfinite(width) && width > 0) state_.lineWidth = width;
}

void SvgContext::setLineDash(const std::vector<double>& pattern) {
  // One bad entry rejects the whole pattern before the state is touched.
  for (double v : pattern) {
    if (!std::isfinite(v) || v < 0) return;
  }
  state_.dash = pattern;
  // An odd pattern is doubled, as a canvas does: {4, 1, 2} becomes 4 1 2 4 1 2. The copy reads
  // from `pattern` because a vector must not insert a range of itself.
  if (state_.dash.size() % 2 == 1) state_.dash.insert(state_.dash.end(), pattern.begin(), pattern.end());
}

void SvgContext::setLineDashOffset(double offset) {
  if (std::isfinite(offset)) state_.dashOffset = offset;
}

void SvgContext::setLineCap(LineCap cap) { state_.cap = cap; }
void SvgContext::setLineJoin(LineJoin join) { state_.join = join; }

void SvgContext::setGlobalAlpha(double alpha) {
  if (std::isfinite(alpha) && alpha >= 0 && alpha <= 1) state_.alpha = alpha;
}

void SvgContext::setFont(const std::string& font) {
  // A font that does not parse is ignored, so the earlier one stays in force for drawing and
  // measuring.
  if (svg::parseCanvasFont(font)) state_.font = font;
}

// ---- Paths ----

void SvgContext::addDevice(Segment::Kind kind, std::initializer_list<double> userPoints) {
  Segment segment;
  segment.kind = kind;
  std::size_t i = 0;
  const double* p = userPoints.begin();
  // Points come in pairs, one pair for Move and Line and three for Cubic. They are fixed in device
  // space here, so a later change of transform does not move what is already in the path.
  for (; i + 1 < userPoints.size(); i += 2)
    state_.transform.apply(p[i], p[i + 1], segment.v[i], segment.v[i + 1]);
  // Remembered as the point closePath goes back to.
  if (kind == Segment::Move) {
    startX_ = segment.v[0];
    startY_ = segment.v[1];
  }
  path_.push_back(segment);
  hasCurrent_ = true;
}

bool SvgContext::currentUserPoint(double& x, double& y) const {
  if (!hasCurrent_ || path_.empty() || !state_.transform.invertible()) return false;
  const Segment& last = path_.back();
  // A cubic ends at its third point, v[4] and v[5]; the other kinds, Close included, hold their
  // end in the first two values.
  const double dx = last.kind == Segment::Cubic ? last.v[4] : last.v[0];
  const double dy = last.kind == Segment::Cubic ? last.v[5] : last.v[1];
  state_.transform.inverse().apply(dx, dy, x, y);
  return true;
}

void SvgContext::beginPath() {
  path_.clear();
  hasCurrent_ = false;
}

void SvgContext::moveTo(double x, double y) {
  if (finite({x, y})) addDevice(Segment::Move, {x, y});
}

void SvgContext::lineTo(double x, double y) {
  if (!finite({x, y})) return;
  // Without a current point a line only sets the starting point.
  addDevice(hasCurrent_ ? Segment::Line : Segment::Move, {x, y});
}

void SvgContext::bezierCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
  if (!finite({c1x, c1y, c2x, c2y, x, y})) return;
  // Without a current point the curve starts at its own first control point.
  if (!hasCurrent_) addDevice(Segment::Move, {c1x, c1y});
  addDevice(Segment::Cubic, {c1x, c1y, c2x, c2y, x, y});
}

void SvgContext::arcSweep(double cx, double cy, double r, double start, double sweep, bool connect) {
  const double sx = cx + r * std::cos(start), sy = cy + r * std::sin(start);
  // An arc that continues a path is joined to it by a straight line to its first point; otherwise
  // it starts a new subpath.
  addDevice(connect && hasCurrent_ ? Segment::Line : Segment::Move, {sx, sy});
  if (sweep == 0 || r == 0) return;
  // Pieces span at most a quarter turn, where a cubic stays close to the circle. The small
  // subtraction stops rounding from adding a piece: a sweep of 3 * kPi / 2 gives 3, not 4.
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (kPi / 2) - 1e-9)));
  const double step = sweep / pieces;
  // Length of the control arms for radius 1, about 0.5523 for a quarter turn. It has the sign of
  // `step`, so the arms follow the direction of travel either way.
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  double a0 = start;
  for (int i = 0; i < pieces; ++i) {
    const double a1 = a0 + step;
    const double c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
    addDevice(Segment::Cubic, {cx + r * (c0 - k * s0), cy + r * (s0 + k * c0), cx + r * (c1 + k * s1),
                               cy + r * (s1 - k * c1), cx + r * c1, cy + r * s1});
    a0 = a1;
  }
}

void SvgContext::arc(double x, double y, double r, double startRadians, double endRadians,
                     bool counterclockwise) {
  if (!finite({x, y, r, startRadians, endRadians}) || r < 0) return;
  double sweep = endRadians - startRadians;
  // Clockwise sweeps end up between 0 and a full turn: from 0 to -kPi / 2, the remainder -kPi / 2
  // becomes 3 * kPi / 2. A full turn is capped before fmod, which would reduce it to 0 and lose
  // the circle.
  if (!counterclockwise) {
    if (sweep >= 2 * kPi) {
      sweep = 2 * kPi;
    } else {
      sweep = std::fmod(sweep, 2 * kPi);
      if (sweep < 0) sweep += 2 * kPi;
    }
  } else {
    // The mirror case, between minus a full turn and 0: from 0 to kPi / 2 the sweep becomes -3 *
    // kPi / 2.
    if (sweep <= -2 * kPi) {
      sweep = -2 * kPi;
    } else {
      sweep = std::fmod(sweep, 2 * kPi);
      if (sweep > 0) sweep -= 2 * kPi;
    }
  }
  arcSweep(x, y, r, startRadians, sweep, true);
}

void SvgContext::arcTo(double x1, double y1, double x2, double y2, double r) {
  if (!finite({x1, y1, x2, y2, r}) || r < 0) return;
  double x0 = 0, y0 = 0;
  // Without a usable current point the corner stands in for it; l1 is then 0 and no arc is added.
  if (!currentUserPoint(x0, y0)) {
    moveTo(x1, y1);
    x0 = x1;
    y0 = y1;
  }
  double ux1 = x0 - x1, uy1 = y0 - y1, ux2 = x2 - x1, uy2 = y2 - y1;
  const double l1 = std::hypot(ux1, uy1), l2 = std::hypot(ux2, uy2);
  if (l1 == 0 || l2 == 0 || r == 0) {
    lineTo(x1, y1);
    return;
  }
  ux1 /= l1, uy1 /= l1, ux2 /= l2, uy2 /= l2;
  const double cross = ux1 * uy2 - uy1 * ux2;
  // The legs lie on one line. Opposite directions would make `bl` zero and equal ones tan(angle /
  // 2), and both are divisors below.
  if (std::abs(cross) < 1e-12) {
    lineTo(x1, y1);
    return;
  }
  // Rounding can push the dot product slightly past 1, where acos gives NaN.
  const double angle = std::acos(std::clamp(ux1 * ux2 + uy1 * uy2, -1.0, 1.0));
  // The circle touches both legs at distance `along` from the corner, and its centre lies on the
  // bisector. Example: from (0, 0) with corner (10, 0), end (10, 10) and r = 5, the angle is kPi /
  // 2, `along` is 5, the centre is (5, 5), and the arc runs from (5, 0) to (10, 5).
  const double along = r / std::tan(angle / 2);
  double bx = ux1 + ux2, by = uy1 + uy2;
  const double bl = std::hypot(bx, by);
  bx /= bl, by /= bl;
  const double toCenter = r / std::sin(angle / 2);
  const double cx = x1 + bx * toCenter, cy = y1 + by * toCenter;
  const double t1x = x1 + ux1 * along, t1y = y1 + uy1 * along;
  const double t2x = x1 + ux2 * along, t2y = y1 + uy2 * along;
  const double a1 = std::atan2(t1y - cy, t1x - cx);
  // The difference of two atan2 results can exceed half a turn; the loops below bring it back into
  // (-kPi, kPi], so the arc takes the short way round.
  double sweep = std::atan2(t2y - cy, t2x - cx) - a1;
  while (sweep > kPi) sweep -= 2 * kPi;
  while (sweep <= -kPi) sweep += 2 * kPi;
  arcSweep(cx, cy, r, a1, sweep, true);
}

void SvgContext::rect(double x, double y, double w, double h) {
  if (!finite({x, y, w, h})) return;
  addDevice(Segment::Move, {x, y});
  addDevice(Segment::Line, {x + w, y});
  addDevice(Segment::Line, {x + w, y + h});
  addDevice(Segment::Line, {x, y + h});
  closePath();
  // A canvas rect leaves a fresh subpath at its corner, from which a following lineTo starts.
  addDevice(Segment::Move, {x, y});
}

void SvgContext::closePath() {
  if (!hasCurrent_ || path_.empty()) return;
  Segment segment;
  segment.kind = Segment::Close;
  // After closing, the current point is the start of the subpath. currentUserPoint reads it from
  // here, while pathText writes just Z.
  segment.v[0] = startX_;
  segment.v[1] = startY_;
  path_.push_back(segment);
}

std::string SvgContext::pathText(const Affine& transform) const {
  // Takes the device points back into the space of `transform`, which the element then carries as
  // its attribute. The points land where they were built, yet the stroke width follows the
  // transform in force when painting. The transform must be invertible.
  const Affine inverse = transform.inverse();
  std::string out;
  for (const Segment& segment : path_) {
    if (!out.empty()) out += ' ';
    int points = 1;
    switch (segment.kind) {
      case Segment::Move:
        out += 'M';
        break;
      case Segment::Line:
        out += 'L';
        break;
      case Segment::Cubic:
        out += 'C';
        points = 3;
        break;
      case Segment::Close:
        out += 'Z';
        points = 0;
        break;
    }
    for (int p = 0; p < points; ++p) {
      double x = 0, y = 0;
      inverse.apply(segment.v[2 * p], segment.v[2 * p + 1], x, y);
      if (p) out += ' ';
      out += svg::number(x);
      out += ' ';
      out += svg::number(y);
    }
  }
  return out;
}

std::string SvgContext::transformAttribute(const Affine& t) const {
  if (t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.e == 0 && t.f == 0) return "";
  return attribute("transform", "matrix(" + svg::number(t.a) + ' ' + svg::number(t.b) + ' ' +
                                    svg::number(t.c) + ' ' + svg::number(t.d) + ' ' + svg::number(t.e) + ' ' +
                                    svg::number(t.f) + ")");
}

std::string SvgContext::strokeAttributes() const {
  const State& s = state_;
  // Colour alpha and global alpha multiply: 0.5 and 0.5 give a stroke-opacity of 0.25.
  std::string out = attribute("fill", "none") + attribute("stroke", hexRgb(s.strokeColor)) +
                    opacityAttribute("stroke-opacity", s.strokeColor.a * s.alpha) +
                    attribute("stroke-width", svg::number(s.lineWidth));
  // Butt caps and miter joins are the SVG defaults and are left out.
  if (s.cap != LineCap::Butt) out += attribute("stroke-linecap", cssName(s.cap));
  if (s.join != LineJoin::Miter) out += attribute("stroke-linejoin", cssName(s.join));
  if (!s.dash.empty()) {
    std::string dash;
    for (double v : s.dash) {
      if (!dash.empty()) dash += ' ';
      dash += svg::number(v);
    }
    out += attribute("stroke-dasharray", dash);
    if (s.dashOffset != 0) out += attribute("stroke-dashoffset", svg::number(s.dashOffset));
  }
  if (paintOrder) out += attribute("paint-order", "fill stroke markers");
  return out;
}

std::string SvgContext::fillAttributes(FillRule rule, const char* ruleAttribute) const {
  const State& s = state_;
  std::string out =
      attribute("fill", hexRgb(s.fillColor)) + opacityAttribute("fill-opacity", s.fillColor.a * s.alpha);
  if (rule == FillRule::EvenOdd) out += attribute(ruleAttribute, "evenodd");
  return out;
}

void SvgContext::stroke() {
  if (path_.empty() || !state_.transform.invertible()) return;
  writeElement("<path" + attribute("d", pathText(state_.transform)) + transformAttribute(state_.transform) +
               strokeAttributes() + "/>");
}

void SvgContext::fill(FillRule rule) {
  if (path_.empty() || !state_.transform.invertible()) return;
  std::string order = paintOrder ? attribute("paint-order", "stroke fill markers") : "";
  writeElement("<path" + attribute("d", pathText(state_.transform)) + transformAttribute(state_.transform) +
               fillAttributes(rule, "fill-rule") + order + "/>");
}

namespace {

// Path text parsed and written again from numbers: nothing of the given text reaches the markup.
std::string rewrittenPath(const std::string& pathData) {
  std::string out;
  for (const rough::PathSegment& segment : rough::parseSvgPath(pathData)) {
    if (!out.empty()) out += ' ';
    int points = 1;
    switch (segment.kind) {
      case rough::PathSegment::Move:
        out += 'M';
        break;
      case rough::PathSegment::Line:
        out += 'L';
        break;
      case rough::PathSegment::Cubic:
        out += 'C';
        points = 3;
        break;
      case rough::PathSegment::Close:
        out += 'Z';
        points = 0;
        break;
    }
    for (int p = 0; p < points; ++p) {
      if (p) out += ' ';
      out += svg::number(segment.v[2 * static_cast<std::size_t>(p)]);
      out += ' ';
      out += svg::number(segment.v[2 * static_cast<std::size_t>(p) + 1]);
    }
  }
  return out;
}

}  // namespace

void SvgContext::strokePath(const Path2D& path) {
  if (!state_.transform.invertible()) return;
  // This path is already in user coordinates, so unlike path_ it needs no inverse mapping. The
  // current path is neither used nor changed.
  const std::string d = rewrittenPath(path.pathData);
  if (d.empty()) return;
  writeElement("<path" + attribute("d", d) + transformAttribute(state_.transform) + strokeAttributes() +
               "/>");
}

void SvgContext::fillPath(const Path2D& path, FillRule rule) {
  if (!state_.transform.invertible()) return;
  const std::string d = rewrittenPath(path.pathData);
  if (d.empty()) return;
  std::string order = paintOrder ? attribute("paint-order", "stroke fill markers") : "";
  writeElement("<path" + attribute("d", d) + transformAttribute(state_.transform) +
               fillAttributes(rule, "fill-rule") + order + "/>");
}

void SvgContext::fillRect(double x, double y, double w, double h) {
  if (!finite({x, y, w, h}) || w == 0 || h == 0 || !state_.transform.invertible()) return;
  // SVG does not draw a rect of negative size, so the box is turned round: x = 10, w = -4 becomes
  // x = 6, w = 4.
  if (w < 0) x += w, w = -w;
  if (h < 0) y += h, h = -h;
  writeElement("<rect" + attribute("x", svg::number(x)) + attribute("y", svg::number(y)) +
               attribute("width", svg::number(w)) + attribute("height", svg::number(h)) +
               transformAttribute(state_.transform) + fillAttributes(FillRule::NonZero, "fill-rule") + "/>");
}

void SvgContext::clip(FillRule rule) {
  // The counter is not part of the saved state, so ids stay unique after restore brings back an
  // older clip.
  const int id = ++clipCount_;
  std::string element = "<clipPath id=\"clip" + std::to_string(id) + "\"";
  // The new clipPath is itself clipped by the one in force, so nested clips intersect.
  if (state_.clip) element += " clip-path=\"url(#clip" + std::to_string(state_.clip) + ")\"";
  element += ">";
  // An empty path still makes a clipPath; with no shape inside, it hides whatever is drawn under
  // it.
  if (!path_.empty() && state_.transform.invertible()) {
    element += "<path" + attribute("d", pathText(state_.transform)) + transformAttribute(state_.transform);
    if (rule == FillRule::EvenOdd) element += attribute("clip-rule", "evenodd");
    element += "/>";
  }
  element += "</clipPath>";
  defs_ += element;
  state_.clip = id;
}

// ---- Text and images ----

void SvgContext::fillText(const std::string& text, double x, double y) {
  if (!finite({x, y}) || !state_.transform.invertible()) return;
  const std::optional<svg::CanvasFont> font = svg::parseCanvasFont(state_.font);
  if (!font) return;
  // The canvas draws every blank as a space.
  std::string shown = text;
  for (char& c : shown) {
    if (c == '\t' || c == '\n' || c == '\r' || c == '\f') c = ' ';
  }
  // Without xml:space="preserve", runs of blanks and blanks at the ends would be collapsed.
  std::string element = "<text xml:space=\"preserve\"" + attribute("x", svg::number(x)) +
                        attribute("y", svg::number(y)) + transformAttribute(state_.transform) +
                        attribute("font-family", svg::escapeXml(svg::fontFamilyValue(font->families))) +
                        attribute("font-size", svg::number(font->sizePx));
  if (font->style != "normal") element += attribute("font-style", font->style);
  if (font->weight != "normal") element += attribute("font-weight", font->weight);
  element += fillAttributes(FillRule::NonZero, "fill-rule") + ">" + svg::escapeXml(shown) + "</text>";
  writeElement(element);
}

TextMetrics SvgContext::measureText(const std::string& text) {
  if (measurer) return measurer(state_.font, text);
  const std::optional<svg::CanvasFont> font = svg::parseCanvasFont(state_.font);
  const double size = font ? font->sizePx : 10;
  // The estimate used when no measurer is set: 5 code points at 10px are 0.6 * 10 * 5 = 30 wide.
  // decodeWtf8 moves `pos` forward, which ends the loop.
  std::size_t count = 0, pos = 0;
  while (pos < text.size()) {
    decodeWtf8(text, pos);
    ++count;
  }
  TextMetrics metrics;
  metrics.width = 0.6 * size * static_cast<double>(count);
  metrics.ascent = 0.8 * size;
  metrics.descent = 0.2 * size;
  metrics.height = size;
  metrics.actualAscent = 0.7 * size;
  metrics.actualDescent = 0.1 * size;
  return metrics;
}

bool SvgContext::imageReady(ImageHandle image) {
  return image.present() && imageSource && isSvgImageAddress(imageSource(image));
}

void SvgContext::drawImage(ImageHandle image, double x, double y, double w, double h) {
  if (!finite({x, y, w, h}) || w == 0 || h == 0 || !image.present() || !imageSource ||
      !state_.transform.invertible()) {
    return;
  }
  // The address is fetched and checked here too, since a caller may draw without asking
  // imageReady.
  const std::string address = imageSource(image);
  if (!isSvgImageAddress(address)) return;
  if (w < 0) x += w, w = -w;
  if (h < 0) y += h, h = -h;
  // The image is stretched to the box whatever its proportions. It has no colour of its own here,
  // so only the global alpha sets its opacity.
  writeElement("<image" + attribute("x", svg::number(x)) + attribute("y", svg::number(y)) +
               attribute("width", svg::number(w)) + attribute("height", svg::number(h)) +
               transformAttribute(state_.transform) + attribute("preserveAspectRatio", "none") +
               opacityAttribute("opacity", state_.alpha) + attribute("href", svg::escapeXml(address)) + "/>");
}

}  // namespace velmo
