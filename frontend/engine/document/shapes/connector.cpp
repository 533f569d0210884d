/*
 * Works out where the two ends of a line sit on the shapes they are attached to. Those shapes are
 * looked up again from the stored references on each call, so no pointer to them is kept here. A
 * stored anchor is first turned into clamped fractions and then into a point on the target; the
 * line's own end point stands in when there is no target. The wider bounding box is built from
 * these two anchor points.
 */
#include "document/shapes/connector.h"

#include <algorithm>
#include <cmath>

#include "document/shapes/path_shape.h"
#include "document/shapes/shape_refs.h"
#include "model/geometry/geometry.h"

namespace velmo {

const FieldTable& Connector::classFields() {
  // Built on the first call and kept from then on. Passing Line's table as the parent also makes
  // sure that one exists first.
  static const FieldTable table(
      "Connector", &Line::classFields(),
      {
          velmo::field("head", FieldKind::Ref),
          velmo::field("tail", FieldKind::Ref),
          velmo::field("headAnchor", FieldKind::Point, Json::array({0.5, 0.5})).cut(3),
          velmo::field("tailAnchor", FieldKind::Point, Json::array({0.5, 0.5})).cut(3),
          velmo::field("headMargin", FieldKind::Number, 0),
          velmo::field("tailMargin", FieldKind::Number, 0),
      });
  return table;
}

const ConnectorFieldIds& Connector::connectorFields() {
  static const ConnectorFieldIds ids = [] {
    const FieldTable& t = classFields();
    // The braces fill ConnectorFieldIds by position, so this order must match the order of its
    // members.
    return ConnectorFieldIds{t.id("head"),       t.id("tail"),       t.id("headAnchor"),
                             t.id("tailAnchor"), t.id("headMargin"), t.id("tailMargin")};
  }();
  return ids;
}

Connector::Connector() : Line(classFields()) { setType("Connector"); }

Json Connector::toJSON(const ToJsonOptions& options) const {
  Json record = Line::toJSON(options);
  dropDanglingRef(record, *this, connectorFields().head, "head", options);
  dropDanglingRef(record, *this, connectorFields().tail, "tail", options);
  return record;
}

Shape* Connector::head() const { return liveTarget(*this, refField(connectorFields().head)); }

Shape* Connector::tail() const { return liveTarget(*this, refField(connectorFields().tail)); }

namespace {

double fraction(const Json& part) {
  // NaN has to be caught here because std::clamp would hand it back unchanged. Infinities are
  // numbers to clamp and end up as 0 or 1.
  if (!part.isNumber() || std::isnan(part.asNumber())) return 0.5;
  return std::clamp(part.asNumber(), 0.0, 1.0);
}

Point anchorOf(const Json& value) { return {fraction(value.at(0)), fraction(value.at(1))}; }

}  // namespace

Point Connector::headAnchor() const { return anchorOf(field(connectorFields().headAnchor)); }

Point Connector::tailAnchor() const { return anchorOf(field(connectorFields().tailAnchor)); }

Point Connector::anchorPoint(const Shape* target, const Point& anchor, const Point& fallback) const {
  if (!target) return fallback;
  // An open path is measured along its length, so only anchor.x counts and anchor.y is ignored. A
  // closed path is handled as a box below.
  if (const auto* line = dynamic_cast<const PathShape*>(target); line && !line->isClosed()) {
    Path points = line->path();
    if (points.empty()) return fallback;
    for (Point& p : points) p = line->localCoordTransform(nullptr, p, true);
    return geometry::getPointOnPath(points, anchor.x);
  }
  const Rect box = target->getBoundingRect();
  const double w = box.p2.x - box.p1.x, h = box.p2.y - box.p1.y;
  // For a box from x 100 to x 300, an anchor.x of 0.25 gives 100 + 200 * 0.25 = 150.
  return {box.p1.x + w * anchor.x, box.p1.y + h * anchor.y};
}

Point Connector::getHeadAnchorPoint() const {
  const Path points = path();
  // The path runs from tail to head: the head falls back to the last point, the tail to the first.
  return anchorPoint(head(), headAnchor(), points.empty() ? Point{left(), top()} : points.back());
}

Point Connector::getTailAnchorPoint() const {
  const Path points = path();
  return anchorPoint(tail(), tailAnchor(), points.empty() ? Point{left(), top()} : points.front());
}

Rect Connector::getBoundingRect(bool includeAnchors) const {
  const Rect box = Shape::getBoundingRect();
  if (!includeAnchors) return box;
  const Point a = getHeadAnchorPoint(), b = getTailAnchorPoint();
  // Either anchor may lie left of or above the other, so min and max sort the corners before the
  // union.
  const Rect anchors{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  return geometry::unionRect(box, anchors);
}

std::optional<Path> Connector::getHeadOutline() const {
  const Shape* target = head();
  return target ? std::optional<Path>(target->getOutline()) : std::nullopt;
}

std::optional<Path> Connector::getTailOutline() const {
  const Shape* target = tail();
  return target ? std::optional<Path>(target->getOutline()) : std::nullopt;
}

}  // namespace velmo
