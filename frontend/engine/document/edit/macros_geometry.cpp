// Macro edits of positions, sizes, paths and connector routes.
#include <unordered_set>

#include "document/edit/macros.h"
#include "document/edit/shape_utils.h"
#include "document/shapes/box.h"
#include "document/shapes/connector.h"
#include "document/shapes/page.h"
#include "document/shapes/path_shape.h"
#include "engine_constants.h"
#include "model/geometry/geometry.h"

namespace velmo::macro {
namespace {

constexpr double kPathTolerance = 0.1;

// Gives a list of [x, y] pairs, so the points (1, 2) and (3, 4) become [[1,2],[3,4]].
Json pathToJson(const Path& path) {
  JsonArray points;
  points.reserve(path.size());
  for (const Point& p : path) points.push_back(Json::array({p.x, p.y}));
  return Json(std::move(points));
}

PathShape* asPathShape(Shape& shape) {
  return shape.isPathShape() ? dynamic_cast<PathShape*>(&shape) : nullptr;
}

// A shape that is not a Box counts as not anchored.
bool isAnchored(const Shape& shape) {
  const auto* box = dynamic_cast<const Box*>(&shape);
  return box && box->boolField(Box::boxFields().anchored);
}

// The route's end at an attached shape: where the ray from the anchor point through the next
// point leaves the shape's outline (or, for an open path, the anchor point itself), pulled back
// by the margin towards that next point. Nullopt keeps the end as it is.
std::optional<Point> routeEnd(const Shape& target, const Point& anchor, const Point& next, double margin) {
  // An open path has no closed outline for the ray to leave, so the margin is measured from the
  // anchor point itself.
  if (const auto* path = dynamic_cast<const PathShape*>(&target);
      path && path->isPathShape() && !path->isClosed())
    return geometry::getPointAtDistance(anchor, next, margin);
  const auto hit = geometry::pathIntersect(target.getGlobalOutline(), {anchor, next}, false, true, false);
  if (!hit) return std::nullopt;
  return geometry::getPointAtDistance(*hit, next, margin);
}

}  // namespace

Path simplifyPathPoints(const Path& points, double tolerance) {
  return geometry::reduceObliquePath(points, tolerance);
}

bool assignPath(Transaction& tx, Obj& obj, std::string_view field, const Path& path) {
  const std::optional<Json> current = obj.getField(field);
  // Near-equal paths are not written, so repeated route adjustments can report that nothing
  // changed. An object without the field gets the path written in any case.
  if (current && geometry::equalsPath(pointsOf(*current), path, kPathTolerance)) return false;
  return tx.assign(obj, field, pathToJson(path));
}

bool setPath(Transaction& tx, Shape& shape, const Path& path) {
  bool changed = assignPath(tx, shape, "path", path);
  // The box of the path as stored: a path within the tolerance of the stored one is not written,
  // and a box taken from it would differ from the stored box by rounding noise on every call.
  const std::optional<Json> stored = changed ? std::nullopt : shape.getField("path");
  const Rect box = geometry::boundingRect(stored ? pointsOf(*stored) : path);
  // For the points (10, 20) and (40, 60) this stores left 10, top 20, width 30 and height 40.
  changed = tx.assign(shape, "left", box.p1.x) || changed;
  changed = tx.assign(shape, "top", box.p1.y) || changed;
  changed = tx.assign(shape, "width", box.p2.x - box.p1.x) || changed;
  changed = tx.assign(shape, "height", box.p2.y - box.p1.y) || changed;
  return changed;
}

// Shifts this one shape and leaves its contents where they are; moveShapes calls it for each
// descendant. A path shape also needs its points shifted, since they are stored in global
// coordinates beside the box.
bool moveSingleShape(Transaction& tx, Shape& shape, double dx, double dy) {
  bool changed = tx.assign(shape, "left", shape.left() + dx);
  changed = tx.assign(shape, "top", shape.top() + dy) || changed;
  if (PathShape* path = asPathShape(shape))
    changed = assignPath(tx, *path, "path", geometry::movePoints(path->path(), dx, dy)) || changed;
  return changed;
}

bool moveShapes(Transaction& tx, Page& page, const std::vector<Shape*>& shapes, double dx, double dy,
                Obj* parent) {
  // Reduced to top-level shapes first, so that a child selected together with its container is not
  // moved twice. The same list later decides which shapes change parent, which keeps contents
  // inside their containers.
  const std::vector<Shape*> tops = shapeUtils::topLevelShapes(shapes);
  const std::vector<Shape*> moved = shapeUtils::getAllDescendant(tops);
  const std::unordered_set<const Obj*> movedSet(moved.begin(), moved.end());
  bool changed = false;
  for (Shape* shape : moved) changed = moveSingleShape(tx, *shape, dx, dy) || changed;
  for (Connector* connector : shapeUtils::getAllConnectorsTo(&page, moved)) {
    // A connector in the moved set has already been shifted with its whole path, so handling it
    // again would move it twice the distance.
    if (movedSet.count(connector)) continue;
    const bool headMoved = movedSet.count(connector->head()) > 0;
    const bool tailMoved = movedSet.count(connector->tail()) > 0;
    // When both ends travel, the whole route shifts and keeps its bends. When one end travels,
    // just that end point shifts and the rest of the route stays. An unattached end is null, which
    // the set does not hold, so it counts as not moved.
    if (headMoved && tailMoved) {
      changed = moveSingleShape(tx, *connector, dx, dy) || changed;
    } else if (tailMoved) {
      changed = moveConnectorEnd(tx, *connector, dx, dy, false) || changed;
    } else if (headMoved) {
      changed = moveConnectorEnd(tx, *connector, dx, dy, true) || changed;
    }
  }
  if (parent) {
    // changeParent appends at the front, so the order of these calls becomes the paint order
    // within the new parent; the page's order is used instead of the order of selection.
    for (Shape* shape : page.getOrderedShapes(tops)) {
      if (shape->parentObject() == parent || isAnchored(*shape)) continue;
      // A container cannot move into its own contents.
      if (parent == shape || shape->isDescendant(parent)) continue;
      changed = changeParent(tx, *shape, parent) || changed;
    }
  }
  return changed;
}

bool resizeShape(Transaction& tx, Shape& shape, double width, double height) {
  // Must be read before the assignments, which apply at once. The points are then projected from
  // this old box to the one read after them.
  const Rect before = shape.getBoundingRect();
  bool changed = tx.assign(shape, "width", width);
  changed = tx.assign(shape, "height", height) || changed;
  if (PathShape* path = asPathShape(shape)) {
    const Path points = geometry::projectPoints(path->path(), before, shape.getBoundingRect());
    changed = assignPath(tx, *path, "path", points) || changed;
  }
  return changed;
}

bool moveAnchor(Transaction& tx, Shape& shape, double angle, double length) {
  bool changed = tx.assign(shape, "anchorAngle", angle);
  changed = tx.assign(shape, "anchorLength", length) || changed;
  return changed;
}

bool moveConnectorEndPoint(Transaction& tx, Connector& connector, bool isHead, const Point& point) {
  Path path = connector.path();
  // An empty path has no end to replace, and front() or back() on it would be undefined. The head
  // is the last point of the path and the tail the first.
  if (path.empty()) return false;
  (isHead ? path.back() : path.front()) = point;
  return assignPath(tx, connector, "path", path);
}

bool moveConnectorEnd(Transaction& tx, Connector& connector, double dx, double dy, bool isHead) {
  const Path path = connector.path();
  if (path.empty()) return false;
  const Point end = isHead ? path.back() : path.front();
  return moveConnectorEndPoint(tx, connector, isHead, geometry::move(end, dx, dy));
}

bool adjustConnectorRoute(Transaction& tx, Connector& connector) {
  const Path path = connector.path();
  if (path.size() < 2) return false;
  Path route = simplifyPathPoints(path, STRAIGHTEN_ANGLE);
  // The code below reads route[1] and route[route.size() - 2], so it needs at least two points
  // after simplifying.
  if (route.size() < 2) return false;
  const Shape* tail = connector.tail();
  const Shape* head = connector.head();
  // A straight route between two attached shapes runs from anchor to anchor. Aiming each end at
  // where the other end was would move them towards each other a little on every pass and never
  // settle.
  const bool anchorToAnchor = route.size() == 2 && tail && head;
  // With bends, each end aims at its neighbouring point: in a route of four points the tail aims
  // at route[1] and the head at route[2]. With three points both aim at the middle one.
  const Point towardsHead = anchorToAnchor ? connector.getHeadAnchorPoint() : route[1];
  const Point towardsTail = anchorToAnchor ? connector.getTailAnchorPoint() : route[route.size() - 2];
  // An end without an attached shape, or one for which routeEnd finds no crossing, keeps its point
  // from the simplified route.
  if (tail) {
    if (auto end = routeEnd(*tail, connector.getTailAnchorPoint(), towardsHead, connector.tailMargin()))
      route.front() = *end;
  }
  if (head) {
    if (auto end = routeEnd(*head, connector.getHeadAnchorPoint(), towardsTail, connector.headMargin()))
      route.back() = *end;
  }
  // setPath rather than assignPath, so that the connector's box follows its new route.
  return setPath(tx, connector, route);
}

bool setLeft(Transaction& tx, Shape& shape, double x) {
  // Taken before left is assigned, because the assignment shows at once and the difference would
  // then be 0. Moving left from 10 to 25 shifts the points by 15.
  const double shift = x - shape.left();
  bool changed = tx.assign(shape, "left", x);
  // Assigns the path directly, without the tolerance of assignPath, so even a shift below 0.1
  // reaches the points and they stay in step with left.
  if (PathShape* path = asPathShape(shape))
    changed = tx.assign(*path, "path", pathToJson(geometry::movePoints(path->path(), shift, 0))) || changed;
  return changed;
}

bool setTop(Transaction& tx, Shape& shape, double y) {
  // As in setLeft, the distance has to be worked out while top still holds its old value.
  const double shift = y - shape.top();
  bool changed = tx.assign(shape, "top", y);
  if (PathShape* path = asPathShape(shape))
    changed = tx.assign(*path, "path", pathToJson(geometry::movePoints(path->path(), 0, shift))) || changed;
  return changed;
}

// Keeps the width and places left from it: x = 100 with a width of 30 gives left 70. A later
// change of width therefore moves the right edge again.
bool setRight(Transaction& tx, Shape& shape, double x) { return tx.assign(shape, "left", x - shape.width()); }

// Depends on the current height in the same way, so set the height first when both change.
bool setBottom(Transaction& tx, Shape& shape, double y) {
  return tx.assign(shape, "top", y - shape.height());
}

bool setWidth(Transaction& tx, Shape& shape, double width) { return tx.assign(shape, "width", width); }

bool setHeight(Transaction& tx, Shape& shape, double height) { return tx.assign(shape, "height", height); }

// Fixes both edges by changing position and width: 20 and 80 give left 20 and width 60. The
// arguments are not reordered, so pass the smaller one first.
bool setLeftRight(Transaction& tx, Shape& shape, double x1, double x2) {
  bool changed = tx.assign(shape, "left", x1);
  changed = tx.assign(shape, "width", x2 - x1) || changed;
  return changed;
}

// The vertical counterpart, with y1 as the top edge; y2 below y1 would give a negative height.
bool setTopBottom(Transaction& tx, Shape& shape, double y1, double y2) {
  bool changed = tx.assign(shape, "top", y1);
  changed = tx.assign(shape, "height", y2 - y1) || changed;
  return changed;
}

}  // namespace velmo::macro
