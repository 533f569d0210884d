#pragma once
// A line whose ends are attached to other shapes. An anchor is where on the attached shape the
// end sits: fractions of its box for a box, and (first part only) a fraction of the length for an
// open path. Anchors are clamped to [0, 1] wherever they are used.
#include <optional>

#include "document/shapes/line.h"

namespace velmo {

struct ConnectorFieldIds {
  FieldId head, tail, headAnchor, tailAnchor, headMargin, tailMargin;
};

class Connector : public Line {
 public:
  Connector();
  static const FieldTable& classFields();
  static const ConnectorFieldIds& connectorFields();

  // The attached shapes; null when unset, unresolved, or no longer in this document.
  Shape* head() const;
  Shape* tail() const;
  // The anchors, each part clamped to [0, 1] (a part that is not a number reads as 0.5).
  Point headAnchor() const;
  Point tailAnchor() const;
  double headMargin() const { return numberField(connectorFields().headMargin); }
  double tailMargin() const { return numberField(connectorFields().tailMargin); }

  Json toJSON(const ToJsonOptions& options = {}) const override;

  Rect getBoundingRect() const override { return Shape::getBoundingRect(); }
  // The box; with includeAnchors, joined with the rectangle spanned by the two anchor points.
  Rect getBoundingRect(bool includeAnchors) const;
  Point getHeadAnchorPoint() const;
  Point getTailAnchorPoint() const;
  // The attached shape's outline, or nullopt without one.
  std::optional<Path> getHeadOutline() const;
  std::optional<Path> getTailOutline() const;

 private:
  // The anchor point on target, or fallback (the end's own point) without a target.
  Point anchorPoint(const Shape* target, const Point& anchor, const Point& fallback) const;
};

}  // namespace velmo
