#include "document/shapes/shape_refs.h"

#include "document/shapes/shape_depth.h"

namespace velmo {

const Obj* treeRoot(const Obj& object) {
  const Obj* root = &object;
  // Deeper trees are left out of every walk anyway; a loop this long is a damaged chain.
  for (std::size_t steps = 0; steps < 4 * kMaxShapeDepth; ++steps) {
    const Obj* parent = root->parentObject();
    if (!parent) break;
    root = parent;
  }
  return root;
}

Shape* liveTarget(const Shape& owner, const ObjRef& ref) {
  Shape* target = asShape(ref.get());
  if (!target || treeRoot(*target) != treeRoot(owner)) return nullptr;
  return target;
}

void dropDanglingRef(Json& record, const Shape& owner, FieldId id, std::string_view key,
                     const ToJsonOptions& options) {
  if (options.keepRefs || !record.isObject()) return;
  const ObjRef& ref = owner.refField(id);
  if (ref.isObject() && !liveTarget(owner, ref)) record.asObject().erase(key);
}

}  // namespace velmo
