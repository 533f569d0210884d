/*
 * Runs the records stored on shapes through the functions in the registry. The page pass calls the
 * single-shape step along the page's sequence and joins the results. A change asks for another
 * pass, because moving one shape can upset one handled before it.
 */
#include "document/constraints/resolve_constraints.h"

#include <exception>
#include <string>

#include "core/log.h"
#include "document/constraints/constraint_registry.h"
#include "document/shapes/page.h"
#include "model/store/transaction.h"

namespace velmo {

bool resolveShapeConstraints(Transaction& tx, Page& page, Shape& shape, Canvas& canvas) {
  const Json& field = shape.field(shapeFields().constraints);
  if (!field.isArray() || field.asArray().empty()) return false;
  // A copy: a record's own edits may replace the shape's list.
  const JsonArray records = field.asArray();
  const ConstraintRegistry& registry = constraintRegistry();
  bool changed = false;
  for (const Json& record : records) {
    try {
      const Json* id = record.find("id");
      if (!id || !id->isString()) throw std::invalid_argument("A constraint record without an id");
      // The call stands before || so that a record still runs after an earlier one has changed
      // something. An unknown id throws here and lands in the handler below.
      changed = registry.get(id->asString())(tx, page, shape, canvas, record) || changed;
    } catch (const std::exception& error) {
      logError(error.what());
    }
  }
  return changed;
}

bool resolveAllConstraints(Transaction& tx, Page& page, Canvas& canvas, int passes) {
  for (int pass = 0; pass < passes; ++pass) {
    bool changed = false;
    for (Obj* object : page.traverseSequence()) {
      if (Shape* shape = asShape(object))
        changed = resolveShapeConstraints(tx, page, *shape, canvas) || changed;
    }
    if (!changed) return false;
  }
  logLine(LogLevel::Warning, "Constraints are not resolved within " + std::to_string(passes) + " times");
  return true;
}

}  // namespace velmo
