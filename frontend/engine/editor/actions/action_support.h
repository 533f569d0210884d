#pragma once
// Small conversions the editor's actions share.
#include <cmath>
#include <memory>
#include <vector>

#include "core/json.h"
#include "document/shapes/shape.h"
#include "editor/selection_model.h"

namespace velmo::actions {

inline std::vector<Shape*> raw(const ShapeList& shapes) {
  std::vector<Shape*> out;
  out.reserve(shapes.size());
  for (const ShapePtr& shape : shapes) out.push_back(shape.get());
  return out;
}

// The shapes among objects, in order.
inline ShapeList shapesOf(const std::vector<ObjPtr>& objects) {
  ShapeList out;
  out.reserve(objects.size());
  for (const ObjPtr& object : objects)
    if (auto shape = std::dynamic_pointer_cast<Shape>(object)) out.push_back(std::move(shape));
  return out;
}

// Sets textAlign on every node of a rich-text tree that has the attribute.
void alignParagraphs(Json& richText, const Json& align, int depth = 0);

// The nearest integer, halves towards positive infinity (also for negative values).
inline double roundHalfUp(double value) { return std::floor(value + 0.5); }

}  // namespace velmo::actions
