/*
 * Declares the shared toolkit for points, segments, paths, rectangles and curves, used by the
 * canvas coordinate conversions as well as by the geometry code itself. Larger operations are
 * built from smaller ones: containment tests rely on normalizeRect and distance, and curve
 * flattening on mid and distanceToLine. For a smooth curve, curveToBezier produces the cubic chain
 * that pointsOnBezier expects, and curvePathPoints runs the two in sequence.
 */
#pragma once
// The engine's pure geometry functions. Angles are in degrees unless a name says radians; every
// function returns new values and leaves its arguments alone, except assign.
#include <optional>

#include "model/geometry/types.h"

namespace velmo::geometry {

// Largest integer a double holds exactly: the distance to a path with no segment.
inline constexpr double MAX_SAFE_INTEGER = 9007199254740991.0;

// Points and angles
Point copy(const Point& p);
Point& assign(Point& target, const Point& source);
bool equals(const Point& a, const Point& b);
Point quantize(const Point& p);
Point mid(const Point& a, const Point& b);
Point move(const Point& p, double dx, double dy);
Path movePoints(const Path& points, double dx, double dy);
double distance(const Point& a, const Point& b);
bool isHorz(const Point& a, const Point& b);
bool isVert(const Point& a, const Point& b);
double toRadian(double degrees);
double toDegree(double radians);
double normalizeAngle(double degrees);
// The order of the arguments matters: angleInCCS passes a shape's bottom right corner, then its
// top right one, to read the shape's rotation.
double angle(const Point& a, const Point& b);
// Turns about the origin unless a center is passed.
Point rotate(const Point& p, double degrees, const Point& center = {0, 0});

// Containment
bool inRect(const Point& p, const Rect& rect);
// half is half the side length: center (5, 5) with half 2 spans 3 to 7 on both axes.
Rect square(const Point& center, double half);
bool inSquare(const Point& p, const Point& center, double half);
// A point exactly at the radius is inside; a negative radius contains nothing.
bool inCircle(const Point& p, const Point& center, double radius);
// An empty polygon contains nothing. Repeating the first vertex at the end does not change the
// answer, since the extra edge has no height.
bool inPolygon(const Point& p, const Path& polygon);

// Segments
double distanceToLine(const Point& p, const Segment& segment);
Point findNearestOnLine(const Point& p, const Segment& segment);
// The result can be empty, so test it before use. Extension past the segment ends is off by
// default, whereas pathIntersect extends its line at both ends by default.
std::optional<Point> intersect(const Segment& a, const Segment& b, bool extendStartA = false,
                               bool extendEndA = false, bool extendStartB = false, bool extendEndB = false);
bool lineOverlapRect(const Segment& segment, const Rect& rect);
Point getPointAtDistance(const Point& a, const Point& b, double d);
Point getPointOnLine(const Point& a, const Point& b, double t);
double getPositionOnLine(const Point& a, const Point& b, const Point& p);

// Paths
Path pathCopy(const Path& path);
double pathLength(const Path& path);
bool equalsPath(const Path& a, const Path& b, double tolerance = 0);
Rect boundingRect(const Path& points);
Path boundingPath(const Path& points);
double distanceToPath(const Point& p, const Path& path);
int getNearSegment(const Point& p, const Path& path, double tolerance);
std::optional<Point> findNearestOnPath(const Point& p, const Path& path, double tolerance);
Point getPointOnPath(const Path& path, double t);
double getPositionOnPath(const Path& path, const Point& p, double tolerance = 1);
std::optional<Point> pathIntersect(const Path& path, const Segment& line, bool extendStart = true,
                                   bool extendEnd = true, bool fromStart = true);
Path projectPoints(const Path& points, const Rect& fromRect, const Rect& toRect);
Path generatePath(const Point& start, const Point& end, bool rectilinear = false);
bool isRectilinear(const Path& path);
bool isClosed(const Path& path);
Path reduceObliquePath(const Path& path, double angleTolerance);
Path reduceRectilinearPath(const Path& path, double minLength);
Point centroidPolygon(const Path& points);

// Rectangles
double width(const Rect& rect);
double height(const Rect& rect);
Rect copyRect(const Rect& rect);
bool equalRect(const Rect& a, const Rect& b);
// inRect relies on p1 holding the smaller x and y afterwards, and p2 the larger.
Rect normalizeRect(const Rect& rect);
Point center(const Rect& rect);
Rect expandRect(const Rect& rect, double d);
Rect scaleRect(const Rect& rect, double k);
Rect unionRect(const Rect& a, const Rect& b);
bool overlapRect(const Rect& a, const Rect& b);
bool includeRect(const Rect& a, const Rect& b);
// Corner order is part of the contract: angleInCCS takes index 1 as the top right corner and index
// 2 as the bottom right.
Path rectToPolygon(const Rect& rect, bool closed = true);
ScaledSize fitScaleTo(const Size& size, const Size& maxSize, double maxScale = 1);

// Curves
Path curveToBezier(const Path& points, double tension = 0);
// A distance of 0 (the default) keeps every flattened point.
Path pointsOnBezier(const Path& bezierPoints, double tolerance = 0.15, double distance = 0);
// Uses the default tension and tolerance without thinning, and throws when given fewer than three
// points.
Path curvePathPoints(const Path& points);
// Returns count + 1 points, the last equal to the first, so the default gives 11. A count of zero
// or less gives an empty path.
Path pointsOnEllipse(const Point& center, double rx, double ry, int count = 10);
// Returns count + 1 points: by default a sweep of 90 degrees gives 101, spaced 0.9 degrees apart.
// The angles apply before the radii stretch the circle, so with unequal radii 45 degrees is not
// the visible direction from the center.
Path pointsOnArc(const Point& center, double rx, double ry, double startDegrees, double sweepDegrees,
                 int count = 100);

}  // namespace velmo::geometry
