/*
 * Exposes the geometry functions to scripts as members of one shared, stateless object. Each table
 * entry decodes its arguments through Args, calls the function of the same name or a short
 * sequence around it, and encodes the result as Json. Members whose output size depends on a
 * curve's shape or on a requested count are bounded first: checkFlattening counts the pieces
 * before any points are generated, and pointCount limits the count. These checks have to stay
 * ahead of the generating call to be of use.
 */
#include "script/bridge/geometry_bridge.h"

#include <algorithm>
#include <cmath>

#include "model/geometry/geometry.h"
#include "script/bridge/bridge_args.h"
#include "script/script_error.h"
#include "script/script_member_table.h"

namespace velmo {

namespace {

using bridge::Args;
using bridge::toJson;
namespace g = geometry;

// Counts the pieces flattening would make, stopping early once past the cap; mirrors the halving
// rule of the flattener (flatness below tolerance, non-finite flatness or 16 levels end it).
std::size_t countFlattenedPieces(const Point& p0, const Point& p1, const Point& p2, const Point& p3,
                                 double tolerance, int depth, std::size_t budget) {
  const auto sq = [](double v) { return v * v; };
  // Measures how far the control points lie from the thirds of the chord, scaled by 3 and squared,
  // taking the worse control point per axis. Evenly spaced points (0,0) (1,0) (2,0) (3,0) give 0,
  // hence one piece; (0,0) (0,1) (1,1) (1,0) give 1 + 9 = 10, which is split at a tolerance of
  // 0.15.
  const double f = std::max(sq(3 * p1.x - 2 * p0.x - p3.x), sq(3 * p2.x - 2 * p3.x - p0.x)) +
                   std::max(sq(3 * p1.y - 2 * p0.y - p3.y), sq(3 * p2.y - 2 * p3.y - p0.y));
  // Comparisons with NaN are false, so non-finite coordinates need their own test to stop at once.
  // The depth limit ends the recursion when the tolerance is zero, negative or NaN and the first
  // test can never succeed.
  if (f < tolerance || !std::isfinite(f) || depth >= 16) return 1;
  // Repeated midpoints split the curve at its middle parameter. The point m lies on the curve and
  // is shared: p0, q0, r0, m form the first half and m, r1, q2, p3 the second.
  const Point q0 = g::mid(p0, p1), q1 = g::mid(p1, p2), q2 = g::mid(p2, p3);
  const Point r0 = g::mid(q0, q1), r1 = g::mid(q1, q2), m = g::mid(r0, r1);
  std::size_t first = countFlattenedPieces(p0, q0, r0, m, tolerance, depth + 1, budget);
  // Returning here saves the work on the second half and also keeps budget - first from wrapping
  // around, as both are unsigned. With a budget of 10 and a first half of 4, the second half gets
  // 6. A result above the budget means "too many", not an exact count.
  if (first > budget) return first;
  return first + countFlattenedPieces(m, r1, q2, p3, tolerance, depth + 1, budget - first);
}

// Must be given the same tolerance as the flattening that follows, or the count says nothing about
// the points that will be made.
void checkFlattening(const Args& args, const Path& bezier, double tolerance) {
  std::size_t pieces = 0;
  // Consecutive curves share an end point, hence the step of 3: 7 points hold curves starting at 0
  // and 3. Writing j + 3 < size avoids an unsigned underflow for short paths, which hold no curve
  // and pass unchecked.
  for (std::size_t j = 0; j + 3 < bezier.size(); j += 3) {
    pieces += countFlattenedPieces(bezier[j], bezier[j + 1], bezier[j + 2], bezier[j + 3], tolerance, 0,
                                   kMaxGeneratedPoints);
    // Each piece is counted as two points, so a path is refused once its pieces exceed half of
    // kMaxGeneratedPoints. Testing inside the loop stops a long path early. The failure names
    // argument 1, where both callers take their path.
    if (pieces * 2 > kMaxGeneratedPoints) args.fail(0, "a curve that flattens to fewer points");
  }
}

int pointCount(const Args& args, std::size_t i, int fallback) {
  // The fallback covers an omitted argument only; an explicit null is coerced to 0 and gives a
  // count of 0.
  if (!args.has(i)) return fallback;
  double n = args.number(i);
  // NaN needs a separate test because it compares false with the limit. Both tests come before the
  // cast, since converting NaN or an out-of-range double to int is undefined.
  if (std::isnan(n) || n > static_cast<double>(kMaxGeneratedPoints))
    args.fail(i, "a count of at most 100000");
  // Negative counts, including minus infinity, become 0, and fractions are cut off: 7.9 gives 7.
  return n < 0 ? 0 : static_cast<int>(n);
}

// Holds no state, which is why the table's lambdas ignore the object and one instance can serve
// all scripts.
class GeometryScriptObject final : public ScriptTableObject<GeometryScriptObject> {
 public:
  static const ScriptMemberTable<GeometryScriptObject>& members();
};

using GeometryTable = ScriptMemberTable<GeometryScriptObject>;

// Adds a member whose body sees the decoded arguments as `a` and returns a Json; KINDS lists its
// parameters for Args.
#define GEOMETRY_MEMBER(NAME, KINDS, BODY)                                 \
  table.method(#NAME, [](GeometryScriptObject&, ScriptHostArgs hostArgs) { \
    [[maybe_unused]] Args a(#NAME, hostArgs, KINDS);                       \
    return ScriptHostValue(BODY);                                          \
  })

// Script names come from the macro's NAME, while the C++ function called is written out in the
// body, so the two can differ, as in curvePathPoints.
GeometryTable buildGeometryTable() {
  GeometryTable table;
  // Points and angles
  GEOMETRY_MEMBER(copy, "p", toJson(g::copy(a.point(0))));
  // Script values are immutable: the copy of the source stands for the written target.
  GEOMETRY_MEMBER(assign, "pp", ([&] {
                    Point target = a.point(0);
                    return toJson(g::assign(target, a.point(1)));
                  }()));
  GEOMETRY_MEMBER(equals, "pp", Json(g::equals(a.point(0), a.point(1))));
  GEOMETRY_MEMBER(quantize, "p", toJson(g::quantize(a.point(0))));
  GEOMETRY_MEMBER(mid, "pp", toJson(g::mid(a.point(0), a.point(1))));
  // Numbers read without a fallback are NaN when omitted, so leaving out the last offset passes
  // NaN to g::move instead of raising an error.
  GEOMETRY_MEMBER(move, "pnn", toJson(g::move(a.point(0), a.number(1), a.number(2))));
  GEOMETRY_MEMBER(movePoints, "Pnn", toJson(g::movePoints(a.path(0), a.number(1), a.number(2))));
  GEOMETRY_MEMBER(distance, "pp", Json(g::distance(a.point(0), a.point(1))));
  GEOMETRY_MEMBER(isHorz, "pp", Json(g::isHorz(a.point(0), a.point(1))));
  GEOMETRY_MEMBER(isVert, "pp", Json(g::isVert(a.point(0), a.point(1))));
  GEOMETRY_MEMBER(toRadian, "n", Json(g::toRadian(a.number(0))));
  GEOMETRY_MEMBER(toDegree, "n", Json(g::toDegree(a.number(0))));
  GEOMETRY_MEMBER(normalizeAngle, "n", Json(g::normalizeAngle(a.number(0))));
  GEOMETRY_MEMBER(angle, "pp", Json(g::angle(a.point(0), a.point(1))));
  // The center may be left out and is then the origin. The has(2) test is required because
  // point(2) would throw for a missing argument; an explicit null is already refused by the 'p'
  // check.
  GEOMETRY_MEMBER(rotate, "pnp",
                  toJson(g::rotate(a.point(0), a.number(1), a.has(2) ? a.point(2) : Point{0, 0})));
  // Containment
  GEOMETRY_MEMBER(inRect, "pr", Json(g::inRect(a.point(0), a.rect(1))));
  GEOMETRY_MEMBER(square, "pn", toJson(g::square(a.point(0), a.number(1))));
  GEOMETRY_MEMBER(inSquare, "ppn", Json(g::inSquare(a.point(0), a.point(1), a.number(2))));
  GEOMETRY_MEMBER(inCircle, "ppn", Json(g::inCircle(a.point(0), a.point(1), a.number(2))));
  GEOMETRY_MEMBER(inPolygon, "pP", Json(g::inPolygon(a.point(0), a.path(1))));
  // Segments
  GEOMETRY_MEMBER(distanceToLine, "pr", Json(g::distanceToLine(a.point(0), a.segment(1))));
  GEOMETRY_MEMBER(findNearestOnLine, "pr", toJson(g::findNearestOnLine(a.point(0), a.segment(1))));
  // Omitted flags are false here, whereas those of pathIntersect are true.
  GEOMETRY_MEMBER(intersect, "rrbbbb",
                  toJson(g::intersect(a.segment(0), a.segment(1), a.flag(2, false), a.flag(3, false),
                                      a.flag(4, false), a.flag(5, false))));
  GEOMETRY_MEMBER(lineOverlapRect, "rr", Json(g::lineOverlapRect(a.segment(0), a.rect(1))));
  GEOMETRY_MEMBER(getPointAtDistance, "ppn",
                  toJson(g::getPointAtDistance(a.point(0), a.point(1), a.number(2))));
  GEOMETRY_MEMBER(getPointOnLine, "ppn", toJson(g::getPointOnLine(a.point(0), a.point(1), a.number(2))));
  GEOMETRY_MEMBER(getPositionOnLine, "ppp", Json(g::getPositionOnLine(a.point(0), a.point(1), a.point(2))));
  // Paths
  GEOMETRY_MEMBER(pathCopy, "P", toJson(g::pathCopy(a.path(0))));
  GEOMETRY_MEMBER(pathLength, "P", Json(g::pathLength(a.path(0))));
  GEOMETRY_MEMBER(equalsPath, "PPn", Json(g::equalsPath(a.path(0), a.path(1), a.number(2, 0))));
  GEOMETRY_MEMBER(boundingRect, "P", toJson(g::boundingRect(a.path(0))));
  GEOMETRY_MEMBER(boundingPath, "P", toJson(g::boundingPath(a.path(0))));
  GEOMETRY_MEMBER(distanceToPath, "pP", Json(g::distanceToPath(a.point(0), a.path(1))));
  GEOMETRY_MEMBER(getNearSegment, "pPn", Json(g::getNearSegment(a.point(0), a.path(1), a.number(2))));
  GEOMETRY_MEMBER(findNearestOnPath, "pPn", toJson(g::findNearestOnPath(a.point(0), a.path(1), a.number(2))));
  GEOMETRY_MEMBER(getPointOnPath, "Pn", toJson(g::getPointOnPath(a.path(0), a.number(1))));
  GEOMETRY_MEMBER(getPositionOnPath, "Ppn",
                  Json(g::getPositionOnPath(a.path(0), a.point(1), a.number(2, 1))));
  GEOMETRY_MEMBER(
      pathIntersect, "Prbbb",
      toJson(g::pathIntersect(a.path(0), a.segment(1), a.flag(2, true), a.flag(3, true), a.flag(4, true))));
  GEOMETRY_MEMBER(projectPoints, "Prr", toJson(g::projectPoints(a.path(0), a.rect(1), a.rect(2))));
  GEOMETRY_MEMBER(generatePath, "ppb", toJson(g::generatePath(a.point(0), a.point(1), a.flag(2, false))));
  GEOMETRY_MEMBER(isRectilinear, "P", Json(g::isRectilinear(a.path(0))));
  GEOMETRY_MEMBER(isClosed, "P", Json(g::isClosed(a.path(0))));
  GEOMETRY_MEMBER(reduceObliquePath, "Pn", toJson(g::reduceObliquePath(a.path(0), a.number(1))));
  GEOMETRY_MEMBER(reduceRectilinearPath, "Pn", toJson(g::reduceRectilinearPath(a.path(0), a.number(1))));
  GEOMETRY_MEMBER(centroidPolygon, "P", toJson(g::centroidPolygon(a.path(0))));
  // Rectangles
  GEOMETRY_MEMBER(width, "r", Json(g::width(a.rect(0))));
  GEOMETRY_MEMBER(height, "r", Json(g::height(a.rect(0))));
  GEOMETRY_MEMBER(copyRect, "r", toJson(g::copyRect(a.rect(0))));
  GEOMETRY_MEMBER(equalRect, "rr", Json(g::equalRect(a.rect(0), a.rect(1))));
  GEOMETRY_MEMBER(normalizeRect, "r", toJson(g::normalizeRect(a.rect(0))));
  GEOMETRY_MEMBER(center, "r", toJson(g::center(a.rect(0))));
  GEOMETRY_MEMBER(expandRect, "rn", toJson(g::expandRect(a.rect(0), a.number(1))));
  GEOMETRY_MEMBER(scaleRect, "rn", toJson(g::scaleRect(a.rect(0), a.number(1))));
  GEOMETRY_MEMBER(unionRect, "rr", toJson(g::unionRect(a.rect(0), a.rect(1))));
  GEOMETRY_MEMBER(overlapRect, "rr", Json(g::overlapRect(a.rect(0), a.rect(1))));
  GEOMETRY_MEMBER(includeRect, "rr", Json(g::includeRect(a.rect(0), a.rect(1))));
  GEOMETRY_MEMBER(rectToPolygon, "rb", toJson(g::rectToPolygon(a.rect(0), a.flag(1, true))));
  // The lambda is wrapped in parentheses because braces and square brackets do not shield commas
  // from the preprocessor, which would otherwise split BODY at them. The result is a flat [width
  // height scale] list.
  GEOMETRY_MEMBER(fitScaleTo, "ssn", ([&] {
                    ScaledSize s = g::fitScaleTo(a.size(0), a.size(1), a.number(2, 1));
                    return Json::array({s.width, s.height, s.scale});
                  }()));
  // Curves
  GEOMETRY_MEMBER(curveToBezier, "Pn", toJson(g::curveToBezier(a.path(0), a.number(1, 0))));
  GEOMETRY_MEMBER(pointsOnBezier, "Pnn", ([&] {
                    // Decoded once and kept, since both the check and the flattening need it.
                    Path bezier = a.path(0);
                    // One variable feeds both calls, so the pieces counted are those of the
                    // tolerance actually used.
                    double tolerance = a.number(1, 0.15);
                    checkFlattening(a, bezier, tolerance);
                    return toJson(g::pointsOnBezier(bezier, tolerance, a.number(2, 0)));
                  }()));
  // Takes the points of a curve rather than bezier control points, so the conversion comes first
  // and the check runs on its result.
  GEOMETRY_MEMBER(curvePathPoints, "P", ([&] {
                    Path bezier = g::curveToBezier(a.path(0));
                    // The count holds only as long as 0.15 is the tolerance pointsOnBezier applies
                    // when called without one; change the two together.
                    checkFlattening(a, bezier, 0.15);
                    return toJson(g::pointsOnBezier(bezier));
                  }()));
  // The number of points is 10 when omitted and passes through pointCount, so an oversized request
  // fails before anything is generated.
  GEOMETRY_MEMBER(pointsOnEllipse, "pnnn",
                  toJson(g::pointsOnEllipse(a.point(0), a.number(1), a.number(2), pointCount(a, 3, 10))));
  GEOMETRY_MEMBER(pointsOnArc, "pnnnnn",
                  toJson(g::pointsOnArc(a.point(0), a.number(1), a.number(2), a.number(3), a.number(4),
                                        pointCount(a, 5, 100))));
  return table;
}

#undef GEOMETRY_MEMBER

const GeometryTable& GeometryScriptObject::members() {
  // Initialized on the first call; later calls return the same table by reference.
  static const GeometryTable table = buildGeometryTable();
  return table;
}

}  // namespace

std::shared_ptr<ScriptBridgeObject> geometryScriptObject() {
  // One instance lives for the whole process and is handed out repeatedly, in contrast to the
  // canvas object, which is created per recorder.
  static const std::shared_ptr<ScriptBridgeObject> instance = std::make_shared<GeometryScriptObject>();
  return instance;
}

}  // namespace velmo
