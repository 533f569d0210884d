#pragma once
// Named, undoable edits of the editor's document. Each edit runs as one action of the editor's
// history, so one undo reverts it whole. Shape edits default to the selection.
//
// Style changes made by dragging (a slider, a colour picker) preview every step and commit once:
// previewUpdate opens one "update" action and applies each step in it (repeated assignments of
// a field collapse into one mutation), commitUpdate records it as a single undo entry and
// cancelUpdate reverts it. A disabled editor (a read-only document) refuses every edit.
#include <memory>
#include <optional>

#include "core/json.h"
#include "editor/selection_model.h"

namespace velmo {

class CanvasEditor;
class EditAction;
class Transaction;
class EditorActions {
 public:
  explicit EditorActions(CanvasEditor& editor) : editor_(&editor) {}

  // Sets values on the targets (the selection when absent) in one "update" action. Keys absent
  // from a target's class are skipped for it. Throws std::invalid_argument for values that fail
  // the shape-values check and "No page found" without a current page, both before any change.
  // Returns the targets; an empty list when the editor is disabled (nothing changes).
  ShapeList update(const Json& values, const std::optional<ShapeList>& shapes = std::nullopt);

  // One step of a dragged change: applied at once, inside the open preview action (opened on the
  // first step). The targets are those of the first step. Returns false when refused (disabled).
  bool previewUpdate(const Json& values, const std::optional<ShapeList>& shapes = std::nullopt);
  // Ends the preview: one undo entry when anything changed. False when no preview was open.
  bool commitUpdate();
  // Ends the preview, reverting its steps; no undo entry. False when no preview was open.
  bool cancelUpdate();
  // Whether a preview is open (another action starting, or a document load, ends it).
  bool previewing() const;

 private:
  ShapeList targetsOf(const std::optional<ShapeList>& shapes) const;
  void checkPage() const;
  void apply(const Json& values, const ShapeList& targets);
  void endPreview();

  CanvasEditor* editor_;
  // The preview's action, and its first transaction once a step changed something: held so
  // that its address cannot be reused, it tells the preview's action from a later one.
  const EditAction* preview_ = nullptr;
  std::shared_ptr<Transaction> firstStep_;
  ShapeList previewTargets_;
};

}  // namespace velmo
