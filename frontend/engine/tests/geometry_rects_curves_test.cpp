/*
 * Covers rectangles and curves in the geometry module. The rectangle tests pin how corner order,
 * shared edges and scaling limits are treated. The curve tests follow the pipeline from input
 * points to cubic control points to a flattened polyline, first stage by stage and then end to
 * end. They check sizes, end points and distance to the curve instead of whole point lists, except
 * where the cubics are straight. Non-finite and huge coordinates are included because subdivision
 * has to end for them as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "model/geometry/geometry.h"

namespace velmo::geometry {
namespace {

TEST(GeometryRects, MeasuresAndCombinations) {
  // The corners are given in reverse, so positive measures show that width and height do not
  // depend on corner order.
  const Rect r{{10, 20}, {0, 0}};
  EXPECT_DOUBLE_EQ(width(r), 10);
  EXPECT_DOUBLE_EQ(height(r), 20);
  EXPECT_EQ(normalizeRect(r), (Rect{{0, 0}, {10, 20}}));
  EXPECT_EQ(center(r), (Point{5, 10}));
  EXPECT_EQ(expandRect({{0, 0}, {10, 10}}, 2), (Rect{{-2, -2}, {12, 12}}));
  EXPECT_EQ(scaleRect({{1, 2}, {3, 4}}, 2), (Rect{{2, 4}, {6, 8}}));
  EXPECT_EQ(unionRect({{0, 5}, {2, 6}}, {{1, 0}, {3, 4}}), (Rect{{0, 0}, {3, 6}}));
  EXPECT_TRUE(equalRect(r, copyRect(r)));
  // Equality compares corner by corner: the same area with its corners swapped is not equal.
  EXPECT_FALSE(equalRect(r, normalizeRect(r)));
}

TEST(GeometryRects, OverlapAndInclusionCountTheEdges) {
  const Rect a{{0, 0}, {10, 10}};
  EXPECT_TRUE(overlapRect(a, {{10, 0}, {20, 10}}));   // shares an edge
  EXPECT_TRUE(overlapRect(a, {{10, 10}, {20, 20}}));  // shares a corner
  EXPECT_FALSE(overlapRect(a, {{10.01, 0}, {20, 10}}));
  EXPECT_FALSE(overlapRect({{0, 11}, {10, 20}}, a));
  EXPECT_TRUE(includeRect(a, a));
  EXPECT_TRUE(includeRect(a, {{2, 2}, {10, 3}}));
  EXPECT_FALSE(includeRect(a, {{2, 2}, {10.5, 3}}));
}

TEST(GeometryRects, PolygonKeepsTheGivenCornerOrder) {
  EXPECT_EQ(rectToPolygon({{0, 0}, {4, 2}}), (Path{{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}}));
  // With the flag off, the repeated first point is left out, giving four points instead of five.
  // The loop still starts at the first given corner, even when that is the maximum one.
  EXPECT_EQ(rectToPolygon({{4, 2}, {0, 0}}, false), (Path{{4, 2}, {0, 2}, {0, 0}, {4, 0}}));
}

TEST(GeometryRects, FitScaleToNeverEnlargesBeyondTheMaximum) {
  // The scale is the smaller of the two ratios, min(100/200, 100/100) = 0.5, so both sides fit.
  EXPECT_EQ(fitScaleTo({200, 100}, {100, 100}), (ScaledSize{100, 50, 0.5}));
  // The ratio would be 2, but the default maximum of 1 holds it back; the next case raises the
  // maximum to 4 and gets 2.
  EXPECT_EQ(fitScaleTo({50, 50}, {100, 100}), (ScaledSize{50, 50, 1}));
  EXPECT_EQ(fitScaleTo({50, 50}, {100, 100}, 4), (ScaledSize{100, 100, 2}));
  EXPECT_EQ(fitScaleTo({100, 30}, {50, 100}), (ScaledSize{50, 15, 0.5}));
  EXPECT_EQ(fitScaleTo({90, 31}, {45, 100}), (ScaledSize{45, 16, 0.5}));  // ceil(15.5)
}

TEST(GeometryCurves, CurveToBezierMakesOneCubicPerNeighbourPair) {
  try {
    curveToBezier({{0, 0}, {1, 1}});
    ADD_FAILURE() << "two points were accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "A curve must have at least three points.");
  }
  const Path bezier = curveToBezier({{0, 0}, {6, 6}, {12, 0}});
  // One start point plus three per neighbour pair: 1 + 3 * 2 = 7 here, and 1 + 3 * 4 = 13 for the
  // five points below.
  ASSERT_EQ(bezier.size(), 7u);
  EXPECT_EQ(bezier[0], (Point{0, 0}));
  EXPECT_EQ(bezier[1], (Point{1, 1}));  // p0 + (p1 - p0) / 6
  EXPECT_EQ(bezier[2], (Point{4, 6}));  // p1 + (p0 - p2) / 6
  EXPECT_EQ(bezier[3], (Point{6, 6}));
  EXPECT_EQ(bezier[4], (Point{8, 6}));
  EXPECT_EQ(bezier[5], (Point{11, 1}));
  EXPECT_EQ(bezier[6], (Point{12, 0}));
  // Tension 1 collapses the controls onto the points.
  const Path tight = curveToBezier({{0, 0}, {6, 6}, {12, 0}}, 1);
  EXPECT_EQ(tight[1], (Point{0, 0}));
  EXPECT_EQ(tight[2], (Point{6, 6}));
  EXPECT_EQ(curveToBezier({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}).size(), 13u);
}

TEST(GeometryCurves, FlatteningFollowsTheCurveWithinTolerance) {
  const Path bezier{{0, 0}, {0, 100}, {100, 100}, {100, 0}};
  const Path flat = pointsOnBezier(bezier);
  // Guards the checks that follow: a polyline of only a few points could not pass close to the
  // apex.
  ASSERT_GT(flat.size(), 10u);
  EXPECT_EQ(flat.front(), (Point{0, 0}));
  EXPECT_EQ(flat.back(), (Point{100, 0}));
  // The curve's apex is (50, 75); the polyline passes within a small fraction of a unit of it.
  EXPECT_LT(distanceToPath({50, 75}, flat), 0.05);
  // A straight cubic is flat at once.
  EXPECT_EQ(pointsOnBezier({{0, 0}, {1, 0}, {2, 0}, {3, 0}}), (Path{{0, 0}, {3, 0}}));
  // Simplifying with a distance keeps both ends and only the points that matter.
  const Path simplified = pointsOnBezier(bezier, 0.15, 2);
  EXPECT_LT(simplified.size(), flat.size());
  EXPECT_EQ(simplified.front(), flat.front());
  EXPECT_EQ(simplified.back(), flat.back());
  // Each point of the full polyline, dropped or kept, must lie within the simplifying distance of
  // 2; the 1e-9 absorbs rounding.
  for (const Point& p : flat) EXPECT_LE(distanceToPath(p, simplified), 2 + 1e-9);
}

TEST(GeometryCurves, CurvePathPassesThroughEveryInputPoint) {
  const Path points{{0, 0}, {40, 30}, {80, -10}, {120, 50}, {160, 0}};
  const Path curve = curvePathPoints(points);
  EXPECT_GT(curve.size(), 20u);
  for (const Point& p : points) {
    // The search uses exact equality, so input points must appear in the curve unchanged, not
    // merely approximated.
    EXPECT_NE(std::find(curve.begin(), curve.end(), p), curve.end()) << p.x << "," << p.y;
  }
  // Between its points the curve bulges beyond the straight segments, as a smooth curve does.
  EXPECT_GT(distanceToPath(curve[curve.size() / 8], points), 0.5);
}

TEST(GeometryCurves, FlatteningSkipsAJoinPointWithinOneUnit) {
  // Two chained flat segments share (3, 0): it is written once.
  const Path chain{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};
  EXPECT_EQ(pointsOnBezier(chain), (Path{{0, 0}, {3, 0}, {6, 0}}));
}

TEST(GeometryCurves, NonFiniteInputEndsQuickly) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Path withNan = pointsOnBezier({{0, 0}, {nan, 1}, {2, 2}, {3, 3}});
  // The result has as many points as a flat cubic gives: subdivision does not go on when the
  // coordinates cannot be measured.
  EXPECT_EQ(withNan.size(), 2u);
  const Path withInf = pointsOnBezier({{0, 0}, {1, inf}, {2, 2}, {3, 3}});
  EXPECT_EQ(withInf.size(), 2u);
  // Huge but finite coordinates stop at the depth cap: at most 2^16 pieces per cubic.
  const Path huge = pointsOnBezier({{0, 0}, {0, 1e12}, {1e12, 1e12}, {1e12, 0}});
  EXPECT_GT(huge.size(), 1000u);
  // A chain of 2^16 pieces has one more point than pieces, hence the + 1.
  EXPECT_LE(huge.size(), (1u << 16) + 1);
  const Path curve = curvePathPoints({{0, 0}, {nan, nan}, {10, 0}});
  // Only termination and some output are asked for here; the points themselves may be meaningless.
  EXPECT_FALSE(curve.empty());
}

TEST(GeometryCurves, EllipseAndArcPoints) {
  const Path ellipse = pointsOnEllipse({10, 20}, 4, 2);
  // Ten steps by default plus the closing point, so index 5 is half a turn. Four steps below give
  // five points.
  ASSERT_EQ(ellipse.size(), 11u);
  // Exact equality: the outline has to close without a rounding gap.
  EXPECT_EQ(ellipse.front(), ellipse.back());
  EXPECT_EQ(ellipse[0], (Point{14, 20}));
  EXPECT_NEAR(ellipse[5].x, 6, 1e-12);  // angle π
  EXPECT_NEAR(ellipse[5].y, 20, 1e-12);
  EXPECT_EQ(pointsOnEllipse({0, 0}, 1, 1, 4).size(), 5u);

  const Path arc = pointsOnArc({0, 0}, 10, 10, 0, 90);
  // A hundred steps give 101 points, which puts index 50 at 45 degrees, the middle of the quarter
  // turn.
  ASSERT_EQ(arc.size(), 101u);
  EXPECT_EQ(arc.front(), (Point{10, 0}));
  EXPECT_NEAR(arc.back().x, 0, 1e-12);
  EXPECT_NEAR(arc.back().y, 10, 1e-12);  // clockwise on screen: +90 turns toward +y
  EXPECT_NEAR(arc[50].x, 10 * std::cos(M_PI / 4), 1e-12);
}

}  // namespace
}  // namespace velmo::geometry
