#pragma once
// References from one shape to another (a mirror's subject, a connector's ends) that count only
// while the target is a shape in the same document: a target deleted, or kept alive only by the
// edit history or a clipboard after leaving the tree, reads as no target.
#include "document/shapes/shape.h"
#include "model/object/obj_ref.h"

namespace velmo {

// The outermost object above object (object itself when it has no parent). Bounded, so that a
// damaged circular chain ends.
const Obj* treeRoot(const Obj& object);

// The reference's target when it is a shape in the same tree as owner, else nullptr.
Shape* liveTarget(const Shape& owner, const ObjRef& ref);

// Leaves key out of a record written without keepRefs when its target is an object that is no
// longer in owner's tree: the file then reads as if the reference were empty.
void dropDanglingRef(Json& record, const Shape& owner, FieldId id, std::string_view key,
                     const ToJsonOptions& options);

}  // namespace velmo
