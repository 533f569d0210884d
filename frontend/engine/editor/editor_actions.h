#pragma once
// Named, undoable edits of the editor's document. Each edit runs as one action of the editor's
// history, so one undo reverts it whole. Shape edits work on the current page and default to the
// selection; a disabled editor (a read-only document) refuses every edit.
//
// Style changes made by dragging (a slider, a colour picker) preview every step and commit once:
// previewUpdate opens one "update" action and applies each step in it (repeated assignments of
// a field collapse into one mutation), commitUpdate records it as a single undo entry and
// cancelUpdate reverts it.
//
// The clipboard's waits happen on the page: copy and cut write clipboardText first; cut then
// deletes what is still in the document; paste hands over what the page read.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/event_emitter.h"
#include "core/json.h"
#include "editor/clipboard/shape_clipboard.h"
#include "editor/factory/shape_factory.h"
#include "editor/selection_model.h"

namespace velmo {

class CanvasEditor;
class EditAction;
class Obj;
class Page;
class Transaction;

// What a paste inserts, first found first: shapes, else a picture, else text.
struct PasteContent {
  std::vector<ObjPtr> objs;
  std::optional<LoadedImage> image;
  std::optional<std::string> text;
};

class EditorActions {
 public:
  explicit EditorActions(CanvasEditor& editor) : editor_(&editor) {}

  bool undo();
  bool redo();

  // ---- Pages (actions/page_actions.cpp) ----
  // A page sized like the one before index, named "Page <index + 1>", with the values copied on;
  // inserted at index (the end by default). It does not become current.
  std::shared_ptr<Page> addPage(const Json& values = Json(),
                                std::optional<std::ptrdiff_t> index = std::nullopt);
  // Throws for the only page of the document ("Cannot remove the only page of a document").
  void removePage(Page& page);
  Page& reorderPage(Page& page, std::ptrdiff_t index);
  // A copy with new ids, after the source (or at index); it does not become current.
  std::shared_ptr<Page> duplicatePage(Page& page, const Json& values = Json(),
                                      std::optional<std::ptrdiff_t> index = std::nullopt);

  // ---- Shapes (actions/shape_actions.cpp) ----
  // Adds a made shape as the last child of parent (the current page by default).
  ShapePtr insert(const ShapePtr& shape, Obj* parent = nullptr);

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

  // Deletes the targets (references to them cleared) and clears the selection.
  void remove(const std::optional<ShapeList>& shapes = std::nullopt);
  // Copies 30 units right and down (or by dx, dy) on parent or the current page, selected.
  ShapeList duplicate(const std::optional<ShapeList>& shapes = std::nullopt, double dx = 30, double dy = 30,
                      Obj* parent = nullptr);
  // Moves the targets; anchored labels swing around their anchor point instead.
  ShapeList move(double dx, double dy, const std::optional<ShapeList>& shapes = std::nullopt);
  // A move by a key: while the key is held (repeat), each step joins the previous key move, so
  // one press-and-hold is one undo entry.
  ShapeList moveByKey(double dx, double dy, bool repeat);
  // Two or more targets into a new group, which becomes the selection; null otherwise.
  ShapePtr group(const std::optional<ShapeList>& shapes = std::nullopt, Obj* parent = nullptr);
  // Every group among the targets gives its children to its parent; they become the selection.
  void ungroup(const std::optional<ShapeList>& shapes = std::nullopt);

  // ---- Paint order and alignment (actions/arrange_actions.cpp) ----
  ShapeList bringToFront(const std::optional<ShapeList>& shapes = std::nullopt);
  ShapeList sendToBack(const std::optional<ShapeList>& shapes = std::nullopt);
  ShapeList bringForward(const std::optional<ShapeList>& shapes = std::nullopt);
  ShapeList sendBackward(const std::optional<ShapeList>& shapes = std::nullopt);
  ShapeList alignLeft(const std::optional<ShapeList>& shapes = std::nullopt);
  ShapeList alignRight(const std::optional<ShapeList>& shapes = std::nullopt);
  ShapeList alignCenter(const std::optional<ShapeList>& shapes = std::nullopt);
  ShapeList alignTop(const std::optional<ShapeList>& shapes = std::nullopt);
  ShapeList alignBottom(const std::optional<ShapeList>& shapes = std::nullopt);
  ShapeList alignMiddle(const std::optional<ShapeList>& shapes = std::nullopt);
  ShapeList alignHorizontalSpaceAround(const std::optional<ShapeList>& shapes = std::nullopt);
  ShapeList alignVerticalSpaceAround(const std::optional<ShapeList>& shapes = std::nullopt);

  // ---- Clipboard (actions/clipboard_actions.cpp) ----
  // The clipboard entry a copy of the targets writes (nullopt: nothing to write).
  std::optional<ClipboardEntry> clipboardText(const std::optional<ShapeList>& shapes = std::nullopt) const;
  // The deleting half of cut, after the clipboard took the targets: only those still in the
  // document, on the current page, are deleted (no constraint pass); the selection is cleared.
  ShapeList cut(const ShapeList& targets);
  // Inserts what the page read from the clipboard onto page (the current one by default),
  // centred on the view; the pasted shapes become the selection. An empty list when there was
  // nothing to paste.
  ShapeList paste(PasteContent content, Page* page = nullptr);
  // Asks the page to run a clipboard action ("cut", "copy", "paste"): the key bindings' way to
  // reach the system clipboard, which only the page can wait for.
  void requestClipboard(const std::string& action) { onClipboardRequest.emit(action); }
  EventEmitter<std::string> onClipboardRequest;

 private:
  ShapeList targetsOf(const std::optional<ShapeList>& shapes) const;
  Page& checkPage() const;
  // Runs fn in one transaction of one action named kind; a failure cancels the action.
  void run(std::string_view kind, const std::function<void(Transaction&)>& fn);
  void resolveConstraints(Transaction& tx, Page& page);
  void apply(const Json& values, const ShapeList& targets);
  void endPreview();
  ShapeList arrange(std::string_view kind, const std::optional<ShapeList>& shapes,
                    bool (*step)(Transaction&, Shape&));
  ShapeList align(std::string_view kind, const std::optional<ShapeList>& shapes, bool vertical, int edge);
  ShapeList distribute(std::string_view kind, const std::optional<ShapeList>& shapes, bool vertical);

  CanvasEditor* editor_;
  // The preview's action, and its first transaction once a step changed something: held so
  // that its address cannot be reused, it tells the preview's action from a later one.
  const EditAction* preview_ = nullptr;
  std::shared_ptr<Transaction> firstStep_;
  ShapeList previewTargets_;
  // The last key move's undo entry, which a held key's next step joins.
  std::shared_ptr<const EditAction> lastKeyMove_;
};

}  // namespace velmo
