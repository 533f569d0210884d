#pragma once
// Queries over sets of shapes that the macro edits and the editor share: descendants, attached
// connectors, referring shapes and mirrors, joint bounding boxes and viewports; duplication of
// shapes with their internal references; the documents' number cut.
#include <memory>
#include <optional>
#include <vector>

#include "document/shapes/shape.h"
#include "model/geometry/types.h"

namespace velmo {

class Canvas;
class Connector;
class Mirror;
class ObjectStore;
class Page;

namespace shapeUtils {

// floor(value × 10^digits) / 10^digits (rounding towards minus infinity).
double cut(double value, int digits = 2);
Point cutPoint(const Point& point, int digits = 2);

// The copies of the shapes (internal references relinked, fresh ids, not in any store), or
// nullopt for an empty list.
std::optional<std::vector<ObjPtr>> duplicateShapes(ObjectStore& store, const std::vector<Shape*>& shapes);

// The union of the shapes' outlines mapped to global coordinates (rotations included);
// [[0, 0], [0, 0]] for an empty list. A shape not rendered yet counts with its box.
Rect getAllBoundingRect(const Canvas& canvas, const std::vector<Shape*>& shapes);

// Every connector of the page's tree, in traverse order, whose head or tail is one of the shapes.
std::vector<Connector*> getAllConnectorsTo(Page* page, const std::vector<Shape*>& shapes);

// The shapes without duplicates (first occurrences), then every object of each shape's subtree,
// in traverse order, that is not listed yet.
std::vector<Shape*> getAllDescendant(const std::vector<Shape*>& shapes);

// Every mirror of root's tree whose subject is one of the shapes.
std::vector<Mirror*> getAllMirrors(Obj& root, const std::vector<Shape*>& shapes);

// Every shape of root's tree whose `reference` is one of the shapes.
std::vector<Shape*> getAllReferers(Obj& root, const std::vector<Shape*>& shapes);

// The union of the viewports of every object of every shape's subtree; [[0, 0], [0, 0]] when
// there is none.
Rect getAllViewport(const Canvas& canvas, const std::vector<Shape*>& shapes);

// The shapes of the list that are not below another shape of the list, in list order, once each.
std::vector<Shape*> topLevelShapes(const std::vector<Shape*>& shapes);

}  // namespace shapeUtils
}  // namespace velmo
