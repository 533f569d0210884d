// Macro edits of the object tree: pages, adding and deleting shapes, groups, paint order.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <unordered_set>

#include "document/edit/macros.h"
#include "document/edit/shape_utils.h"
#include "document/shapes/box_kinds.h"
#include "document/shapes/connector.h"
#include "document/shapes/doc.h"
#include "document/shapes/mirror.h"
#include "document/shapes/page.h"
#include "document/shapes/shape_fields.h"

namespace velmo::macro {
namespace {

// The index of obj among its parent's children, or -1 without a parent.
std::ptrdiff_t indexInParent(const Obj& obj) {
  const Obj* parent = obj.parentObject();
  return parent ? parent->childIndex(obj) : -1;
}

// Counts direct children only, and among them only shapes that report being a page, so other
// children never make a document look as if it had pages to spare. removePage relies on this
// count.
std::size_t pageCount(const Obj& doc) {
  return static_cast<std::size_t>(
      std::count_if(doc.children().begin(), doc.children().end(), [](const ObjPtr& child) {
        const Shape* shape = asShape(child.get());
        return shape && shape->isPage();
      }));
}

}  // namespace

bool addPage(Transaction& tx, Doc& doc, Page& page) {
  bool changed = tx.appendObj(page);
  // The call stands left of || on purpose: with the operands swapped, a true result from the step
  // before would short-circuit and the edit would be skipped. The same form is used throughout
  // these macros.
  changed = changeParent(tx, page, &doc) || changed;
  return changed;
}

bool addShape(Transaction& tx, Shape& shape, Obj& parent) {
  bool changed = tx.appendObj(shape);
  changed = changeParent(tx, shape, &parent) || changed;
  return changed;
}

// Shared by the macros that add, group and ungroup. A null parent means no move at all, not a
// detachment: obj stays where it is and the result is false.
bool changeParent(Transaction& tx, Obj& obj, Obj* parent) {
  if (!parent) return false;
  // Checked before the first edit, so a refused move records nothing here. Without it a parent
  // chain could close into a loop.
  if (parent == &obj || obj.isDescendant(parent))
    throw std::invalid_argument("Cannot move an object into itself or into its own contents");
  bool changed = false;
  // An object that was just created has no parent yet, so only the insertion below runs for it.
  if (Obj* current = obj.parentObject()) changed = tx.removeChild(*current, obj);
  changed = tx.insertChild(*parent, obj) || changed;
  return changed;
}

// Clears what points at the shape before unlinking and deleting it, so no connector, reference or
// mirror keeps a target that is gone. Connectors are searched in the given page alone, references
// and mirrors in the whole document.
bool deleteSingleShape(Transaction& tx, Doc& doc, Page& page, Shape& shape) {
  bool changed = false;
  const std::vector<Shape*> target{&shape};
  for (Connector* connector : shapeUtils::getAllConnectorsTo(&page, target)) {
    // Two separate tests, because one connector may have both ends on this shape.
    if (connector->head() == &shape) changed = tx.assignRef(*connector, "head", nullptr) || changed;
    if (connector->tail() == &shape) changed = tx.assignRef(*connector, "tail", nullptr) || changed;
  }
  for (Shape* referer : shapeUtils::getAllReferers(doc, target))
    changed = tx.assignRef(*referer, "reference", nullptr) || changed;
  for (Mirror* mirror : shapeUtils::getAllMirrors(doc, target))
    changed = tx.assignRef(*mirror, "subject", nullptr) || changed;
  if (Obj* parent = shape.parentObject()) changed = tx.removeChild(*parent, shape) || changed;
  changed = tx.deleteObj(shape) || changed;
  return changed;
}

// Does for a list what deleteSingleShape does for one shape, in two phases: first every reference
// to any listed shape is cleared, then the shapes are unlinked and deleted in list order.
bool deleteShapes(Transaction& tx, Doc& doc, Page& page, const std::vector<Shape*>& shapes) {
  // Held alive for the walk: each deletion leaves the object to the transaction alone.
  std::vector<ObjPtr> held;
  held.reserve(shapes.size());
  for (Shape* shape : shapes) held.push_back(shape->shared_from_this());
  // One walk each over the page and the document finds every reference to any of the shapes
  // (a walk per shape would make deleting many shapes quadratic).
  const std::unordered_set<const Shape*> deleted(shapes.begin(), shapes.end());
  bool changed = false;
  for (Connector* connector : shapeUtils::getAllConnectorsTo(&page, shapes)) {
    // A connector is found when either end matches, so each end is tested again: with its head on
    // a deleted shape and its tail on a surviving one, only the head is cleared. An unattached end
    // is never in the set, since every listed pointer was dereferenced above.
    if (deleted.count(connector->head())) changed = tx.assignRef(*connector, "head", nullptr) || changed;
    if (deleted.count(connector->tail())) changed = tx.assignRef(*connector, "tail", nullptr) || changed;
  }
  for (Shape* referer : shapeUtils::getAllReferers(doc, shapes))
    changed = tx.assignRef(*referer, "reference", nullptr) || changed;
  for (Mirror* mirror : shapeUtils::getAllMirrors(doc, shapes))
    changed = tx.assignRef(*mirror, "subject", nullptr) || changed;
  for (Shape* shape : shapes) {
    if (Obj* parent = shape->parentObject()) changed = tx.removeChild(*parent, *shape) || changed;
    changed = tx.deleteObj(*shape) || changed;
  }
  return changed;
}

// Puts a new group under parent, or under the page when parent is null, and moves the listed
// shapes into it. The parent must not lie inside a listed shape, because changeParent then throws.
bool groupShapes(Transaction& tx, Doc&, Page& page, const Canvas& canvas, const std::vector<Shape*>& shapes,
                 Obj* parent) {
  if (shapes.size() <= 1) return false;
  auto group = std::make_shared<Group>();
  // Measured before anything moves. A box from (10, 20) to (110, 70) gives left 10, top 20, width
  // 100 and height 50.
  const Rect box = shapeUtils::getAllBoundingRect(canvas, shapes);
  // Assigned directly rather than through the transaction, as the group is not yet part of the
  // document.
  group->assign("left", box.p1.x);
  group->assign("top", box.p1.y);
  group->assign("width", box.p2.x - box.p1.x);
  group->assign("height", box.p2.y - box.p1.y);
  bool changed = tx.appendObj(*group);
  changed = changeParent(tx, *group, parent ? parent : &page) || changed;
  const std::unordered_set<const Obj*> members(shapes.begin(), shapes.end());
  // Back to front, each container before its contents.
  std::vector<Obj*> order = page.traverseDepthFirstSequence();
  // Members move in the page's own sequence, whatever order the caller listed them in. The
  // sequence is a separate vector taken before the moves, so changing parents does not disturb the
  // walk.
  std::reverse(order.begin(), order.end());
  for (Obj* object : order) {
    if (members.count(object)) changed = changeParent(tx, *object, group.get()) || changed;
  }
  return changed;
}

bool ungroupShapes(Transaction& tx, Doc& doc, Page& page, const Canvas&, const std::vector<Shape*>& shapes) {
  bool changed = false;
  for (Shape* shape : shapes) {
    auto* group = dynamic_cast<Group*>(shape);
    if (!group) continue;
    const ObjPtr held = group->shared_from_this();
    Obj* parent = group->parentObject();
    // A copy, because each changeParent call takes a member out of the group's own child list
    // while the loop runs.
    const std::vector<ObjPtr> members = group->children();
    for (const ObjPtr& member : members) changed = changeParent(tx, *member, parent) || changed;
    // Comes after the members have moved out, and also clears connectors, references and mirrors
    // that pointed at the group itself.
    changed = deleteSingleShape(tx, doc, page, *group) || changed;
  }
  return changed;
}

bool removePage(Transaction& tx, Page& page) {
  Obj* parent = page.parentObject();
  if (!parent) return false;
  // Refused before any edit, so the document keeps at least one page and the transaction gets
  // nothing from this call.
  if (pageCount(*parent) <= 1) throw std::invalid_argument("Cannot remove the only page of a document");
  // Keeps the page alive between its removal from the parent and the deletion, which still uses
  // it.
  const ObjPtr held = page.shared_from_this();
  bool changed = tx.removeChild(*parent, page);
  changed = tx.deleteObj(page) || changed;
  return changed;
}

// Positions count all children of the parent from 0: with three children, 2 is accepted while 3
// and -1 change nothing.
bool reorderPage(Transaction& tx, Page& page, std::ptrdiff_t position) {
  Obj* parent = page.parentObject();
  if (!parent || position < 0 || static_cast<std::size_t>(position) >= parent->children().size())
    return false;
  return tx.reorderChild(*parent, page, static_cast<std::size_t>(position));
}

bool bringForward(Transaction& tx, Shape& shape) {
  Obj* parent = shape.parentObject();
  const std::ptrdiff_t index = indexInParent(shape);
  // With three children, index 1 moves to 2, while index 2 is already in front and changes
  // nothing.
  if (!parent || index < 0 || static_cast<std::size_t>(index) + 1 >= parent->children().size()) return false;
  return tx.reorderChild(*parent, shape, static_cast<std::size_t>(index) + 1);
}

bool bringToFront(Transaction& tx, Shape& shape) {
  Obj* parent = shape.parentObject();
  // The empty check keeps size() - 1 from wrapping round to a huge index.
  if (!parent || parent->children().empty()) return false;
  return tx.reorderChild(*parent, shape, parent->children().size() - 1);
}

bool sendBackward(Transaction& tx, Shape& shape) {
  Obj* parent = shape.parentObject();
  const std::ptrdiff_t index = indexInParent(shape);
  // Covers both -1, not found, and 0, already at the back, so the subtraction below cannot wrap.
  if (!parent || index <= 0) return false;
  return tx.reorderChild(*parent, shape, static_cast<std::size_t>(index) - 1);
}

bool sendToBack(Transaction& tx, Shape& shape) {
  Obj* parent = shape.parentObject();
  if (!parent) return false;
  return tx.reorderChild(*parent, shape, 0);
}

}  // namespace velmo::macro
