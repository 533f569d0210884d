/*
 * Turns moves, resizes and reroutes into field assignments on the transaction. Shapes with a point
 * list need it changed along with their box, so dynamic_cast picks them out, and their points are
 * stored through assignPath, which skips near-identical lists. moveShapes gathers the full set of
 * shapes before moving them, then uses that set to decide which attached connectors follow.
 * adjustConnectorRoute straightens a route, clips its ends and stores path and box through
 * setPath.
 */
#include "document/constraints/constraint_edits.h"

#include <cmath>
#include <optional>
#include <unordered_set>

#include "model/constants/constants.h"
#include "model/geometry/geometry.h"
#include "document/shapes/connector.h"
#include "document/shapes/page.h"
#include "document/shapes/path_shape.h"

namespace velmo::constraint_edits {

namespace {

Json pathJson(const Path& path) {
  JsonArray points;
  points.reserve(path.size());
  for (const Point& p : path) points.push_back(Json::array({p.x, p.y}));
  return Json(std::move(points));
}

PathShape* asPathShape(Shape& shape) { return dynamic_cast<PathShape*>(&shape); }

// Replaces the last (head) or first (tail) point of a connector's path; the box stays.
bool moveConnectorEnd(Transaction& tx, Connector& connector, double dx, double dy, bool isHead) {
  Path path = connector.path();
  if (path.empty()) return false;
  Point& end = isHead ? path.back() : path.front();
  end = geometry::move(end, dx, dy);
  return assignPath(tx, connector, path);
}

// Moves a path's points along with its box.
bool shiftPath(Transaction& tx, Shape& shape, double dx, double dy) {
  PathShape* line = asPathShape(shape);
  if (!line || (dx == 0 && dy == 0)) return false;
  return assignPath(tx, shape, geometry::movePoints(line->path(), dx, dy));
}

}  // namespace

bool assignPath(Transaction& tx, Shape& shape, const Path& path) {
  PathShape* line = asPathShape(shape);
  if (!line) return false;
  const Path current = line->path();
  // Keeps rounding noise in a recomputed path from being stored and reported as a change.
  if (current.size() == path.size() && geometry::equalsPath(current, path, 0.1)) return false;
  return tx.assign(shape, "path", pathJson(path));
}

bool moveSingleShape(Transaction& tx, Shape& shape, double dx, double dy) {
  bool changed = tx.assign(shape, "left", Json(shape.left() + dx));
  // The call stands left of || so that it runs even when changed is already true; the other way
  // round, a changed left would leave top unassigned.
  changed = tx.assign(shape, "top", Json(shape.top() + dy)) || changed;
  if (PathShape* line = asPathShape(shape)) {
    changed = assignPath(tx, shape, geometry::movePoints(line->path(), dx, dy)) || changed;
  }
  return changed;
}

bool moveShapes(Transaction& tx, Page& page, const std::vector<Shape*>& shapes, double dx, double dy) {
  // The top-level shapes (not inside another listed one), then all their descendants.
  std::vector<Shape*> moved;
  // Membership makes a shape that is listed twice, or reached again by a traversal, move by dx, dy
  // just once.
  std::unordered_set<const Shape*> movedSet;
  for (Shape* shape : shapes) {
    if (!shape || movedSet.count(shape)) continue;
    bool nested = false;
    for (Shape* other : shapes) {
      if (other && other != shape && other->isDescendant(shape)) nested = true;
    }
    // A nested shape is left to the traversal of its listed ancestor below.
    if (nested) continue;
    moved.push_back(shape);
    movedSet.insert(shape);
  }
  // The count is saved because the loop body appends descendants to the same vector, and those
  // need no traversal of their own.
  const std::size_t topLevel = moved.size();
  for (std::size_t i = 0; i < topLevel; ++i) {
    moved[i]->traverse([&](Obj& object, Obj*) {
      Shape* shape = asShape(&object);
      if (shape && movedSet.insert(shape).second) moved.push_back(shape);
    });
  }

  bool changed = false;
  for (Shape* shape : moved) changed = moveSingleShape(tx, *shape, dx, dy) || changed;

  // Connectors attached to moved shapes follow them: wholly when both ends moved.
  std::vector<Connector*> attached;
  page.traverse([&](Obj& object, Obj*) {
    auto* connector = dynamic_cast<Connector*>(&object);
    // A connector that was itself listed or lies inside a moved shape has already moved whole;
    // following its ends as well would shift it twice.
    if (!connector || movedSet.count(connector)) return;
    // An unattached end is null, which is never in the set, so it counts as not moved.
    if (movedSet.count(connector->head()) || movedSet.count(connector->tail())) attached.push_back(connector);
  });
  for (Connector* connector : attached) {
    const bool head = movedSet.count(connector->head()) > 0;
    const bool tail = movedSet.count(connector->tail()) > 0;
    if (head && tail) {
      changed = moveSingleShape(tx, *connector, dx, dy) || changed;
    } else {
      // One end follows: with dx 10 and dy 0, the path (0,0), (50,0) becomes (0,0), (60,0) if the
      // head's shape moved, and (10,0), (50,0) if the tail's did.
      changed = moveConnectorEnd(tx, *connector, dx, dy, head) || changed;
    }
  }
  return changed;
}

bool resizeShape(Transaction& tx, Shape& shape, double width, double height) {
  // Taken before the assignments, because scaling the points needs both the old box and the new
  // one.
  const Rect before = shape.getBoundingRect();
  bool changed = tx.assign(shape, "width", Json(width));
  changed = tx.assign(shape, "height", Json(height)) || changed;
  if (PathShape* line = asPathShape(shape)) {
    const Rect after = shape.getBoundingRect();
    changed = assignPath(tx, shape, geometry::projectPoints(line->path(), before, after)) || changed;
  }
  return changed;
}

bool setLeft(Transaction& tx, Shape& shape, double x) {
  // Must be computed before left is assigned, or the difference would be lost. With left 20 and x
  // 50, the points shift by 30 too.
  const double dx = x - shape.left();
  bool changed = tx.assign(shape, "left", Json(x));
  return shiftPath(tx, shape, dx, 0) || changed;
}

bool setTop(Transaction& tx, Shape& shape, double y) {
  const double dy = y - shape.top();
  bool changed = tx.assign(shape, "top", Json(y));
  return shiftPath(tx, shape, 0, dy) || changed;
}

bool setRight(Transaction& tx, Shape& shape, double x) {
  return tx.assign(shape, "left", Json(x - shape.width()));
}

bool setBottom(Transaction& tx, Shape& shape, double y) {
  return tx.assign(shape, "top", Json(y - shape.height()));
}

bool setWidth(Transaction& tx, Shape& shape, double width) { return tx.assign(shape, "width", Json(width)); }

bool setHeight(Transaction& tx, Shape& shape, double height) {
  return tx.assign(shape, "height", Json(height));
}

bool setPath(Transaction& tx, Shape& shape, const Path& path) {
  bool changed = assignPath(tx, shape, path);
  // The box comes from the given path and is assigned even when assignPath kept the stored points,
  // so a box out of step with them is still corrected.
  const Rect box = geometry::boundingRect(path);
  changed = tx.assign(shape, "left", Json(box.p1.x)) || changed;
  changed = tx.assign(shape, "top", Json(box.p1.y)) || changed;
  changed = tx.assign(shape, "width", Json(geometry::width(box))) || changed;
  changed = tx.assign(shape, "height", Json(geometry::height(box))) || changed;
  return changed;
}

namespace {

// Where an end of the route meets its attached shape: an open path is met at margin from the
// anchor point towards the next point; any other shape where the ray from the anchor point through
// the next point crosses its outline (the crossing nearest the next point), margin further on.
void clipEnd(Point& end, const Shape& target, const Point& anchor, const Point& next, double margin) {
  // A NaN or infinite margin would otherwise carry over into the end point's coordinates.
  if (!std::isfinite(margin)) margin = 0;
  if (const auto* line = dynamic_cast<const PathShape*>(&target); line && !line->isClosed()) {
    end = geometry::getPointAtDistance(anchor, next, margin);
    return;
  }
  const Path outline = target.getGlobalOutline();
  if (outline.size() < 2) return;
  const std::optional<Point> hit = geometry::pathIntersect(outline, {anchor, next}, false, true, false);
  // With the anchor at (0,0), the next point at (100,0), an outline crossed at (20,0) and margin
  // 5, the end lands at (25,0). Without a crossing the end stays as it was.
  if (hit) end = geometry::getPointAtDistance(*hit, next, margin);
}

}  // namespace

bool adjustConnectorRoute(Transaction& tx, Connector& connector) {
  const Path path = connector.path();
  if (path.size() < 2) return false;
  Path route = geometry::reduceObliquePath(path, STRAIGHTEN_ANGLE);
  // Checked again after straightening, since route[1] and route[route.size() - 2] are read below.
  if (route.size() < 2) return false;
  if (const Shape* tail = connector.tail()) {
    clipEnd(route.front(), *tail, connector.getTailAnchorPoint(), route[1], connector.tailMargin());
  }
  if (const Shape* head = connector.head()) {
    // In a two-point route the neighbour is the other end, so the head is clipped towards the
    // tail's already clipped position.
    clipEnd(route.back(), *head, connector.getHeadAnchorPoint(), route[route.size() - 2],
            connector.headMargin());
  }
  return setPath(tx, connector, route);
}

}  // namespace velmo::constraint_edits
