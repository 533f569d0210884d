#pragma once
// The shapes selected in an editor, in the order they were added, with a change event. Kept as a
// vector (the order) plus a set (membership), so selecting 10,000 shapes stays linear.
#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "core/event_emitter.h"
#include "model/geometry/types.h"
#include "document/shapes/shape.h"

namespace velmo {

class CanvasEditor;

using ShapePtr = std::shared_ptr<Shape>;
using ShapeList = std::vector<ShapePtr>;

class SelectionModel {
 public:
  explicit SelectionModel(CanvasEditor& editor) : editor_(&editor) {}
  SelectionModel(const SelectionModel&) = delete;
  SelectionModel& operator=(const SelectionModel&) = delete;

  // Whether list and the selection differ as sets (order and repeats do not count).
  bool isChanged(const ShapeList& list) const;
  const ShapeList& getShapes() const { return shapes_; }
  std::size_t size() const { return shapes_.size(); }
  bool isSelected(const Shape* shape) const { return members_.count(shape) > 0; }

  // Appends each shape of list not yet selected, in list order (after emptying the selection
  // when replace); emits.
  void select(const ShapeList& list, bool replace = true);
  // The visible, enabled shapes of the current page that overlap the rectangle (document
  // coordinates, corners in any order), in visiting order; emits.
  void selectArea(double x1, double y1, double x2, double y2, bool replace = true);
  // Every visible, enabled shape of the current page in visiting order; emits.
  void selectAll();
  // Removes the given shapes; emits even when none was selected.
  void deselect(const ShapeList& list);
  // Empties a non-empty selection and emits; an empty selection emits nothing.
  void deselectAll();
  // Keeps only the shapes for which holds is true; emits when any was dropped.
  void keepOnly(const std::function<bool(const Shape&)>& holds);

  // The union of the selected shapes' outlines in page coordinates; [[0, 0], [0, 0]] when empty.
  Rect getBoundingRect() const;
  // The corners of getBoundingRect as a closed polygon: top-left, top-right, bottom-right,
  // bottom-left, top-left.
  Path getEnclosure() const;

  // Listeners get a copy of the list, so a listener that changes the selection cannot disturb
  // what another listener is reading.
  EventEmitter<ShapeList> onChange;

 private:
  void clear();
  void add(const ShapePtr& shape);
  void changed();
  // Visits the current page: a shape, then its children from last to first (groups stop).
  void visitPage(const std::function<void(Shape&)>& fn) const;

  CanvasEditor* editor_;
  ShapeList shapes_;
  std::unordered_set<const Shape*> members_;
};

}  // namespace velmo
