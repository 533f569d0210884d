/*
 * Turns shapes into lists of drawing ops that imitate a pen. A shape method rejects or filters
 * non-finite input, adds a fill set through addFill where the shape can be filled, then adds an
 * outline set if the stroke is visible. Fills start from the exact geometry, while outlines go
 * through a Pen that wobbles them. Curved shapes are sampled into points and smoothed by
 * curveThrough, and the same outline is flattened into polygons for hachure. A Pen's random
 * sequence starts from the options' seed, so the number and order of draws are part of the result:
 * adding or moving one changes the strokes after it.
 */
#include "graphics/rough/generator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/rough/hachure.h"
#include "graphics/rough/random.h"
#include "graphics/rough/svg_path.h"

namespace velmo::rough {
namespace {

bool finite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Draws wobbly strokes. Every random number is drawn in a fixed order (one statement at a
// time, never two draws inside one function call's arguments) so that every compiler gives
// the same strokes for the same seed.
class Pen {
 public:
  // Skips `salt` draws, so pens with the same seed but different salts start at different places
  // in one sequence: outlines use 0 and hachure uses 7. The options are held by reference and must
  // outlive the pen.
  Pen(const Options& options, std::uint32_t salt) : o_(options), random_(options.seed) {
    for (std::uint32_t i = 0; i < salt; ++i) random_.next();
  }

  double roughness() const { return std::max(0.0, o_.roughness); }
  double next() { return random_.next(); }
  double spread(double range) { return random_.spread(range); }

  // Both draws are taken even when the range is 0, so turning preserveVertices on pins the ends
  // without shifting the random numbers that follow.
  Point jitter(Point p, double range) {
    double dx = spread(range);
    double dy = spread(range);
    return {p.x + dx, p.y + dy};
  }

  // One pen stroke from a to b as a single cubic that bows to one side.
  void line(std::vector<Op>& ops, Point a, Point b) {
    // A stroke with a non-finite end is dropped before any draw, so it leaves the sequence for the
    // next stroke untouched.
    if (!finite(a) || !finite(b)) return;
    double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    double r = roughness();
    // Wobble grows with the length until maxRandomnessOffset caps it, so short lines stay
    // recognisable. A line of length 0 gets no wobble at all and collapses to a dot.
    double control = r * std::min(o_.maxRandomnessOffset, length * defaults::kShortLineShare);
    double ends = o_.preserveVertices ? 0 : control * defaults::kEndpointShare;
    // One signed draw sets both the side and the depth of the bow. Both control points are shifted
    // by this same amount along the normal, which is what makes the line bend one way instead of
    // forming an S.
    double bow = o_.bowing * r * length * defaults::kBowFactor * spread(1);
    // Unit normal of the line: from (0,0) to (10,0) it is (0,1). A zero-length line has no
    // direction, so the normal is set to zero rather than divided by 0.
    double nx = length > 0 ? -dy / length : 0, ny = length > 0 ? dx / length : 0;
    Point start = jitter(a, ends);
    Point end = jitter(b, ends);
    // The controls sit at 0.2 to 0.4 and 0.6 to 0.8 of the way along, so they never swap order and
    // the stroke does not double back.
    double t1 = 0.2 + next() * 0.2;
    double t2 = 0.6 + next() * 0.2;
    Point c1 = jitter({a.x + dx * t1 + nx * bow, a.y + dy * t1 + ny * bow}, control / 2);
    Point c2 = jitter({a.x + dx * t2 + nx * bow, a.y + dy * t2 + ny * bow}, control / 2);
    ops.push_back({OpType::Move, {start.x, start.y}});
    ops.push_back({OpType::BCurveTo, {c1.x, c1.y, c2.x, c2.y, end.x, end.y}});
  }

  // One pen stroke along a cubic, its controls and (unless vertices are kept) ends wobbled.
  void bezier(std::vector<Op>& ops, Point a, Point c1, Point c2, Point b) {
    if (!finite(a) || !finite(b) || !finite(c1) || !finite(c2)) return;
    double r = roughness();
    // The wobble is scaled by the straight distance between the ends, not by the curve's length.
    // The added 0.5 leaves some wobble for a loop whose ends coincide, where that distance is 0.
    double control = r * std::min(o_.maxRandomnessOffset,
                                  std::hypot(b.x - a.x, b.y - a.y) * defaults::kShortLineShare + 0.5);
    double ends = o_.preserveVertices ? 0 : control * defaults::kEndpointShare;
    Point start = jitter(a, ends);
    Point p1 = jitter(c1, control);
    Point p2 = jitter(c2, control);
    Point end = jitter(b, ends);
    ops.push_back({OpType::Move, {start.x, start.y}});
    ops.push_back({OpType::BCurveTo, {p1.x, p1.y, p2.x, p2.y, end.x, end.y}});
  }

 private:
  const Options& o_;
  Random random_;
};

// A smooth curve through the points (Catmull-Rom, tightened by `tightness`), as cubics.
void curveThrough(std::vector<Op>& ops, const Path& points, double tightness) {
  size_t n = points.size();
  if (n < 2) return;
  ops.push_back({OpType::Move, {points[0].x, points[0].y}});
  // Tightness 0 gives the usual Catmull-Rom factor of 1/6; tightness 1 gives 0, which puts the
  // controls on the points and makes straight segments. With x values 0, 6, 12 and tightness 0,
  // the first segment has controls at 1 and 4.
  double s = (1 - tightness) / 6;
  for (size_t i = 0; i + 1 < n; ++i) {
    // The first and last points stand in for their missing neighbours, so the curve reaches both
    // ends and two points alone give a straight line.
    const Point& p0 = points[i == 0 ? 0 : i - 1];
    const Point& p1 = points[i];
    const Point& p2 = points[i + 1];
    const Point& p3 = points[std::min(i + 2, n - 1)];
    ops.push_back({OpType::BCurveTo,
                   {p1.x + (p2.x - p0.x) * s, p1.y + (p2.y - p0.y) * s, p2.x - (p3.x - p1.x) * s,
                    p2.y - (p3.y - p1.y) * s, p2.x, p2.y}});
  }
}

int passes(const Options& o) { return o.disableMultiStroke ? 1 : 2; }

// Whether a colour text is certainly invisible: "none", "transparent", or hex with alpha 0.
bool invisible(const std::string& color) {
  if (color == "none" || color == "transparent") return true;
  // The two hex forms carry alpha in their last digits: "#ff000000" and "#f000" are both
  // invisible. Any other notation counts as visible, which costs a trace but loses nothing.
  if (color.size() == 9 && color[0] == '#') return color.compare(7, 2, "00") == 0;
  if (color.size() == 5 && color[0] == '#') return color[4] == '0';
  return false;
}

// Fills are asked with a transparent stroke: tracing it would only cost time and memory.
bool strokes(const Options& o) { return !invisible(o.stroke) && o.strokeWidth > 0; }

// Only whether the fill text is empty matters, not which colour it names. MemoGenerator relies on
// this when it reuses one drawable's sets for another fill colour.
bool fills(const Options& o) { return !o.fill.empty() && o.fillStyle != FillStyle::Kind::NONE; }

// The list stops at the last point; no op leads back to the first.
std::vector<Op> polygonOps(const Path& points) {
  std::vector<Op> ops;
  for (size_t i = 0; i < points.size(); ++i) {
    ops.push_back({i == 0 ? OpType::Move : OpType::LineTo, {points[i].x, points[i].y}});
  }
  return ops;
}

// Adds the fill set: the outline itself for "solid", else hachure strokes ("cross-hatch" adds a
// second layer at a right angle; any other style hachures).
void addFill(Drawable& d, const std::vector<Path>& polygons, std::vector<Op> outline) {
  const Options& o = d.options;
  if (!fills(o)) return;
  if (o.fillStyle == FillStyle::Kind::SOLID) {
    d.sets.push_back({SetType::FillPath, std::move(outline)});
    return;
  }
  // A negative hachureGap asks for a gap derived from the stroke width. The lower bound matters
  // because a width or gap of 0 would otherwise reach hachureLines as 0, for which it returns no
  // lines.
  double gap = o.hachureGap < 0 ? std::max(0.0, o.strokeWidth) * defaults::kHachureGapPerWidth : o.hachureGap;
  gap = std::max(gap, defaults::kMinHachureGap);
  Pen pen(o, 7);
  OpSet set{SetType::FillSketch, {}};
  // Both layers share one pen and one op list, so the wobble of the second layer depends on how
  // many strokes the first one drew.
  auto layer = [&](double angle) {
    for (const auto& segment : hachureLines(polygons, angle, gap, defaults::kMaxHachureLines)) {
      int count = o.disableMultiStrokeFill ? 1 : 2;
      for (int i = 0; i < count; ++i) pen.line(set.ops, segment.start, segment.end);
    }
  };
  layer(o.hachureAngle);
  if (o.fillStyle == FillStyle::Kind::CROSS_HATCH) layer(o.hachureAngle + 90);
  d.sets.push_back(std::move(set));
}

// Dropping a bad point joins its two neighbours directly instead of splitting the path.
Path finitePoints(const Path& points) {
  Path kept;
  for (const auto& p : points) {
    if (finite(p)) kept.push_back(p);
  }
  return kept;
}

// Points around an ellipse arc, the radius wobbling by up to `wobble`.
Path arcPoints(Pen& pen, double cx, double cy, double rx, double ry, double start, double sweep, int steps,
               double wobble) {
  Path points;
  // Both ends are included, giving steps + 1 points: 4 steps over a full turn from 0 visit 0, 90,
  // 180, 270 and 360 degrees. On a full turn the last point therefore repeats the first angle, but
  // with its own wobble.
  for (int i = 0; i <= steps; ++i) {
    double a = start + sweep * i / steps;
    double drx = pen.spread(wobble);
    double dry = pen.spread(wobble);
    points.push_back({cx + (rx + drx) * std::cos(a), cy + (ry + dry) * std::sin(a)});
  }
  return points;
}

int stepsFor(const Options& o, double rx, double ry, double sweep) {
  // Estimates the length from the root mean square of the radii and allows about one step per 20
  // units. A full circle of radius 100 is about 628 long and asks for 32 steps, a quarter of it
  // for 8.
  double perimeter = sweep * std::sqrt((rx * rx + ry * ry) / 2);
  double wanted = std::ceil(perimeter / 20);
  // Radii whose squares overflow give an infinite length, which is replaced by the maximum here so
  // that the cast to int stays defined.
  if (!std::isfinite(wanted)) wanted = defaults::kMaxCurveSteps;
  double fraction = std::min(1.0, sweep / (2 * std::numbers::pi));
  // curveStepCount is the minimum for a full turn and shrinks with the sweep: 9 becomes ceil(2.25)
  // = 3 for a quarter. At least 2 steps remain, so arcPoints never divides by 0.
  double least = std::max(2.0, std::ceil(std::max(1, o.curveStepCount) * fraction));
  return static_cast<int>(std::clamp(wanted, least, static_cast<double>(defaults::kMaxCurveSteps)));
}

double radiusWobble(const Options& o, double r, double rx, double ry) {
  // A curveFitting of 1 means no wobble. With fitting 0.95, radius 100, offset 2 and roughness 1,
  // the share is 5 but the cap of 3 wins.
  return r * std::min(std::max(rx, ry) * (1 - o.curveFitting), o.maxRandomnessOffset * 1.5);
}

}  // namespace

// Exposes the test that the shapes use themselves, so MemoGenerator reduces stroke colours by
// exactly the same rule.
bool drawsStroke(const Options& options) { return strokes(options); }

Drawable Generator::line(double x1, double y1, double x2, double y2, const Options& options) const {
  Drawable d{Shape::Line, options, {}};
  if (!strokes(options)) return d;
  Pen pen(options, 0);
  OpSet set{SetType::Path, {}};
  // The passes share one pen, so the second trace gets fresh random numbers and does not cover the
  // first exactly.
  for (int i = 0; i < passes(options); ++i) pen.line(set.ops, {x1, y1}, {x2, y2});
  d.sets.push_back(std::move(set));
  return d;
}

Drawable Generator::linearPath(const Path& input, const Options& options) const {
  Drawable d{Shape::LinearPath, options, {}};
  Path points = finitePoints(input);
  if (!strokes(options) || points.size() < 2) return d;
  Pen pen(options, 0);
  OpSet set{SetType::Path, {}};
  for (int pass = 0; pass < passes(options); ++pass) {
    // Each pass traces the whole path before the next begins. Swapping the loops would hand the
    // random numbers to other segments and change existing drawings.
    for (size_t i = 0; i + 1 < points.size(); ++i) pen.line(set.ops, points[i], points[i + 1]);
  }
  d.sets.push_back(std::move(set));
  return d;
}

Drawable Generator::polygon(const Path& input, const Options& options) const {
  Drawable d{Shape::Polygon, options, {}};
  Path points = finitePoints(input);
  if (points.empty()) return d;
  // A single point still gets a fill set, while the outline below needs at least two.
  addFill(d, {points}, polygonOps(points));
  if (strokes(options) && points.size() >= 2) {
    // The outline has its own pen, started anew, so switching the fill on or off does not move the
    // outline.
    Pen pen(options, 0);
    OpSet set{SetType::Path, {}};
    for (int pass = 0; pass < passes(options); ++pass) {
      for (size_t i = 0; i < points.size(); ++i)
        pen.line(set.ops, points[i], points[(i + 1) % points.size()]);
    }
    d.sets.push_back(std::move(set));
  }
  return d;
}

Drawable Generator::rectangle(double x, double y, double width, double height, const Options& options) const {
  // Negative sizes need no special case: the corners are only visited in another order. The shape
  // is renamed afterwards because polygon labels it as a polygon.
  Drawable d = polygon({{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}}, options);
  d.shape = Shape::Rectangle;
  return d;
}

Drawable Generator::curve(const Path& input, const Options& options) const {
  Drawable d{Shape::Curve, options, {}};
  Path points = finitePoints(input);
  if (points.size() < 2) return d;
  if (fills(options)) {
    std::vector<Op> outline;
    curveThrough(outline, points, options.curveTightness);
    // Hachure needs the outline as a polygon: sample the smooth curve.
    Path ring;
    // curveThrough puts a Move first, so the ring has a point before the first cubic asks for its
    // last one. Each cubic adds samples from k = 1, since k = 0 would repeat the point already
    // there.
    for (const auto& op : outline) {
      if (op.op == OpType::Move) {
        ring.push_back({op.data[0], op.data[1]});
        continue;
      }
      Point p0 = ring.back();
      for (int k = 1; k <= 8; ++k) {
        double t = k / 8.0, u = 1 - t;
        ring.push_back({u * u * u * p0.x + 3 * u * u * t * op.data[0] + 3 * u * t * t * op.data[2] +
                            t * t * t * op.data[4],
                        u * u * u * p0.y + 3 * u * u * t * op.data[1] + 3 * u * t * t * op.data[3] +
                            t * t * t * op.data[5]});
      }
    }
    addFill(d, {ring}, std::move(outline));
  }
  if (strokes(options)) {
    Pen pen(options, 0);
    OpSet set{SetType::Path, {}};
    double r = pen.roughness();
    for (int pass = 0; pass < passes(options); ++pass) {
      Path wobbled;
      for (size_t i = 0; i < points.size(); ++i) {
        // The two ends have a wobble range of their own and stay fixed with preserveVertices,
        // while inner points move even then.
        bool end = i == 0 || i + 1 == points.size();
        double range = r * options.maxRandomnessOffset * 0.5;
        wobbled.push_back(end && options.preserveVertices
                              ? points[i]
                              : pen.jitter(points[i], end ? range * defaults::kEndpointShare : range));
      }
      curveThrough(set.ops, wobbled, options.curveTightness);
    }
    d.sets.push_back(std::move(set));
  }
  return d;
}

Drawable Generator::ellipse(double cx, double cy, double width, double height, const Options& options) const {
  Drawable d{Shape::Ellipse, options, {}};
  double rx = std::fabs(width) / 2, ry = std::fabs(height) / 2;
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(rx) || !std::isfinite(ry)) return d;
  int steps = stepsFor(options, rx, ry, 2 * std::numbers::pi);
  if (fills(options)) {
    // With wobble 0 the draws have no effect and the ring lies exactly on the ellipse. This
    // throwaway pen also keeps those draws away from the outline's sequence.
    Pen exact(options, 0);
    Path ring = arcPoints(exact, cx, cy, rx, ry, 0, 2 * std::numbers::pi, steps * 2, 0);
    std::vector<Op> outline;
    curveThrough(outline, ring, options.curveTightness);
    addFill(d, {ring}, std::move(outline));
  }
  if (strokes(options)) {
    Pen pen(options, 0);
    double r = pen.roughness();
    double wobble = radiusWobble(options, r, rx, ry);
    OpSet set{SetType::Path, {}};
    for (int pass = 0; pass < passes(options); ++pass) {
      // Each pass starts at its own random angle, so the joins of two passes rarely fall in the
      // same place.
      double start = pen.next() * 2 * std::numbers::pi;
      // The overrun fades as roughness drops below 1 and is 0 at roughness 0, where the extra
      // point is left out.
      double overlap = pen.next() * defaults::kEllipseOverlap * std::min(1.0, r);
      Path points = arcPoints(pen, cx, cy, rx, ry, start, 2 * std::numbers::pi, steps, wobble);
      // Come back close to where the pen started and run on a little past it, along the same
      // radius, so the end joins the start instead of hooking away from it.
      double startRx = (points[0].x - cx) / std::cos(start), startRy = (points[0].y - cy) / std::sin(start);
      // The division recovers the wobbled radius of the first point. Near a zero of the cosine or
      // sine it would mostly magnify rounding, so the nominal radius is used; a start at 90
      // degrees, for example, takes rx.
      if (!std::isfinite(startRx) || std::fabs(std::cos(start)) < 0.1) startRx = rx;
      if (!std::isfinite(startRy) || std::fabs(std::sin(start)) < 0.1) startRy = ry;
      double closeX = pen.spread(wobble * 0.3);
      double closeY = pen.spread(wobble * 0.3);
      // Replaces the last sample, whose independent wobble could leave a visible gap. The overrun
      // point reuses the same radii, so both lie on one ellipse.
      points.back() = {cx + (startRx + closeX) * std::cos(start), cy + (startRy + closeY) * std::sin(start)};
      if (overlap > 0) {
        double a = start + overlap;
        points.push_back({cx + (startRx + closeX) * std::cos(a), cy + (startRy + closeY) * std::sin(a)});
      }
      curveThrough(set.ops, points, options.curveTightness);
    }
    d.sets.push_back(std::move(set));
  }
  return d;
}

Drawable Generator::arc(double cx, double cy, double width, double height, double start, double stop,
                        bool closed, const Options& options) const {
  Drawable d{Shape::Arc, options, {}};
  double rx = std::fabs(width) / 2, ry = std::fabs(height) / 2;
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(rx) || !std::isfinite(ry) ||
      !std::isfinite(start) || !std::isfinite(stop)) {
    return d;
  }
  // Clockwise from start to stop, at most one full turn.
  double sweep = stop - start;
  // A negative sweep is wrapped into one positive turn: from 270 to 90 degrees the difference is
  // -180, which becomes 180. Equal angles keep a sweep of 0, and a difference of exactly -360
  // becomes a full turn.
  if (sweep < 0) sweep = std::fmod(sweep, 2 * std::numbers::pi) + 2 * std::numbers::pi;
  if (sweep > 2 * std::numbers::pi) sweep = 2 * std::numbers::pi;
  int steps = stepsFor(options, rx, ry, std::max(sweep, 0.01));
  Point centre{cx, cy};
  if (fills(options)) {
    Pen exact(options, 0);
    Path ring = arcPoints(exact, cx, cy, rx, ry, start, sweep, steps * 2, 0);
    std::vector<Op> outline;
    curveThrough(outline, ring, options.curveTightness);
    // A closed arc is a pie slice, so the centre joins both the outline and the ring. Without it,
    // hachureLines joins the ring's last point to its first and fills up to the chord.
    if (closed) {
      outline.push_back({OpType::LineTo, {cx, cy}});
      ring.push_back(centre);
    }
    addFill(d, {ring}, std::move(outline));
  }
  if (strokes(options)) {
    Pen pen(options, 0);
    double wobble = radiusWobble(options, pen.roughness(), rx, ry);
    OpSet set{SetType::Path, {}};
    for (int pass = 0; pass < passes(options); ++pass) {
      Path points = arcPoints(pen, cx, cy, rx, ry, start, sweep, steps, wobble);
      curveThrough(set.ops, points, options.curveTightness);
      if (closed) {
        // The straight sides aim at the exact ends of the arc, not at its wobbled ones, and are
        // drawn from the arc's end to the centre and back to its start.
        Point first{cx + rx * std::cos(start), cy + ry * std::sin(start)};
        Point last{cx + rx * std::cos(start + sweep), cy + ry * std::sin(start + sweep)};
        pen.line(set.ops, last, centre);
        pen.line(set.ops, centre, first);
      }
    }
    d.sets.push_back(std::move(set));
  }
  return d;
}

