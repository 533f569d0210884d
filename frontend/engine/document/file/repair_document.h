#pragma once
// Repair of a freshly read object tree, so that what a loaded document guarantees holds whatever
// the file said. One pass over the tree (file order: an object before its children, children
// first to last), each object repaired inside its own guard ("Error fixing object: ..." is logged
// and the walk goes on):
// - every object's parent is its container (the root's is null): stored parents are not trusted;
// - an id already taken by an earlier object (or an empty id) is replaced by a new one, logged;
//   references that named the id keep naming the object that kept it;
// - connectors (objects with head, tail, headAnchor, tailAnchor and path fields): anchors clamped
//   to [0, 1]; a path that is not a list of at least two points becomes [tail end, head end]
//   (a `Connector`'s own anchor points where attached; otherwise the anchor on the attached
//   shape's box, or the path's own end point), or [[0, 0], [100, 100]] without both ends;
// - a non-finite number in a numeric field (a page's view, a box's position: 1e999 in the file)
//   reads as absent, i.e. as the field's default.
// Before the walk, objects directly under the document after its first page move into that page.
#include "model/object/obj.h"

namespace velmo {

void repairDocument(Obj& root);

}  // namespace velmo
