/*
 * Answers questions about sets of shapes by walking object trees: what points at them, what lies
 * below them, and which area they cover together. The searches put the given shapes into a hash
 * set and traverse the tree once, so their cost does not multiply with the number of shapes. The
 * two area queries grow an optional rectangle instead, and give a zero rectangle when nothing was
 * measured.
 */
#include "document/edit/shape_utils.h"

#include <unordered_set>

#include "document/edit/copy_shapes.h"
#include "document/shapes/connector.h"
#include "document/shapes/mirror.h"
#include "document/shapes/page.h"
#include "model/geometry/geometry.h"
#include "model/object/field_table.h"

namespace velmo::shapeUtils {
namespace {

// A null object never matches, so unattached connector ends and unset references can be passed in
// directly.
bool listed(const std::unordered_set<const Obj*>& set, const Obj* object) {
  return object && set.count(object) > 0;
}

std::unordered_set<const Obj*> setOf(const std::vector<Shape*>& shapes) {
  return std::unordered_set<const Obj*>(shapes.begin(), shapes.end());
}

constexpr std::size_t kMaxAncestorWalk = 100000;

// The first rectangle is taken as it is. Starting from a zero rectangle would stretch every union
// to the point (0, 0).
void unite(std::optional<Rect>& bounds, const Rect& rect) {
  bounds = bounds ? geometry::unionRect(*bounds, rect) : rect;
}

}  // namespace

double cut(double value, int digits) { return cutNumber(value, digits); }

Point cutPoint(const Point& point, int digits) { return {cut(point.x, digits), cut(point.y, digits)}; }

std::optional<std::vector<ObjPtr>> duplicateShapes(ObjectStore& store, const std::vector<Shape*>& shapes) {
  if (shapes.empty()) return std::nullopt;
  // Duplication goes through the clipboard's record form, so a change to that form affects
  // duplicates too.
  const Json records = shapesToClipboardJson(shapes);
  return instantiateCopies(store, records.asArray(), collectReferencedObjects);
}

Rect getAllBoundingRect(const Canvas& canvas, const std::vector<Shape*>& shapes) {
  std::optional<Rect> bounds;
  for (Shape* shape : shapes) {
    Path outline = shape->getGlobalOutline();
    if (outline.empty()) {
      // Without an outline the box's corners are mapped one by one, so a rotated box is measured
      // by where its corners really land.
      for (const Point& corner : geometry::rectToPolygon(shape->getBoundingRect(), false))
        outline.push_back(shape->localCoordTransform(canvas, corner, true));
    }
    unite(bounds, geometry::boundingRect(outline));
  }
  return bounds.value_or(Rect{});
}

std::vector<Connector*> getAllConnectorsTo(Page* page, const std::vector<Shape*>& shapes) {
  std::vector<Connector*> found;
  if (!page) return found;
  const auto targets = setOf(shapes);
  page->traverse([&](Obj& object, Obj*) {
    auto* connector = dynamic_cast<Connector*>(&object);
    // One test for both ends, so a connector with both ends on listed shapes is still reported
    // once.
    if (connector && (listed(targets, connector->head()) || listed(targets, connector->tail())))
      found.push_back(connector);
  });
  return found;
}

std::vector<Shape*> getAllDescendant(const std::vector<Shape*>& shapes) {
  std::vector<Shape*> result;
  std::unordered_set<const Obj*> seen;
  // The listed shapes go in first, so they precede all descendants: for the list A, B with C
  // inside A, the result is A, B, C.
  for (Shape* shape : shapes) {
    if (seen.insert(shape).second) result.push_back(shape);
  }
  for (Shape* shape : shapes) {
    shape->traverse([&](Obj& object, Obj*) {
      Shape* each = asShape(&object);
      if (each && seen.insert(each).second) result.push_back(each);
    });
  }
  return result;
}

std::vector<Mirror*> getAllMirrors(Obj& root, const std::vector<Shape*>& shapes) {
  std::vector<Mirror*> found;
  const auto targets = setOf(shapes);
  root.traverse([&](Obj& object, Obj*) {
    auto* mirror = dynamic_cast<Mirror*>(&object);
    if (mirror && listed(targets, mirror->subject())) found.push_back(mirror);
  });
  return found;
}

std::vector<Shape*> getAllReferers(Obj& root, const std::vector<Shape*>& shapes) {
  std::vector<Shape*> found;
  const auto targets = setOf(shapes);
  root.traverse([&](Obj& object, Obj*) {
    Shape* shape = asShape(&object);
    if (shape && listed(targets, shape->reference())) found.push_back(shape);
  });
  return found;
}

Rect getAllViewport(const Canvas& canvas, const std::vector<Shape*>& shapes) {
  std::optional<Rect> bounds;
  for (Shape* shape : shapes) {
    shape->traverse([&](Obj& object, Obj*) {
      if (const Shape* each = asShape(&object)) unite(bounds, each->getViewport(&canvas));
    });
  }
  return bounds.value_or(Rect{});
}

// Lets a caller handle a container and its contents once. For the list C, A, A with C anywhere
// below A, the result is a single A.
std::vector<Shape*> topLevelShapes(const std::vector<Shape*>& shapes) {
  const auto listedShapes = setOf(shapes);
  std::vector<Shape*> tops;
  std::unordered_set<const Obj*> seen;
  for (Shape* shape : shapes) {
    bool below = false;
    // Up the parent chain (bounded: a damaged chain could loop).
    std::size_t steps = 0;
    for (const Obj* up = shape->parentObject(); up && steps < kMaxAncestorWalk;
         up = up->parentObject(), ++steps) {
      // Any listed ancestor counts, even when the containers in between are not listed themselves.
      if (listed(listedShapes, up)) {
        below = true;
        break;
      }
    }
    if (!below && seen.insert(shape).second) tops.push_back(shape);
  }
  return tops;
}

}  // namespace velmo::shapeUtils
