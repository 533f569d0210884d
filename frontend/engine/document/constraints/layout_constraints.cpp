// Constraints that place shapes in their parent: stacking a box's children, aligning a shape to
// its parent's box, anchoring a label on its parent's outline, and a connector's route.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/constraints/constraint_args.h"
#include "document/constraints/constraint_functions.h"
#include "document/edit/macros.h"
#include "document/shapes/box.h"
#include "document/shapes/box_kinds.h"
#include "document/shapes/connector.h"
#include "document/shapes/page.h"
#include "document/shapes/path_shape.h"
#include "model/geometry/geometry.h"

namespace velmo::constraints {

namespace {

using constraint_args::roundHalfUp;
namespace edits = macro;

// One direction of a box: along x (left, right, width) or along y (top, bottom, height).
struct Axis {
  // True for y and false for x; the methods pick edges and sizes by it, so one stacking routine
  // serves both columns and rows.
  bool vertical;
  double start(const Shape& s) const { return vertical ? s.top() : s.left(); }
  double end(const Shape& s) const { return vertical ? s.bottom() : s.right(); }
  double size(const Shape& s) const { return vertical ? s.height() : s.width(); }
  double innerStart(const Box& p) const { return vertical ? p.innerTop() : p.innerLeft(); }
  double innerEnd(const Box& p) const { return vertical ? p.innerBottom() : p.innerRight(); }
  double innerSize(const Box& p) const { return vertical ? p.innerHeight() : p.innerWidth(); }
  // The other direction: alignChildren stacks along one axis and passes this one to alignAcross.
  Axis across() const { return Axis{!vertical}; }

