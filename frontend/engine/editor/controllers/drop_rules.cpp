#include "editor/controllers/drop_rules.h"

#include <unordered_set>
#include <vector>

#include "document/shapes/mirror.h"
#include "document/shapes/shape.h"
#include "document/shapes/shape_depth.h"
#include "document/shapes/shape_fields.h"
#include "document/shapes/shape_query.h"

namespace velmo {
namespace {

// Everything the shape draws: its subtree, and through each mirror in it the mirror's subject
// with everything that draws, on and on (each shape once, so a cycle ends).
std::unordered_set<const Shape*> drawnBy(const Shape& shape) {
  std::unordered_set<const Shape*> drawn;
  std::vector<const Shape*> pending{&shape};
  while (!pending.empty()) {
    const Shape* next = pending.back();
    pending.pop_back();
    if (!drawn.insert(next).second) continue;
    for (const ObjPtr& child : next->children()) {
      if (const Shape* inner = asShape(child.get())) pending.push_back(inner);
    }
    if (next->type() == "Mirror") {
      if (const Shape* subject = static_cast<const Mirror*>(next)->subject()) pending.push_back(subject);
    }
  }
  return drawn;
}

}  // namespace

bool canDropInto(const Shape& container, const Shape& shape) {
  if (&container == &shape) return false;
  // The container inside the shape: the tree cannot hold itself.
  for (const Shape* up = container.parentShape(); up; up = up->parentShape()) {
    if (up == &shape) return false;
  }
  if (!container.canContain(shape)) return false;
  // The container would draw the shape, which (through mirrors) draws the container again.
  const std::unordered_set<const Shape*> drawn = drawnBy(shape);
  std::size_t steps = 0;
  for (const Shape* up = &container; up && steps < kMaxShapeDepth; up = up->parentShape(), ++steps) {
    if (drawn.count(up)) return false;
  }
  return true;
}

Shape* getMovableAncestor(Shape& shape) {
  const Shape* parent = shape.parentShape();
  if (shape.stringField(shapeFields().movable) != "parent" || !parent || parent->isPage()) return &shape;
  if (!parent->match(parseQueryString(shape.stringField(shapeFields().movableParentFilter)))) return &shape;
  std::size_t steps = 0;
  Shape* up = shape.parentShape();
  while (up && !up->isPage() && up->stringField(shapeFields().movable) == "parent" &&
         steps++ < kMaxShapeDepth) {
    up = up->parentShape();
  }
  return up;
}

}  // namespace velmo
