// Adding, removing, reordering and duplicating pages as named actions. A new page does not
// become current.
#include <string>

#include "document/edit/copy_shapes.h"
#include "document/edit/macros.h"
#include "document/shapes/doc.h"
#include "document/shapes/page.h"
#include "editor/canvas_editor.h"
#include "engine_constants.h"
#include "model/object/json_fields.h"

namespace velmo {
namespace {

// Turns a missing document into an exception, so the callers can work with a reference.
Doc& docOf(CanvasEditor& editor) {
  Doc* doc = editor.getDoc();
  if (!doc) throw std::runtime_error("No document");
  return *doc;
}

// A value record onto a page not yet in the document, checked first.
void assignPageValues(Page& page, const Json& values) {
  if (values.isNull()) return;
  ShapeFactory::assignValues(page, values);
}

}  // namespace

// Builds the page completely before the transaction and then adds it. Without an index it goes to
// the end: with three pages, at is 3 and the default name is "Page 4".
std::shared_ptr<Page> EditorActions::addPage(const Json& values, std::optional<std::ptrdiff_t> index) {
  if (!editor_->getEnabled()) return nullptr;
  Doc& doc = docOf(*editor_);
  const auto pages = editor_->getPages();
  const std::ptrdiff_t at = index.value_or(static_cast<std::ptrdiff_t>(pages.size()));
  auto page = std::make_shared<Page>();
  Json size;
  // The new page takes the size of the page that will stand before it. At index 0, or when that
  // page has no size, size stays null.
  if (at >= 1 && static_cast<std::size_t>(at - 1) < pages.size()) {
    if (const auto before = pages[static_cast<std::size_t>(at - 1)]->size())
      size = Json::array({before->width, before->height});
  }
  // The defaults are assigned first so that a size or name in values replaces them.
  page->assign("size", size);
  page->assign("name", "Page " + std::to_string(at + 1));
  assignPageValues(*page, values);
  run(ActionKind::ADD_PAGE, [&](Transaction& tx) {
    macro::addPage(tx, doc, *page);
    // The child count is read after the page was added, so it includes the new page. An index
    // outside that range leaves the page where macro::addPage put it.
    if (at >= 0 && static_cast<std::size_t>(at) < doc.children().size()) macro::reorderPage(tx, *page, at);
    macro::resolveAllConstraints(tx, *page, editor_->canvas());
  });
  return page;
}

void EditorActions::removePage(Page& page) {
  if (!editor_->getEnabled()) return;
  run(ActionKind::REMOVE_PAGE, [&](Transaction& tx) { macro::removePage(tx, page); });
}

// Returns the same page whether or not it was moved, so the result does not tell if the editor was
// enabled.
Page& EditorActions::reorderPage(Page& page, std::ptrdiff_t index) {
  if (!editor_->getEnabled()) return page;
  run(ActionKind::REORDER_PAGE, [&](Transaction& tx) { macro::reorderPage(tx, page, index); });
  return page;
}

std::shared_ptr<Page> EditorActions::duplicatePage(Page& page, const Json& values,
                                                   std::optional<std::ptrdiff_t> index) {
  if (!editor_->getEnabled()) return nullptr;
  Doc& doc = docOf(*editor_);
  // The copy is made by writing the page to clipboard records and instantiating them again, the
  // same way shapes are duplicated.
  const Json records = shapesToClipboardJson({&page});
  const std::vector<ObjPtr> copies =
      instantiateCopies(editor_->store(), records.asArray(), collectReferencedObjects);
  // The copy of the page is expected first among the results. A missing or differently typed one
  // throws here, before run, so no action is started.
  auto copy = copies.empty() ? nullptr : std::dynamic_pointer_cast<Page>(copies.front());
  if (!copy) throw std::runtime_error("The page could not be copied");
  assignPageValues(*copy, values);
  // Without an index the copy follows its source: a page at child index 2 gets its copy at 3. The
  // index is taken before the copy joins the document.
  const std::ptrdiff_t at = index.value_or(doc.childIndex(page) + 1);
  run(ActionKind::DUPLICATE_PAGE, [&](Transaction& tx) {
    macro::addPage(tx, doc, *copy);
    macro::reorderPage(tx, *copy, at);
  });
  return copy;
}

}  // namespace velmo
