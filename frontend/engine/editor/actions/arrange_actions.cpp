// Paint order, alignment and distribution of shapes as named actions.
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "document/edit/macros.h"
#include "document/shapes/box.h"
#include "document/shapes/path_shape.h"
#include "editor/actions/action_support.h"
#include "editor/canvas_editor.h"
#include "engine_constants.h"

namespace velmo {
namespace {

// kMin is the left or top edge and kMax the right or bottom one, depending on the axis. The enum
// is unscoped so that its values convert to the int parameter of align.
enum Edge { kMin = 0, kMax = 1, kCenter = 2 };

// A shape's own extent on one axis, as alignment moves it: a box's edges, a path's extreme
// points; nullopt for other shapes, which alignment leaves alone.
std::optional<std::pair<double, double>> extentOf(const Shape& shape, bool vertical) {
  // A path is measured from its points rather than from left and width, so its extent follows the
  // line itself. Points with x of 30, 10 and 25 give 10 to 30. A path without points has no
  // extent, which keeps the infinities below from reaching a move.
  if (const auto* path = dynamic_cast<const PathShape*>(&shape)) {
    const Path points = path->path();
    if (points.empty()) return std::nullopt;
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (const Point& p : points) {
      lo = std::min(lo, vertical ? p.y : p.x);
      hi = std::max(hi, vertical ? p.y : p.x);
    }
    return std::pair{lo, hi};
  }
  if (dynamic_cast<const Box*>(&shape)) {
    return vertical ? std::pair{shape.top(), shape.top() + shape.height()}
                    : std::pair{shape.left(), shape.left() + shape.width()};
  }
  return std::nullopt;
}

// Start and end of the bounding rectangle on one axis. Unlike extentOf it gives a result for every
// shape, so shapes that alignment cannot move still count towards the common range.
std::pair<double, double> boundsOf(const Shape& shape, bool vertical) {
  const Rect b = shape.getBoundingRect();
  return vertical ? std::pair{b.p1.y, b.p2.y} : std::pair{b.p1.x, b.p2.x};
}

}  // namespace

// Shared body of the four paint order actions. A disabled editor or an empty target list returns
// before run, so no action is started. The steps run in target order, each on the order left by
// the one before, and their bool results are ignored. Constraints are resolved once, after the
// last step and in the same transaction.
ShapeList EditorActions::arrange(std::string_view kind, const std::optional<ShapeList>& shapes,
                                 bool (*step)(Transaction&, Shape&)) {
  if (!editor_->getEnabled()) return {};
  Page& page = checkPage();
  ShapeList targets = targetsOf(shapes);
  if (targets.empty()) return targets;
  run(kind, [&](Transaction& tx) {
    for (const ShapePtr& shape : targets) step(tx, *shape);
    resolveConstraints(tx, page);
  });
  return targets;
}

ShapeList EditorActions::bringToFront(const std::optional<ShapeList>& shapes) {
  return arrange(ActionKind::BRING_TO_FRONT, shapes, &macro::bringToFront);
}
ShapeList EditorActions::sendToBack(const std::optional<ShapeList>& shapes) {
  return arrange(ActionKind::SEND_TO_BACK, shapes, &macro::sendToBack);
}
ShapeList EditorActions::bringForward(const std::optional<ShapeList>& shapes) {
  return arrange(ActionKind::BRING_FORWARD, shapes, &macro::bringForward);
}
ShapeList EditorActions::sendBackward(const std::optional<ShapeList>& shapes) {
  return arrange(ActionKind::SEND_BACKWARD, shapes, &macro::sendBackward);
}

// Moves each target so that its chosen edge or centre meets a common reference line. The line
// comes from the bounding rectangles of all targets together, while the distance to move comes
// from each shape's own extent.
ShapeList EditorActions::align(std::string_view kind, const std::optional<ShapeList>& shapes, bool vertical,
                               int edge) {
  if (!editor_->getEnabled()) return {};
  Page& page = checkPage();
  ShapeList targets = targetsOf(shapes);
  if (targets.empty()) return targets;
  // The range starts inverted, so the first shape sets both ends. It is completed before the
  // transaction, as moves made while it was still being measured would shift the reference.
  double lo = std::numeric_limits<double>::infinity();
  double hi = -lo;
  for (const ShapePtr& shape : targets) {
    const auto [first, last] = boundsOf(*shape, vertical);
    lo = std::min(lo, first);
    hi = std::max(hi, last);
  }
  // Only the centre is rounded. Bounds from 10 to 81 have their middle at 45.5, which becomes 46;
  // the edges are used exactly as they are.
  const double reference = edge == kMin ? lo : edge == kMax ? hi : actions::roundHalfUp((lo + hi) / 2);
  run(kind, [&](Transaction& tx) {
    for (const ShapePtr& shape : targets) {
      const auto extent = extentOf(*shape, vertical);
      if (!extent) continue;
      const double at = edge == kMin   ? extent->first
                        : edge == kMax ? extent->second
                                       : actions::roundHalfUp((extent->first + extent->second) / 2);
      // With the reference at 46 and a box from 10 to 30, at is 20 and the box moves by 26. The
      // distance goes to dx or dy by axis and the other stays 0.
      const double delta = reference - at;
      macro::moveShapes(tx, page, {shape.get()}, vertical ? 0 : delta, vertical ? delta : 0);
    }
    resolveConstraints(tx, page);
  });
  return targets;
}

// The horizontal alignments pass false for vertical and so compare x values; the vertical ones
// further down pass true and compare y values.
ShapeList EditorActions::alignLeft(const std::optional<ShapeList>& s) {
  return align(ActionKind::ALIGN_LEFT, s, false, kMin);
}
ShapeList EditorActions::alignRight(const std::optional<ShapeList>& s) {
  return align(ActionKind::ALIGN_RIGHT, s, false, kMax);
}
ShapeList EditorActions::alignCenter(const std::optional<ShapeList>& s) {
  return align(ActionKind::ALIGN_CENTER, s, false, kCenter);
}
ShapeList EditorActions::alignTop(const std::optional<ShapeList>& s) {
  return align(ActionKind::ALIGN_TOP, s, true, kMin);
}
ShapeList EditorActions::alignBottom(const std::optional<ShapeList>& s) {
  return align(ActionKind::ALIGN_BOTTOM, s, true, kMax);
}
ShapeList EditorActions::alignMiddle(const std::optional<ShapeList>& s) {
  return align(ActionKind::ALIGN_MIDDLE, s, true, kCenter);
}

// Spreads the targets so that the gaps between neighbours are equal, keeping the outer range of
// their bounding rectangles as the space to fill.
ShapeList EditorActions::distribute(std::string_view kind, const std::optional<ShapeList>& shapes,
                                    bool vertical) {
  if (!editor_->getEnabled()) return {};
  Page& page = checkPage();
  ShapeList targets = targetsOf(shapes);
  if (targets.empty()) return targets;
  // Sorting is done on a copy, so the caller gets the targets back in their own order. Shapes
  // starting at the same coordinate keep their relative order because the sort is stable.
  ShapeList ordered = targets;
  std::stable_sort(ordered.begin(), ordered.end(), [vertical](const ShapePtr& a, const ShapePtr& b) {
    return boundsOf(*a, vertical).first < boundsOf(*b, vertical).first;
  });
  // Spans 0 to 10, 30 to 50 and 90 to 100 give a range of 100 and widths of 40, so each of the two
  // gaps is 30 and the shapes start at 0, 40 and 90. When the widths add up to more than the
  // range, the gap is negative and the shapes overlap evenly.
  double lo = std::numeric_limits<double>::infinity();
  double hi = -lo;
  double widths = 0;
  std::vector<double> sizes;
  for (const ShapePtr& shape : ordered) {
    const auto [first, last] = boundsOf(*shape, vertical);
    lo = std::min(lo, first);
    hi = std::max(hi, last);
    widths += last - first;
    sizes.push_back(last - first);
  }
  // One target has no gap to share and stays where it is.
  const double gap = ordered.size() > 1 ? (hi - lo - widths) / static_cast<double>(ordered.size() - 1) : 0;
  run(kind, [&](Transaction& tx) {
    double at = lo;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
      Shape& shape = *ordered[i];
      if (const auto extent = extentOf(shape, vertical); extent && ordered.size() > 1) {
        const double delta = at - extent->first;
        macro::moveShapes(tx, page, {&shape}, vertical ? 0 : delta, vertical ? delta : 0);
      }
      // Advances for a shape without an extent as well: it is not moved, but its slot is still
      // counted, so the later shapes keep their places.
      at += sizes[i] + gap;
    }
    resolveConstraints(tx, page);
  });
  return targets;
}

// The action kind and the axis flag must agree: false spreads along x, true along y.
ShapeList EditorActions::alignHorizontalSpaceAround(const std::optional<ShapeList>& s) {
  return distribute(ActionKind::DISTRIBUTE_HORIZONTALLY, s, false);
}
ShapeList EditorActions::alignVerticalSpaceAround(const std::optional<ShapeList>& s) {
  return distribute(ActionKind::DISTRIBUTE_VERTICALLY, s, true);
}

}  // namespace velmo