Drawable Generator::path(const std::string& svgPath, const Options& options) const {
  Drawable d{Shape::Path, options, {}};
  std::vector<PathSegment> segments = parseSvgPath(svgPath);
  if (segments.empty()) return d;
  if (fills(options)) {
    // All subpaths go to addFill together, because hachureLines can leave holes empty only when it
    // sees inner and outer rings at once.
    std::vector<Path> rings;
    std::vector<Op> outline;
    Point current;
    for (const auto& s : segments) {
      switch (s.kind) {
        case PathSegment::Move:
          // Starts a new ring. parseSvgPath gives a move before anything else, so the other cases
          // can count on rings.back().
          rings.push_back({{s.v[0], s.v[1]}});
          outline.push_back({OpType::Move, {s.v[0], s.v[1]}});
          break;
        case PathSegment::Line:
        case PathSegment::Close:
          rings.back().push_back({s.v[0], s.v[1]});
          outline.push_back({OpType::LineTo, {s.v[0], s.v[1]}});
          break;
        case PathSegment::Cubic:
          // Flattens the cubic into 12 pieces for hachure only; the outline keeps the true curve.
          // The start point is left out because the ring already ends there.
          for (int k = 1; k <= 12; ++k) {
            double t = k / 12.0, u = 1 - t;
            rings.back().push_back(
                {u * u * u * current.x + 3 * u * u * t * s.v[0] + 3 * u * t * t * s.v[2] + t * t * t * s.v[4],
                 u * u * u * current.y + 3 * u * u * t * s.v[1] + 3 * u * t * t * s.v[3] +
                     t * t * t * s.v[5]});
          }
          outline.push_back({OpType::BCurveTo, s.v});
          break;
      }
      // The segments store no start point, so the position must be updated after each one, moves
      // included, before the next cubic is sampled.
      current = s.kind == PathSegment::Cubic ? Point{s.v[4], s.v[5]} : Point{s.v[0], s.v[1]};
    }
    addFill(d, rings, std::move(outline));
  }
  if (strokes(options)) {
    Pen pen(options, 0);
    OpSet set{SetType::Path, {}};
    for (int pass = 0; pass < passes(options); ++pass) {
      Point current;
      for (const auto& s : segments) {
        switch (s.kind) {
          case PathSegment::Move:
            break;
          case PathSegment::Line:
          case PathSegment::Close:
            // A close or line that goes nowhere is skipped: it would leave a dot and use up random
            // numbers, changing the strokes after it.
            if (current.x != s.v[0] || current.y != s.v[1]) pen.line(set.ops, current, {s.v[0], s.v[1]});
            break;
          case PathSegment::Cubic:
            pen.bezier(set.ops, current, {s.v[0], s.v[1]}, {s.v[2], s.v[3]}, {s.v[4], s.v[5]});
            break;
        }
        current = s.kind == PathSegment::Cubic ? Point{s.v[4], s.v[5]} : Point{s.v[0], s.v[1]};
      }
    }
    d.sets.push_back(std::move(set));
  }
  return d;
}

}  // namespace velmo::rough
