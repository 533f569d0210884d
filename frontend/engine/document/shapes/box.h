#pragma once
// The rectangular shape: an outer box, an inner box shrunk by padding, rounded corners, a choice
// of the four border sides, rich text laid out in the inner box, and the fields that anchor a box
// on its parent's outline (a label on a connector).
#include <array>
#include <utility>

#include "graphics/painter/radii.h"
#include "document/shapes/shape.h"
#include "text/text_shape.h"

namespace velmo {

struct BoxFieldIds {
  FieldId padding, corners, borders, borderPosition, anchored, anchorAngle, anchorLength, anchorPosition,
      textEditable, text, wordWrap, horzAlign, vertAlign, lineHeight, paragraphSpacing;
};

class Box : public Shape {
 public:
  Box();
  static const FieldTable& classFields();
  static const BoxFieldIds& boxFields();
  // The text node of the empty text, centre aligned.
  static const Json& emptyTextNode();

  // Top, right, bottom, left; a null or short list reads as zeros.
  std::array<double, 4> padding() const;
  std::array<bool, 4> borders() const;
  const std::string& borderPosition() const { return stringField(boxFields().borderPosition); }
  const Json& text() const { return field(boxFields().text); }
  bool wordWrap() const { return boolField(boxFields().wordWrap); }
  // Clamped to [0, 1]: a position outside the outline has no point on it.
  double anchorPosition() const;

  double innerLeft() const { return left() + padding()[3]; }
  double innerRight() const { return right() - padding()[1]; }
  double innerTop() const { return top() + padding()[0]; }
  double innerBottom() const { return bottom() - padding()[2]; }
  double innerWidth() const { return innerRight() - innerLeft(); }
  double innerHeight() const { return innerBottom() - innerTop(); }

  // Corner radii; a negative value is a percentage of the shorter side, at most half of it.
  Radii computeCorners() const;
  void renderBorders(Painter& canvas, double x1, double y1, double x2, double y2) const;
  void renderDefault(DisplayListCanvas& canvas) override;
  void renderText(DisplayListCanvas& canvas);
  void renderShadow(DisplayListCanvas& canvas) override;
  // [widest line, total height] of the text wrapped at the inner width.
  Size wordWrapTextSize(Painter& canvas) const;
  Path renderOutlineDefault(DisplayListCanvas& canvas) override;
  // The anchor point on the parent's outline and the point giving the direction there.
  std::pair<Point, Point> getAnchorVector(const Canvas* canvas = nullptr) const;

  // What text layout reads from this box; `textStyle` leaves the text itself out (drawing reads
  // it in place).
  TextShape textShape() const;
  TextShape textStyle() const;

  // Off while the editor edits the text in place. Never written.
  bool allowRenderText = true;

 protected:
  explicit Box(const FieldTable& table);
  bool drawingFollowsMoves() const override { return true; }
  // Strokes the box's edge by `borderPosition`: on, inside or outside the box.
  void strokeEdge(DisplayListCanvas& canvas, bool ellipse);
};

}  // namespace velmo
