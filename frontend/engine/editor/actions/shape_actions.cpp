// Inserting, deleting, duplicating, moving and grouping shapes as named actions.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "document/edit/copy_shapes.h"
#include "document/edit/macros.h"
#include "document/shapes/box.h"
#include "document/shapes/box_kinds.h"
#include "document/shapes/doc.h"
#include "document/shapes/path_shape.h"
#include "editor/actions/action_support.h"
#include "editor/canvas_editor.h"
#include "engine_constants.h"
#include "model/geometry/geometry.h"

namespace velmo {
namespace {

// Putting a shape below itself would make a cycle in the tree. A null parent means the page is the
// target, so there is nothing to check. The actions call this before run, so a refusal leaves the
// document as it was.
void refuseInsertIntoItself(const Obj* parent, const ShapeList& shapes) {
  if (!parent) return;
  for (const ShapePtr& shape : shapes) {
    if (parent == shape.get() || shape->isDescendant(parent))
      throw std::runtime_error("Cannot insert a shape into itself or its descendants");
  }
}

// True only for a box whose anchored field is set and whose parent is a shape; swingAnchored
// relies on that parent being there.
bool isAnchoredBox(const Shape& shape) {
  const auto* box = dynamic_cast<const Box*>(&shape);
  return box && box->boolField(Box::boxFields().anchored) && asShape(box->parentObject());
}

// A label keeps its anchor point on the parent's outline and swings around it towards its moved
// centre.
bool swingAnchored(Transaction& tx, Shape& shape, double dx, double dy) {
  // The parent is used without a null check, so the shape must have passed isAnchoredBox first.
  const Shape* parent = asShape(shape.parentObject());
  const auto* line = dynamic_cast<const PathShape*>(parent);
  // A line gives its own path, as its anchor position runs along the line; other parents give
  // their outline.
  const Path outline = line ? line->path() : parent->getOutline();
  if (outline.empty()) return false;
  // The anchor point a stays fixed and only the angle and length from it change. With a at (100,
  // 50), a centre at (100, 80) and a move of (40, -30), m is (140, 50) and the new length is 40.
  // The length is rounded to a whole number, the angle is not.
  const Point a = geometry::getPointOnPath(outline, shape.numberField(Box::boxFields().anchorPosition));
  const Point center = shape.getCenter();
  const Point m{center.x + dx, center.y + dy};
  return macro::moveAnchor(tx, shape, geometry::angle(a, m), actions::roundHalfUp(geometry::distance(m, a)));
}

}  // namespace

// A missing shape or a disabled editor gives null. Without a parent the shape is added to the
// current page.
ShapePtr EditorActions::insert(const ShapePtr& shape, Obj* parent) {
  if (!editor_->getEnabled() || !shape) return nullptr;
  Page& page = checkPage();
  refuseInsertIntoItself(parent, {shape});
  run(ActionKind::INSERT, [&](Transaction& tx) {
    macro::addShape(tx, *shape, parent ? *parent : page);
    resolveConstraints(tx, page);
  });
  return shape;
}

void EditorActions::remove(const std::optional<ShapeList>& shapes) {
  if (!editor_->getEnabled()) return;
  Page& page = checkPage();
  ShapeList targets = targetsOf(shapes);
  Doc* doc = editor_->getDoc();
  if (!targets.empty() && doc) {
    run(ActionKind::DELETE, [&](Transaction& tx) {
      macro::deleteShapes(tx, *doc, page, actions::raw(targets));
      resolveConstraints(tx, page);
    });
  }
  // The selection is cleared even when there was nothing to delete; only a disabled editor leaves
  // it alone.
  editor_->selection().deselectAll();
}

ShapeList EditorActions::duplicate(const std::optional<ShapeList>& shapes, double dx, double dy,
                                   Obj* parent) {
  if (!editor_->getEnabled()) return {};
  Page& page = checkPage();
  ShapeList targets = targetsOf(shapes);
  refuseInsertIntoItself(parent, targets);
  const Json records = shapesToClipboardJson(actions::raw(targets));
  // Nothing to copy returns before run, so no action is started and the selection stays.
  if (!records.isArray() || records.asArray().empty()) return {};
  const std::vector<ObjPtr> copies =
      instantiateCopies(editor_->store(), records.asArray(), collectReferencedObjects);
  ShapeList made = actions::shapesOf(copies);
  run(ActionKind::DUPLICATE, [&](Transaction& tx) {
    // Walks the copies backwards, so the first of the list is added last, the same order paste
    // uses. The move comes afterwards, once the copies are in the tree.
    for (auto it = made.rbegin(); it != made.rend(); ++it) macro::addShape(tx, **it, parent ? *parent : page);
    macro::moveShapes(tx, page, actions::raw(made), dx, dy);
    resolveConstraints(tx, page);
  });
  editor_->selection().select(made);
  return made;
}

ShapeList EditorActions::move(double dx, double dy, const std::optional<ShapeList>& shapes) {
  if (!editor_->getEnabled()) return {};
  Page& page = checkPage();
  ShapeList targets = targetsOf(shapes);
  if (targets.empty()) return targets;
  // One target that is not an anchored box is enough to move them all by the plain offset.
  // Swinging is used only when every target is an anchored box.
  bool allAnchored = true;
  for (const ShapePtr& shape : targets) allAnchored = allAnchored && isAnchoredBox(*shape);
  run(ActionKind::MOVE, [&](Transaction& tx) {
    if (allAnchored) {
      for (const ShapePtr& shape : targets) swingAnchored(tx, *shape, dx, dy);
    } else {
      macro::moveShapes(tx, page, actions::raw(targets), dx, dy);
    }
    resolveConstraints(tx, page);
  });
  return targets;
}

// Merges the moves of a held key into one action. A repeat joins only while the newest undo action
// is still the one the last key move left; if another action came in between, a new one begins.
ShapeList EditorActions::moveByKey(double dx, double dy, bool repeat) {
  EditHistory& history = editor_->transform();
  const EditAction* before = history.undoHistory().empty() ? nullptr : history.undoHistory().get()->get();
  const bool joins = repeat && lastKeyMove_ && before == lastKeyMove_.get();
  ShapeList targets = move(dx, dy);
  const auto& undo = history.undoHistory();
  const EditAction* after = undo.empty() ? nullptr : undo.get()->get();
  // An unchanged top of the undo history means the move recorded nothing, so there is nothing to
  // merge or remember.
  if (after != before) {
    if (joins) history.mergeAction();
    // Read from the history again instead of using after, because merging may have put a different
    // action on top. The next repeat is compared with this one.
    lastKeyMove_ = *undo.get();
  }
  return targets;
}

ShapePtr EditorActions::group(const std::optional<ShapeList>& shapes, Obj* parent) {
  if (!editor_->getEnabled()) return nullptr;
  Page& page = checkPage();
  ShapeList targets = targetsOf(shapes);
  Doc* doc = editor_->getDoc();
  // A group needs at least two targets; with fewer, nothing is started and null is returned.
  if (targets.size() < 2 || !doc) return nullptr;
  refuseInsertIntoItself(parent, targets);
  ShapePtr made;
  run(ActionKind::GROUP, [&](Transaction& tx) {
    if (macro::groupShapes(tx, *doc, page, editor_->canvas(), actions::raw(targets), parent)) {
      // The new group is found as the object the transaction appended last, so this has to be read
      // before constraints are resolved. If grouping fails, made stays null and the selection is
      // kept.
      if (Obj* group = tx.recentlyAppendedObj())
        made = std::static_pointer_cast<Shape>(group->shared_from_this());
    }
    resolveConstraints(tx, page);
  });
  if (made) editor_->selection().select({made});
  return made;
}

void EditorActions::ungroup(const std::optional<ShapeList>& shapes) {
  if (!editor_->getEnabled()) return;
  Page& page = checkPage();
  ShapeList targets = targetsOf(shapes);
  Doc* doc = editor_->getDoc();
  // The members are collected before the transaction, while the groups still hold them, so they
  // can be selected afterwards. Targets that are not groups add nothing to this list.
  ShapeList members;
  for (const ShapePtr& shape : targets) {
    if (!dynamic_cast<Group*>(shape.get())) continue;
    for (const ObjPtr& child : shape->children())
      if (auto member = std::dynamic_pointer_cast<Shape>(child)) members.push_back(member);
  }
  // The test looks at the targets and not at members, so a group without child shapes is still
  // ungrouped. With no group among the targets, nothing is started and the selection stays.
  if (!doc || std::none_of(targets.begin(), targets.end(),
                           [](const ShapePtr& s) { return dynamic_cast<Group*>(s.get()) != nullptr; }))
    return;
  run(ActionKind::UNGROUP, [&](Transaction& tx) {
    macro::ungroupShapes(tx, *doc, page, editor_->canvas(), actions::raw(targets));
    resolveConstraints(tx, page);
  });
  editor_->selection().select(members);
}

}  // namespace velmo
