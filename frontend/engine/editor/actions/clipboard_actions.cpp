// The document side of copy, cut and paste; the page waits for the system clipboard in between.
#include <algorithm>
#include <stdexcept>

#include "document/edit/clipboard_shapes.h"
#include "document/edit/macros.h"
#include "document/edit/shape_utils.h"
#include "document/shapes/doc.h"
#include "editor/actions/action_support.h"
#include "editor/canvas_editor.h"
#include "engine_constants.h"

namespace velmo {
namespace {

// Longer pasted text would make one text box no one can edit; refused whole.
constexpr std::size_t kMaxPastedTextBytes = 1024 * 1024;
// A pasted text wider than this wraps at it.
constexpr double kMaxPastedTextWidth = 600;

}  // namespace

std::optional<ClipboardEntry> EditorActions::clipboardText(const std::optional<ShapeList>& shapes) const {
  return clipboardWriteEntry({actions::raw(targetsOf(shapes)), {}});
}

ShapeList EditorActions::cut(const ShapeList& targets) {
  if (!editor_->getEnabled()) return {};
  Page& page = checkPage();
  // The clipboard wait let anything happen: only what is still on this page is deleted.
  ShapeList kept;
  for (const ShapePtr& shape : targets) {
    if (shape && editor_->store().has(*shape) && shape->getPage() == &page) kept.push_back(shape);
  }
  Doc* doc = editor_->getDoc();
  if (!kept.empty() && doc) {
    run(ActionKind::CUT, [&](Transaction& tx) { macro::deleteShapes(tx, *doc, page, actions::raw(kept)); });
  }
  editor_->selection().deselectAll();
  return kept;
}

ShapeList EditorActions::paste(PasteContent content, Page* page) {
  if (!editor_->getEnabled()) return {};
  Page* target = page ? page : editor_->getCurrentPage();
  if (!target || !editor_->store().has(*target)) throw std::runtime_error("No page found");
  const Point center = editor_->getCenter();
  ShapeList pasted;
  if (ShapeList shapes = actions::shapesOf(content.objs); !shapes.empty()) {
    const Rect box = shapeUtils::getAllBoundingRect(editor_->canvas(), actions::raw(shapes));
    const double dx = center.x - (box.p1.x + box.p2.x) / 2;
    const double dy = center.y - (box.p1.y + box.p2.y) / 2;
    // Appended last first, so the first of the list (the topmost copied) stays on top.
    std::vector<ObjPtr> appended(shapes.rbegin(), shapes.rend());
    run(ActionKind::PASTE, [&](Transaction& tx) {
      pasteCopies(tx, *target, appended);
      macro::moveShapes(tx, *target, actions::raw(shapes), dx, dy);
    });
    pasted = shapes;
  } else if (content.image) {
    ShapePtr image = editor_->factory().createImage(*content.image, center);
    run(ActionKind::PASTE, [&](Transaction& tx) {
      macro::addShape(tx, *image, *target);
      resolveConstraints(tx, *target);
    });
    pasted = {image};
  } else if (content.text) {
    if (content.text->size() > kMaxPastedTextBytes)
      throw std::invalid_argument("The pasted text is longer than 1 MB");
    ShapePtr text = editor_->factory().createText({center, center}, *content.text);
    run(ActionKind::PASTE, [&](Transaction& tx) {
      macro::addShape(tx, *text, *target);
      resolveConstraints(tx, *target);
      if (text->width() > kMaxPastedTextWidth) {
        tx.assign(*text, "width", kMaxPastedTextWidth);
        tx.assign(*text, "wordWrap", true);
        resolveConstraints(tx, *target);
      }
    });
    pasted = {text};
  }
  if (!pasted.empty()) editor_->selection().select(pasted);
  return pasted;
}

}  // namespace velmo
