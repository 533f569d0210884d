#pragma once
// The built-in constraints (each a ConstraintFn) and the start-up call that defines them.
#include <cstddef>
#include <string>
#include <vector>

#include "core/json.h"

namespace velmo {

class Canvas;
class ConstraintRegistry;
class Page;
class Shape;
class Transaction;

namespace constraints {

bool alignChildren(Transaction& tx, Page& page, Shape& shape, Canvas& canvas, const Json& record);
bool alignToParent(Transaction& tx, Page& page, Shape& shape, Canvas& canvas, const Json& record);
bool anchorOnParent(Transaction& tx, Page& page, Shape& shape, Canvas& canvas, const Json& record);
bool inheritStyles(Transaction& tx, Page& page, Shape& shape, Canvas& canvas, const Json& record);
bool adjustRoute(Transaction& tx, Page& page, Shape& shape, Canvas& canvas, const Json& record);
bool setStateFromProperty(Transaction& tx, Page& page, Shape& shape, Canvas& canvas, const Json& record);
bool setSize(Transaction& tx, Page& page, Shape& shape, Canvas& canvas, const Json& record);
bool setLine(Transaction& tx, Page& page, Shape& shape, Canvas& canvas, const Json& record);
bool fillText(Transaction& tx, Page& page, Shape& shape, Canvas& canvas, const Json& record);

// The most words "fill-text" puts in a box, however large.
inline constexpr std::size_t kFillTextMaxWords = 2000;

// The field names "set-state-from-property" may set, in the schema's order.
std::vector<std::string> stateNames();

// The parent of shape when it is a shape other than a page or a group (what the constraints that
// follow their parent work on), else null.
Shape* layoutParent(const Shape& shape);

}  // namespace constraints

// Defines the nine built-in constraints with their schemas, in their fixed order. Called once at
// start (startDocumentModel), the same natively and in the web build.
void defineBuiltinConstraints(ConstraintRegistry& registry);

}  // namespace velmo
