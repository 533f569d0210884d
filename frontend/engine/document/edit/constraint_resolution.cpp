/*
 * Runs the constraint functions named by the shapes' stored records, over and over until a pass
 * changes nothing or the pass limit is reached. resolveAllConstraints walks the page,
 * resolveShapeConstraints goes through one shape's records, and findConstraint supplies the
 * function for each through a lookup shared by the whole process.
 */
#include "document/edit/constraint_resolution.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/log.h"
#include "core/log_failure.h"
#include "document/edit/macros.h"
#include "document/shapes/page.h"
#include "document/shapes/shape_fields.h"

namespace velmo {
namespace {

// A function-local static is built on first use, so installing a lookup during static
// initialisation elsewhere does not depend on link order.
ConstraintLookup& lookup() {
  static ConstraintLookup installed;
  return installed;
}

}  // namespace

ConstraintLookup setConstraintLookup(ConstraintLookup next) {
  return std::exchange(lookup(), std::move(next));
}

const ConstraintFunction& findConstraint(const std::string& id) {
  if (lookup()) return lookup()(id);
  throw std::runtime_error("Constraint not found of id '" + id + "'");
}

namespace macro {

bool resolveShapeConstraints(Transaction& tx, Page& page, Shape& shape, Canvas& canvas) {
  const Json& stored = shape.field(shapeFields().constraints);
  if (!stored.isArray() || stored.asArray().empty()) return false;
  // A copy: a constraint may rewrite the list it is read from.
  const Json records = stored;
  bool changed = false;
  for (const Json& record : records.asArray()) {
    try {
      const Json* id = record.isObject() ? record.find("id") : nullptr;
      const std::string key = id && id->isString() ? id->asString() : std::string("undefined");
      changed = findConstraint(key)(tx, page, shape, canvas, record) || changed;
    } catch (...) {
      // A failure ends its own record alone and the next one still runs. Edits made before the
      // throw are not counted in changed.
      logFailure("Failed to resolve a constraint of \"" + shape.id() + "\"", std::current_exception());
    }
  }
  return changed;
}

bool resolveAllConstraints(Transaction& tx, Page& page, Canvas& canvas, int passes) {
  // With 3 passes, a change in the third still gives the warning and true, as no later pass
  // confirms that the page has settled.
  for (int pass = 0; pass < passes; ++pass) {
    bool changed = false;
    // The page itself first, then its shapes front to back, each container before its contents.
    for (Obj* object : page.traverseSequence()) {
      if (Shape* shape = asShape(object))
        changed = resolveShapeConstraints(tx, page, *shape, canvas) || changed;
    }
    if (!changed) return false;
  }
  logLine(LogLevel::Warning, "Constraints are not resolved within " + std::to_string(passes) + " times");
  return true;
}

}  // namespace macro
}  // namespace velmo
