/*
 * Keeps the selection in two containers that change together: shapes_ owns the shapes and holds
 * their order, members_ answers membership by raw pointer. The public methods edit both, mostly
 * through clear and add, and then call changed, which emits the new list. Area and whole-page
 * selection feed add from a walk over the current page, and the bounds are computed from the
 * shapes' outlines on request.
 */
#include "editor/selection_model.h"

#include <algorithm>
#include <optional>

#include "editor/canvas_editor.h"
#include "model/geometry/geometry.h"
#include "document/shapes/page.h"

namespace velmo {

// A null or unselected entry settles it at once. Otherwise list is a subset of the selection, and
// the count of distinct shapes decides: with A and B selected, the list A, A gives 1 against 2, so
// it differs.
bool SelectionModel::isChanged(const ShapeList& list) const {
  std::unordered_set<const Shape*> given;
  for (const ShapePtr& shape : list) {
    if (!isSelected(shape.get())) return true;
    given.insert(shape.get());
  }
  return given.size() != members_.size();
}

void SelectionModel::clear() {
  shapes_.clear();
  members_.clear();
}

// The set insert filters repeats, so shapes_ never gets a shape twice; null is dropped. The raw
// pointers in members_ stay valid because shapes_ holds the owning ones.
void SelectionModel::add(const ShapePtr& shape) {
  if (shape && members_.insert(shape.get()).second) shapes_.push_back(shape);
}

void SelectionModel::changed() {
  const ShapeList copy = shapes_;
  onChange.emit(copy);
}

void SelectionModel::select(const ShapeList& list, bool replace) {
  if (replace) clear();
  for (const ShapePtr& shape : list) add(shape);
  changed();
}

void SelectionModel::visitPage(const std::function<void(Shape&)>& fn) const {
  Page* page = editor_->getCurrentPage();
  if (!page) return;
  page->visit([&](Shape& shape, Shape*) { fn(shape); });
}

void SelectionModel::selectArea(double x1, double y1, double x2, double y2, bool replace) {
  if (replace) clear();
  const Rect area{{std::min(x1, x2), std::min(y1, y2)}, {std::max(x1, x2), std::max(y1, y2)}};
  const Canvas& canvas = editor_->canvas();
  visitPage([&](Shape& shape) {
    if (shape.isPage() || !shape.visible() || !shape.enable()) return;
    if (shape.overlapRect(canvas, area)) add(std::static_pointer_cast<Shape>(shape.shared_from_this()));
  });
  changed();
}

void SelectionModel::selectAll() {
  clear();
  visitPage([&](Shape& shape) {
    if (shape.isPage() || !shape.visible() || !shape.enable()) return;
    add(std::static_pointer_cast<Shape>(shape.shared_from_this()));
  });
  changed();
}

void SelectionModel::deselect(const ShapeList& list) {
  std::unordered_set<const Shape*> gone;
  // Collecting what really left members_ first lets shapes_ be compacted in one pass, however many
  // shapes are given.
  for (const ShapePtr& shape : list) {
    if (shape && members_.erase(shape.get())) gone.insert(shape.get());
  }
  if (!gone.empty()) {
    shapes_.erase(std::remove_if(shapes_.begin(), shapes_.end(),
                                 [&](const ShapePtr& shape) { return gone.count(shape.get()) > 0; }),
                  shapes_.end());
  }
  changed();
}

void SelectionModel::deselectAll() {
  if (shapes_.empty()) return;
  clear();
  changed();
}

void SelectionModel::keepOnly(const std::function<bool(const Shape&)>& holds) {
  const std::size_t before = shapes_.size();
  shapes_.erase(std::remove_if(shapes_.begin(), shapes_.end(),
                               [&](const ShapePtr& shape) {
                                 if (holds(*shape)) return false;
                                 // Erased while the shape is being tested, since remove_if leaves
                                 // unspecified elements behind the kept ones.
                                 members_.erase(shape.get());
                                 return true;
                               }),
                shapes_.end());
  if (shapes_.size() != before) changed();
}

Rect SelectionModel::getBoundingRect() const {
  std::optional<Rect> bounds;
  for (const ShapePtr& shape : shapes_) {
    const Path outline = shape->getGlobalOutline();
    // A shape without an outline has no position to contribute, so it must not stretch the union.
    if (outline.empty()) continue;
    const Rect rect = geometry::boundingRect(outline);
    bounds = bounds ? geometry::unionRect(*bounds, rect) : rect;
  }
  return bounds ? *bounds : Rect{{0, 0}, {0, 0}};
}

Path SelectionModel::getEnclosure() const {
  const Rect r = getBoundingRect();
  return {r.p1, {r.p2.x, r.p1.y}, r.p2, {r.p1.x, r.p2.y}, r.p1};
}

}  // namespace velmo
