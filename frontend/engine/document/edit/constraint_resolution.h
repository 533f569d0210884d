#pragma once
// Where constraint resolution finds the function of a constraint record's "id". The constraints
// library installs its registry's lookup once at start-up; until then every record fails as an
// unknown constraint (and resolution logs it and goes on).
#include <functional>
#include <string>

#include "core/json.h"

namespace velmo {

class Canvas;
class Page;
class Shape;
class Transaction;

// Called as fn(tx, page, shape, canvas, record); returns whether it changed anything.
using ConstraintFunction =
    std::function<bool(Transaction& tx, Page& page, Shape& shape, Canvas& canvas, const Json& record)>;
// The function defined for an id; throws when there is none.
using ConstraintLookup = std::function<const ConstraintFunction&(const std::string& id)>;

// Replaces the lookup (an empty one restores the default, which knows no constraint) and returns
// the one it replaced.
ConstraintLookup setConstraintLookup(ConstraintLookup lookup);
const ConstraintFunction& findConstraint(const std::string& id);

}  // namespace velmo
