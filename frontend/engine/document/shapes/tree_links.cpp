/*
 * Walks down from a root with an explicit stack and sets each child's parent to its holder,
 * leaving the root's own parent untouched.
 */
#include "document/shapes/tree_links.h"

#include <vector>

#include "model/object/obj.h"

namespace velmo {

void linkParents(Obj& root) {
  std::vector<Obj*> stack{&root};
  while (!stack.empty()) {
    Obj* object = stack.back();
    stack.pop_back();
    for (const ObjPtr& child : object->children()) {
      child->setParent(ObjRef(object->shared_from_this()));
      stack.push_back(child.get());
    }
  }
}

}  // namespace velmo
