// The editor's named edits. Each runs as one action of the editor's history.
#include "editor/editor_actions.h"

#include <stdexcept>
#include <string>

#include "document/edit/macros.h"
#include "document/file/shape_values_schema.h"
#include "document/shapes/box.h"
#include "editor/actions/action_support.h"
#include "editor/canvas_editor.h"
#include "engine_constants.h"
#include "text/text_utils.h"

namespace velmo {

// Rich-text trees come from documents and may nest deeply: walks stop at the layout's depth.
void actions::alignParagraphs(Json& node, const Json& align, int depth) {
  if (!node.isObject() || depth > textUtils::MAX_TEXT_DEPTH) return;
  // Only nodes that already have a textAlign attribute are rewritten, so the walk adds alignment
  // to no node that lacked it. A null text fails the object test above and comes back unchanged.
  if (Json* attrs = node.find("attrs"); attrs && attrs->isObject() && attrs->find("textAlign"))
    attrs->asObject().set("textAlign", align);
  if (Json* content = node.find("content"); content && content->isArray())
    for (Json& child : content->asArray()) alignParagraphs(child, align, depth + 1);
}

namespace {

// Walks the tree as alignParagraphs does, but erases the attribute from the marks of each node it
// reaches. The marks themselves stay, even when their attrs end up empty.
void removeMarkAttribute(Json& node, const std::string& attribute, int depth = 0) {
  if (!node.isObject() || depth > textUtils::MAX_TEXT_DEPTH) return;
  if (Json* marks = node.find("marks"); marks && marks->isArray()) {
    for (Json& mark : marks->asArray()) {
      if (Json* attrs = mark.find("attrs"); attrs && attrs->isObject()) attrs->asObject().erase(attribute);
    }
  }
  if (Json* content = node.find("content"); content && content->isArray())
    for (Json& child : content->asArray()) removeMarkAttribute(child, attribute, depth + 1);
}

// The inline attribute a shape-level font value overrides.
const char* markAttributeOf(const std::string& key) {
  if (key == "fontColor") return "color";
  // The returned pointer may point into key's own buffer, so it must not be used after key is
  // gone; apply uses it within the same loop step.
  if (key == "fontFamily" || key == "fontSize" || key == "fontWeight") return key.c_str();
  return nullptr;
}

// Null for a shape that is not a Box; apply skips those for text, alignment and font keys.
Box* asBox(Shape& shape) { return dynamic_cast<Box*>(&shape); }

// A box without the field yields a null Json, which both tree walks return from at once.
Json textOf(const Box& box) { return box.getField("text").value_or(Json()); }

std::string horzAlignOf(const Box& box) {
  std::optional<Json> align = box.getField("horzAlign");
  return align && align->isString() ? align->asString() : "center";
}

}  // namespace

// Only an absent list falls back to the selection. An empty list that is passed in stays empty and
// selects no targets.
ShapeList EditorActions::targetsOf(const std::optional<ShapeList>& shapes) const {
  return shapes ? *shapes : editor_->selection().getShapes();
}

Page& EditorActions::checkPage() const {
  Page* page = editor_->getCurrentPage();
  if (!page) throw std::runtime_error("No page found");
  return *page;
}

void EditorActions::run(std::string_view kind, const std::function<void(Transaction&)>& fn) {
  EditHistory& history = editor_->transform();
  history.startAction(kind);
  try {
    history.transact(fn);
  } catch (...) {
    // The failing transaction has rolled itself back; drop the action it would have joined.
    history.cancelAction();
    throw;
  }
  history.endAction();
}

void EditorActions::resolveConstraints(Transaction& tx, Page& page) {
  macro::resolveAllConstraints(tx, page, editor_->canvas());
}

bool EditorActions::undo() { return editor_->undo(); }
bool EditorActions::redo() { return editor_->redo(); }

// Opens no action itself: update and previewUpdate must have started one. All keys share one
// transaction, so an exception at a later key also takes back the assignments of earlier ones.
void EditorActions::apply(const Json& values, const ShapeList& targets) {
  editor_->transform().transact([&](Transaction& tx) {
    for (const auto& [key, value] : values.asObject()) {
      if (key == "subject") {
        // A value that is not a string, such as null, leaves subject null; the check below then
        // passes and the value is assigned as given.
        Obj* subject = value.isString() ? editor_->store().getById(value.asString()) : nullptr;
        for (const ShapePtr& target : targets) {
          if (subject && (subject == target.get() || target->isDescendant(subject)))
            throw std::runtime_error("Cannot set a subject to itself or its descendants");
          tx.assign(*target, key, value);
        }
      } else if (key == "text") {
        for (const ShapePtr& target : targets) {
          Box* box = asBox(*target);
          if (!box) continue;
          // A plain string becomes a text tree aligned like the box it goes into, so the tree is
          // built per target. Any other value is taken as a finished tree.
          tx.assign(*box, key,
                    value.isString() ? textUtils::convertStringToTextNode(value.asString(), horzAlignOf(*box))
                                     : value);
        }
      } else if (key == "horzAlign") {
        for (const ShapePtr& target : targets) {
          Box* box = asBox(*target);
          if (!box) continue;
          // Paragraphs carry their own textAlign, so changing the box's field alone would leave
          // them on the old side. Both assignments go through tx and are undone together.
          Json text = textOf(*box);
          actions::alignParagraphs(text, value);
          tx.assign(*box, key, value);
          tx.assign(*box, "text", std::move(text));
        }
      } else if (const char* attribute = markAttributeOf(key)) {
        for (const ShapePtr& target : targets) {
          Box* box = asBox(*target);
          // Without the field check, a box lacking this font field would lose its inline
          // attributes although the assignment of key is skipped for it.
          if (!box || !box->fieldTable().find(key)) continue;
          Json text = textOf(*box);
          // Setting fontSize to 20 on a box with a mark of fontSize 12 erases the 12, so that run
          // no longer holds a size of its own against the box's.
          removeMarkAttribute(text, attribute);
          tx.assign(*box, key, value);
          tx.assign(*box, "text", std::move(text));
        }
      } else {
        // A key the target's class lacks changes nothing for it (the transaction skips it).
        for (const ShapePtr& target : targets) tx.assign(*target, key, value);
      }
    }
    // Runs once, after all keys, and in the same transaction, so undo also reverts what the
    // constraints changed. The page may be null here because later preview steps do not check for
    // it.
    if (Page* page = editor_->getCurrentPage()) resolveConstraints(tx, *page);
  });
}

namespace {

// Values arrive from the page: a record, checked before anything changes.
void checkValues(const Json& values) {
  if (!values.isObject()) throw std::invalid_argument("Values must be an object");
  shapeValuesSchema().validate(values);
}

}  // namespace

// The checks and the choice of targets come before startAction, so a rejected call leaves no
// action open. A disabled editor returns before validation, so even malformed values do not throw
// there.
ShapeList EditorActions::update(const Json& values, const std::optional<ShapeList>& shapes) {
  if (!editor_->getEnabled()) return {};
  checkPage();
  checkValues(values);
  ShapeList targets = targetsOf(shapes);
  EditHistory& history = editor_->transform();
  history.startAction(ActionKind::UPDATE);
  try {
    apply(values, targets);
  } catch (...) {
    // The failing transaction has rolled itself back; drop the action it would have joined.
    history.cancelAction();
    throw;
  }
  history.endAction();
  return targets;
}

// preview_ may point to an action that is gone, so it is only compared, and the open action is the
// one dereferenced. Before any step has changed something, the open action must still be empty;
// afterwards its first transaction must be the remembered one.
bool EditorActions::previewing() const {
  const EditAction* open = editor_->transform().action();
  if (!preview_ || open != preview_) return false;
  return firstStep_ ? !open->empty() && open->transactions().front() == firstStep_ : open->empty();
}

// Forgets the preview without touching the history; commitUpdate and cancelUpdate end or cancel
// the action themselves.
void EditorActions::endPreview() {
  preview_ = nullptr;
  firstStep_.reset();
  previewTargets_.clear();
}

bool EditorActions::previewUpdate(const Json& values, const std::optional<ShapeList>& shapes) {
  if (!editor_->getEnabled()) return false;
  // Each step is validated, and before an action is opened, so a bad first step starts no preview.
  checkValues(values);
  EditHistory& history = editor_->transform();
  if (!previewing()) {
    checkPage();
    // Clears what is left of a preview that something else ended, since an old firstStep_ would
    // make previewing() reject the new action.
    endPreview();
    previewTargets_ = targetsOf(shapes);
    history.startAction(ActionKind::UPDATE);
    preview_ = history.action();
  }
  // A failing step rolls back itself only; the steps before it stay previewed.
  apply(values, previewTargets_);
  // Steps that change nothing leave the action empty, so this waits for the first one that adds a
  // transaction.
  if (!firstStep_ && !preview_->empty()) firstStep_ = preview_->transactions().front();
  return true;
}

bool EditorActions::commitUpdate() {
  // Must be read before endPreview clears the state it tests. When the preview's action is no
  // longer the open one, the history is left alone, so another action is not ended by mistake.
  const bool open = previewing();
  endPreview();
  if (!open) return false;
  editor_->transform().endAction();
  return true;
}

bool EditorActions::cancelUpdate() {
  const bool open = previewing();
  endPreview();
  if (!open) return false;
  editor_->transform().cancelAction();
  // The editor is told only after cancelAction has put the old values back.
  editor_->documentReverted();
  return true;
}

}  // namespace velmo
