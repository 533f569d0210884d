// The editor's document, page and mode operations. View: canvas_editor_view.cpp; painting:
// canvas_editor_paint.cpp.
#include "editor/canvas_editor.h"

#include <cmath>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "core/js_number.h"
#include "document/file/document_text.h"
#include "document/shapes/register_types.h"
#include "document/shapes/script_budget.h"
#include "document/shapes/tree_links.h"
#include "editor/grid.h"
#include "model/colors/palette.h"
#include "model/object/type_registry.h"

namespace velmo {
namespace {

const TypeRegistry& documentTypes() {
  startDocumentModel();
  return typeRegistry();
}

double usableRatio(double ratio) { return std::isfinite(ratio) && ratio > 0 ? ratio : 1; }

// The document form's pipeline (migration of older forms, repair of the tree), and a last check:
// a document whose first child is not a page would leave the editor nothing to show.
DocumentLoadSteps editorLoadSteps() {
  DocumentLoadSteps steps = documentLoadSteps();
  steps.repair = [repair = steps.repair](Obj& root) {
    if (repair) {
      repair(root);
    } else {
      linkParents(root);
    }
    if (!root.children().empty()) {
      const Shape* first = asShape(root.children().front().get());
      if (!first || !first->isPage()) {
        throw std::runtime_error("Cannot load document: its first child is not a page");
      }
    }
  };
  return steps;
}

}  // namespace

CanvasEditor::CanvasEditor(EditorSurface& surface, EditorOptions options)
    : surface_(&surface),
      options_(std::move(options)),
      element_(surface.screen()),
      canvas_(element_, usableRatio(surface.ratio())),
      store_(documentTypes(),
             ObjectStoreHooks{
                 // A shape entering the store renders once its transaction (or load) is done,
                 // with its tree links in place, together with the shapes it changed.
                 [this](Obj& obj) {
                   if (Shape* shape = asShape(&obj)) {
                     shape->initialze(canvas_);
                     toRender_.push_back(obj.shared_from_this());
                   }
                 },
                 [this](Obj& obj) {
                   if (Shape* shape = asShape(&obj)) shape->finalize(canvas_);
                 },
                 // Changed shapes re-render once, when their transaction ends (renderDirty);
                 // the page layer hears of every change at once.
                 [this](Obj& obj) { noteChange(obj); },
             },
             editorLoadSteps()),
      selection_(*this),
      keymap_(*this, options_.normalizeKey),
      textEdit_(*this),
      frameName_(*this) {
  keymap_.add(options_.keymap);
  canvas_.colorVariables = themePalettes().light;
  initializeState();
  for (const HandlerFactory& make : options_.handlers) addHandler(make());
  if (!options_.defaultHandlerId.empty()) tools_.defaultHandlerId = options_.defaultHandlerId;
  activateDefaultHandler();
  // The page hooks up its frame loop only once the editor exists: a frame asked for by the
  // activation would be lost and leave the editor believing one is on its way.
  frameDirty_ = false;
}

CanvasEditor::~CanvasEditor() {
  for (Disposable& listener : listeners_) listener.dispose();
}

void CanvasEditor::initializeState() {
  listeners_.push_back(selection_.onChange.addListener([this](const ShapeList&) { repaint(); }));
  listeners_.push_back(transform().onTransaction.addListener([this](const Transaction&) {
    renderDirty();
    repaint();
  }));
  listeners_.push_back(transform().onAction.addListener([this](const EditAction&) {
    renderDirty();
    if (tools_.active) tools_.active->onActionPerformed(*this);
    followDocument();
  }));
  auto afterUndoOrRedo = [this](const EditAction&) {
    renderDirty();
    if (tools_.active) tools_.active->onActionPerformed(*this);
    followDocument();
    repaint();
  };
  listeners_.push_back(transform().onUndo.addListener(afterUndoOrRedo));
  listeners_.push_back(transform().onRedo.addListener(afterUndoOrRedo));
}

// ---- Rendering of shapes ----

void CanvasEditor::renderShape(Shape& shape, bool afterWrites) {
  // A page draws nothing itself; re-rendering it would re-render every shape on it.
  if (shape.isPage()) return;
  // Only the geometry now: the shape records its drawing when a frame first shows it, so a
  // large document opens without drawing what lies outside the view. After its own writes, a
  // shape that only moved keeps its drawing.
  if (afterWrites) {
    shape.followWrites(canvas_);
  } else {
    shape.updateGeometry(canvas_);
  }
  ++stats_.renders;
  cullCurrent_ = false;
}

void CanvasEditor::rerender(Shape& shape) {
  renderShape(shape);
  noteChange(shape);
  repaint();
}

void CanvasEditor::renderDirty() {
  std::vector<ObjPtr> changed = std::exchange(toRender_, {});
  for (ObjPtr& obj : store_.takeDirtyObjects()) changed.push_back(std::move(obj));
  if (changed.empty()) return;
  ScriptRenderBudget budget;
  std::unordered_set<const Obj*> rendered;
  for (const ObjPtr& obj : changed) {
    if (!rendered.insert(obj.get()).second) continue;
    // Objects deleted by the transaction are dirty too, but no longer drawn.
    if (store_.getById(obj->id()) != obj.get()) continue;
    if (Shape* shape = asShape(obj.get())) renderShape(*shape, true);
  }
}

void CanvasEditor::documentReverted() {
  renderDirty();
  followDocument();
  repaint();
}

void CanvasEditor::followDocument() {
  checkCurrentPage();
  selection_.keepOnly([this](const Shape& shape) { return store_.has(shape); });
}

// ---- Mode ----

void CanvasEditor::setEnabled(bool enabled) {
  // A disabled editor hears no release: a running gesture is cancelled now.
  if (!enabled) input_.cancelGesture();
  enabled_ = enabled;
  surface_->setOpacity(enabled ? "1" : "0.5");
}

void CanvasEditor::setDarkMode(bool dark) {
  darkMode_ = dark;
  canvas_.colorVariables = dark ? themePalettes().dark : themePalettes().light;
  update();
}

void CanvasEditor::setGridSize(const Size& size) {
  if (!validGridSize(size)) throw std::invalid_argument("The grid size must be two positive finite numbers");
  gridSize_ = size;
  invalidatePage();
  repaint();
}

void CanvasEditor::setShowGrid(bool show) {
  showGrid_ = show;
  invalidatePage();
  repaint();
}

void CanvasEditor::setCursor(const std::string& cursor, double angle) {
  std::string text = cursor;
  static constexpr std::string_view kAngle = "{{angle}}";
  if (const std::size_t at = text.find(kAngle); at != std::string::npos) {
    text.replace(at, kAngle.size(), jsNumberToString(angle));
  }
  cursor_ = text;
  surface_->setCursor(text);
}

// ---- Pages ----

std::vector<std::shared_ptr<Page>> CanvasEditor::getPages() const {
  std::vector<std::shared_ptr<Page>> pages;
  if (Obj* root = store_.root()) {
    for (const ObjPtr& child : root->children()) {
      if (auto page = std::dynamic_pointer_cast<Page>(child)) pages.push_back(std::move(page));
    }
  }
  return pages;
}

void CanvasEditor::setCurrentPage(const std::shared_ptr<Page>& page) {
  if (!page || page == currentPage_) return;
  if (currentPage_) {
    currentPage_->finalize(canvas_);
    selection_.deselectAll();
  }
  currentPage_ = page;
  // A page never shown is centred at its own scale, not at the one of the page left.
  const double pageScale = page->pageScale();
  if (std::isfinite(pageScale)) canvas_.scale = std::clamp(pageScale, kMinScale, kMaxScale);
  if (std::optional<Point> origin = page->pageOrigin()) {
    setOrigin(origin->x, origin->y);
  } else {
    scrollToCenter();
  }
  setScale(pageScale);
  invalidatePage();
  repaint();
  onCurrentPageChange.emit(page.get());
}

void CanvasEditor::checkCurrentPage() {
  if (!currentPage_ || store_.getById(currentPage_->id()) == currentPage_.get()) return;
  const auto pages = getPages();
  if (!pages.empty()) setCurrentPage(pages.front());
}

// ---- Documents ----

Doc* CanvasEditor::getDoc() const { return dynamic_cast<Doc*>(store_.root()); }

void CanvasEditor::replaceDocument(const std::function<void()>& replace) {
  // A drag's open action belongs to the document being replaced.
  input_.cancelGesture();
  try {
    replace();
  } catch (...) {
    // Nothing of the refused document stays queued; the previous document is untouched.
    toRender_.clear();
    throw;
  }
  renderDirty();
  // The store cleared the edit history (and dropped an open action) when it was reset.
  textEdit_.abandon();
  frameName_.abandon();
  if (std::shared_ptr<Page> left = std::exchange(currentPage_, nullptr)) left->finalize(canvas_);
  selection_.deselectAll();
  layer_.forget();
  cullCurrent_ = false;
  repaint();
}

void CanvasEditor::setDoc(const std::shared_ptr<Doc>& doc) {
  std::shared_ptr<Page> current = currentPage_;
  replaceDocument([&] {
    store_.clear();
    if (doc) store_.setRoot(doc);
  });
  // The current page stays when the new document holds it; otherwise the first page shows.
  if (current && store_.has(*current)) {
    currentPage_ = current;
  } else if (const auto pages = getPages(); !pages.empty()) {
    setCurrentPage(pages.front());
  }
}

std::shared_ptr<Doc> CanvasEditor::newDoc() {
  auto doc = std::make_shared<Doc>();
  auto page = std::make_shared<Page>();
  page->assign("name", Json("Page 1"));
  doc->insertChildAt(0, page);
  page->setParent(ObjRef(std::static_pointer_cast<Obj>(doc)));
  replaceDocument([&] {
    store_.clear();
    store_.setRoot(doc);
  });
  setCurrentPage(page);
  return doc;
}

void CanvasEditor::loadFromJSON(const Json& record) {
  if (record.isNull()) return;
  replaceDocument([&] { store_.fromJSON(record); });
  if (const auto pages = getPages(); !pages.empty()) setCurrentPage(pages.front());
}

void CanvasEditor::loadFromText(std::string_view text) {
  replaceDocument([&] { loadDocumentText(store_, text); });
  if (const auto pages = getPages(); !pages.empty()) setCurrentPage(pages.front());
}

std::string CanvasEditor::saveToText() const { return store_.root() ? saveDocumentText(store_) : "null"; }

}  // namespace velmo