  // Shifts the whole shape by d along this axis alone. A zero or non-finite distance returns false
  // without touching the transaction, which matters because a true result makes
  // resolveAllConstraints run another pass.
  bool move(Transaction& tx, Page& page, Shape& s, double d) const {
    if (d == 0 || !std::isfinite(d)) return false;
    return edits::moveShapes(tx, page, {&s}, vertical ? 0 : d, vertical ? d : 0);
  }
  bool moveStartTo(Transaction& tx, Page& page, Shape& s, double value) const {
    return move(tx, page, s, value - start(s));
  }
  // Shifts the shape until its end edge is at value, size unchanged: an end at 60 and a value of
  // 100 give a move of 40.
  bool moveEndTo(Transaction& tx, Page& page, Shape& s, double value) const {
    return move(tx, page, s, value - end(s));
  }
  // Sets the size along this axis and hands back the current size of the other one, so that one is
  // kept.
  bool resize(Transaction& tx, Shape& s, double value) const {
    return edits::resizeShape(tx, s, vertical ? s.width() : value, vertical ? value : s.height());
  }
  // Moves the start edge alone (the far edge stays when the size is set after).
  bool setStart(Transaction& tx, Shape& s, double value) const {
    return vertical ? edits::setTop(tx, s, value) : edits::setLeft(tx, s, value);
  }
};

// Aligns c inside p across the axis by one of the align names of that direction ("left",
// "left-outside", "left-border", "center", "right", ... or "top", ..., "middle", ...; "fill").
bool alignAcross(Transaction& tx, Page& page, const Box& p, Shape& c, const std::string& align, Axis axis) {
  // The same three positions have different names in each direction, so "left" given for a
  // horizontal stack matches nothing here; d then stays 0 and the child is not moved across.
  const std::string first = axis.vertical ? "top" : "left";
  const std::string last = axis.vertical ? "bottom" : "right";
  const std::string middle = axis.vertical ? "middle" : "center";
  const double outerStart = axis.vertical ? p.top() : p.left();
  const double outerEnd = axis.vertical ? p.bottom() : p.right();
  double d = 0;
  bool fill = false;
  if (align == first) {
    d = axis.innerStart(p) - axis.start(c);
  } else if (align == first + "-outside") {
    d = outerStart - axis.end(c);
  } else if (align == first + "-border") {
    // Centres the child on the parent's outer edge: with the edge at 10 and a child of size 20,
    // its start goes to 0 and half of it lies on each side.
    d = roundHalfUp(outerStart - axis.size(c) / 2) - axis.start(c);
  } else if (align == middle) {
    // Centres within the inner area. With an inner start of 10, an inner size of 100 and a child
    // of 20, the start goes to 10 + 40 = 50.
    d = axis.innerStart(p) + roundHalfUp((axis.innerSize(p) - axis.size(c)) / 2) - axis.start(c);
  } else if (align == last) {
    d = axis.innerEnd(p) - axis.end(c);
  } else if (align == last + "-outside") {
    d = outerEnd - axis.start(c);
  } else if (align == last + "-border") {
    d = roundHalfUp(outerEnd - axis.size(c) / 2) - axis.start(c);
  } else if (align == "fill") {
    d = axis.innerStart(p) - axis.start(c);
    fill = true;
  }
  // The move comes first so that a filled child starts at the inner edge before it takes the inner
  // size. The resize stands to the left of || because it would be skipped once changed is true.
  bool changed = axis.move(tx, page, c, d);
  if (fill) changed = axis.resize(tx, c, axis.innerSize(p)) || changed;
  return changed;
}

bool isGroup(const Shape& shape) { return dynamic_cast<const Group*>(&shape) != nullptr; }

}  // namespace

// The parent that alignment, anchoring and style inheritance refer to. A shape placed directly on
// the page or in a group has none, so those constraints leave it as it is.
Shape* layoutParent(const Shape& shape) {
  Shape* parent = shape.parentShape();
  if (!parent || parent->isPage() || isGroup(*parent)) return nullptr;
  return parent;
}

// Stacks the visible child boxes that match the query along one axis and aligns each of them
// across the other. The orientation picks the axis and the starting side; a shape that is not a
// box or an unknown orientation returns false before anything is changed.
bool alignChildren(Transaction& tx, Page& page, Shape& shape, Canvas&, const Json& record) {
  auto* p = dynamic_cast<Box*>(&shape);
  if (!p) return false;
  const std::string orient = constraint_args::text(record, "orient", "top");
  const std::string align = constraint_args::text(record, "align", "left");
  const ShapeQuery query = parseQueryString(constraint_args::text(record, "query"));
  const double gap = constraint_args::number(record, "gap", 0);
  const bool fillLast = constraint_args::flag(record, "fillLast", false);

  Axis axis{true};
  if (orient == "left" || orient == "right" || orient == "center" || orient == "horz-fill") {
    axis = Axis{false};
  } else if (orient != "top" && orient != "bottom" && orient != "middle" && orient != "vert-fill") {
    return false;
  }
  const Axis across = axis.across();

  // Only boxes take part, so connectors and other paths among the children neither move nor use up
  // room in the stack.
  std::vector<Shape*> children;
  for (const ObjPtr& child : p->children()) {
    auto* box = dynamic_cast<Box*>(child.get());
    if (box && box->visible() && box->match(query)) children.push_back(box);
  }
  if (children.empty()) return false;
  // The present position decides the order, not the place in the child list, so dragging a child
  // past its neighbour reorders the stack. The stable sort keeps list order for children with
  // equal starts, so ties do not swap between passes.
  std::stable_sort(children.begin(), children.end(),
                   [&](const Shape* a, const Shape* b) { return axis.start(*a) < axis.start(*b); });
  const double count = static_cast<double>(children.size());

  bool changed = false;
  // Places the children one after another from position on, as "top" (or "left") does.
  auto stackForward = [&](double position) {
    for (std::size_t i = 0; i < children.size(); ++i) {
      Shape& c = *children[i];
      changed = axis.moveStartTo(tx, page, c, position) || changed;
      // The next position is read from the child after its move. With an inner start of 0, sizes
      // 20 and 30 and a gap of 10, the children take 0 to 20 and 30 to 60; with fillLast and an
      // inner end of 100 the second grows to 70.
      position = axis.end(c) + gap;
      changed = alignAcross(tx, page, *p, c, align, across) || changed;
      if (fillLast && i + 1 == children.size()) {
        changed = axis.resize(tx, c, std::max(axis.innerEnd(*p) - axis.start(c), 0.0)) || changed;
      }
    }
  };

  if (orient == "top" || orient == "left") {
    stackForward(axis.innerStart(*p));
  } else if (orient == "middle" || orient == "center") {
    // Sizes 20 and 30 with a gap of 10 make 60, so an inner size of 100 starts the stack at 20. A
    // total above the inner size makes the offset negative, and the stack sticks out on both
    // sides.
    double total = 0;
    for (const Shape* c : children) total += axis.size(*c);
    if (children.size() > 1) total += gap * (count - 1);
    stackForward(axis.innerStart(*p) + roundHalfUp((axis.innerSize(*p) - total) / 2));
  } else if (orient == "bottom" || orient == "right") {
    double position = axis.innerEnd(*p);
    // Runs from the last child back to the first, so the sorted order is kept while the stack
    // rests on the end edge. With an inner end of 100, sizes 20 and 30 and a gap of 10, the second
    // takes 70 to 100 and the first 40 to 60.
    for (std::size_t i = children.size(); i-- > 0;) {
      Shape& c = *children[i];
      changed = axis.moveEndTo(tx, page, c, position) || changed;
      position = axis.start(c) - gap;
      changed = alignAcross(tx, page, *p, c, align, across) || changed;
      if (fillLast && i == 0) {
        // Here the child nearest the start is the one that fills. Its extent is taken before the
        // start edge moves: an end at 60 and an inner start of 0 give 60, which keeps the far edge
        // in place.
        const double extent = axis.end(c) - axis.innerStart(*p);
        changed = axis.setStart(tx, c, axis.innerStart(*p)) || changed;
        changed = axis.resize(tx, c, std::max(extent, 0.0)) || changed;
      }
    }
  } else {  // "vert-fill", "horz-fill"
    // Shares what the gaps leave equally: an inner size of 100, two children and a gap of 10 give
    // 45 each, at 0 and 55. The early return for no children keeps count from being 0.
    const double size = (axis.innerSize(*p) - gap * (count - 1)) / count;
    double position = axis.innerStart(*p);
    for (Shape* c : children) {
      changed = axis.moveStartTo(tx, page, *c, position) || changed;
      changed = axis.resize(tx, *c, size) || changed;
      position = axis.end(*c) + gap;
      changed = alignAcross(tx, page, *p, *c, align, across) || changed;
    }
  }
  return changed;
}

namespace {

// "inside", "border" and "outside" pick the nearer edge: "<near>" / "<near>-border" / ...
std::string nearerEdge(const std::string& value, bool nearStart, const char* start, const char* end) {
  std::string edge = nearStart ? start : end;
  if (value == "inside") return edge;
  return edge + "-" + value;
}

bool picksEdge(const std::string& value) {
  return value == "inside" || value == "border" || value == "outside";
}

}  // namespace

// Works out one offset per axis from the parent's edges, applies both in a single move, and then
// resizes if either axis fills. Without a layout parent, or when the shape does not match the
// query, nothing happens.
bool alignToParent(Transaction& tx, Page& page, Shape& shape, Canvas&, const Json& record) {
  Shape* p = layoutParent(shape);
  if (!p || !shape.match(parseQueryString(constraint_args::text(record, "query")))) return false;
  std::string horz = constraint_args::text(record, "horz", "left");
  std::string vert = constraint_args::text(record, "vert", "top");
  const auto* parentBox = dynamic_cast<const Box*>(p);
  const bool inner = constraint_args::flag(record, "innerArea", false) && parentBox;
  const double L = inner ? parentBox->innerLeft() : p->left();
  const double R = inner ? parentBox->innerRight() : p->right();
  const double T = inner ? parentBox->innerTop() : p->top();
  const double B = inner ? parentBox->innerBottom() : p->bottom();
  const Point m = shape.getCenter();

  if (picksEdge(horz) && picksEdge(vert)) {
    // Both axes pick an edge: only the nearer of the two edges holds.
    const double dh = std::min(std::fabs(L - m.x), std::fabs(R - m.x));
    const double dv = std::min(std::fabs(T - m.y), std::fabs(B - m.y));
    // With the centre 10 from the nearest side and 30 from the nearest top or bottom edge, the
    // side holds and the vertical rule is dropped. On a tie the vertical rule wins.
    if (dh < dv) {
      vert = "none";
    } else {
      horz = "none";
    }
  }
  // The comparison is strict, so a centre exactly halfway goes to the right edge, and likewise to
  // the bottom one below.
  if (picksEdge(horz)) horz = nearerEdge(horz, std::fabs(L - m.x) < std::fabs(R - m.x), "left", "right");
  if (picksEdge(vert)) vert = nearerEdge(vert, std::fabs(T - m.y) < std::fabs(B - m.y), "top", "bottom");

  // A fill is an alignment to the start edge followed by a resize, so it is remembered here and
  // the name is replaced for the offset step.
  const bool fillWidth = horz == "fill";
  const bool fillHeight = vert == "fill";
  if (fillWidth) horz = "left";
  if (fillHeight) vert = "top";

  double dx = 0, dy = 0;
  if (horz == "left")
    dx = L - shape.left();
  else if (horz == "left-outside")
    dx = L - shape.right();
  else if (horz == "left-border")
    dx = L - m.x;
  else if (horz == "right")
    dx = R - shape.right();
  else if (horz == "right-outside")
    dx = R - shape.left();
  else if (horz == "right-border")
    dx = R - m.x;
  else if (horz == "center")
    dx = p->getCenter().x - m.x;
  // The "-outside" forms set opposite edges against each other: with B at 100 and the shape's top
  // at 20, "bottom-outside" gives 80 and the shape hangs just below the parent.
  if (vert == "top")
    dy = T - shape.top();
  else if (vert == "top-outside")
    dy = T - shape.bottom();
  else if (vert == "top-border")
    dy = T - m.y;
  else if (vert == "bottom")
    dy = B - shape.bottom();
  else if (vert == "bottom-outside")
    dy = B - shape.top();
  else if (vert == "bottom-border")
    dy = B - m.y;
  else if (vert == "middle")
    dy = p->getCenter().y - m.y;
  // Offsets count from the aligned place: "left" with L at 0 and an offset of 5 puts the left edge
  // at 5.
  dx += constraint_args::number(record, "horzOffset", 0);
  dy += constraint_args::number(record, "vertOffset", 0);

  bool changed = false;
  // One non-finite offset cancels the move on both axes.
  if ((dx != 0 || dy != 0) && std::isfinite(dx) && std::isfinite(dy)) {
    changed = edits::moveShapes(tx, page, {&shape}, dx, dy);
  }
  if (fillWidth || fillHeight) {
    changed = edits::resizeShape(tx, shape, fillWidth ? R - L : shape.width(),
                                 fillHeight ? B - T : shape.height()) ||
              changed;
  }
  return changed;
}

// Places the centre of a label at a distance and angle from a point on its parent's outline. The
// settings are fields of the box itself, so the record's arguments are not read.
bool anchorOnParent(Transaction& tx, Page& page, Shape& shape, Canvas&, const Json&) {
  auto* box = dynamic_cast<Box*>(&shape);
  Shape* p = layoutParent(shape);
  if (!box || !p) return false;
  const double position = box->numberField(Box::boxFields().anchorPosition);
  // Written as a negation so that NaN is refused as well. The exception ends this record only:
  // resolveShapeConstraints logs it and goes on to the next.
  if (!(position >= 0 && position <= 1)) {
    throw std::out_of_range("The anchor position should be a value between 0 and 1");
  }
  // A path's own points, so a label follows a route changed earlier in the same transaction.
  const auto* line = dynamic_cast<const PathShape*>(p);
  const Path outline = line ? line->path() : p->getOutline();
  if (outline.empty()) throw std::runtime_error("The parent has no outline to anchor on");
  const Point a = geometry::getPointOnPath(outline, position);
  const double length = box->numberField(Box::boxFields().anchorLength);
  const double angle = box->numberField(Box::boxFields().anchorAngle);
  // The target lies length above the outline point and is then turned about it. With the point at
  // (100, 50), length 20 and angle 0 it is (100, 30), so a box of 40 by 10 gets left 80 and top
  // 25. A non-finite length or angle counts as 0.
  const Point target = geometry::rotate({a.x, a.y - (std::isfinite(length) ? length : 0)},
                                        std::isfinite(angle) ? angle : 0, a);
  const double dx = target.x - box->width() / 2 - box->left();
  const double dy = target.y - box->height() / 2 - box->top();
  if ((dx == 0 && dy == 0) || !std::isfinite(dx) || !std::isfinite(dy)) return false;
  return edits::moveShapes(tx, page, {box}, dx, dy);
}

bool adjustRoute(Transaction& tx, Page&, Shape& shape, Canvas&, const Json&) {
  auto* connector = dynamic_cast<Connector*>(&shape);
  return connector && edits::adjustConnectorRoute(tx, *connector);
}

}  // namespace velmo::constraints
