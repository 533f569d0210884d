#pragma once
// A straight polyline or a smooth curve through the path's points, with a decoration at each end
// (line_ends.h). Drawing never changes the shape: shadows draw from moved copies of the points.
#include <string>

#include "document/shapes/path_shape.h"

namespace velmo {

struct LineFieldIds {
  FieldId lineType, headEndType, tailEndType;
};

class Line : public PathShape {
 public:
  Line();
  static const FieldTable& classFields();
  static const LineFieldIds& lineFields();

  const std::string& lineType() const { return stringField(lineFields().lineType); }
  const std::string& headEndType() const { return stringField(lineFields().headEndType); }
  const std::string& tailEndType() const { return stringField(lineFields().tailEndType); }

  void renderDefault(DisplayListCanvas& canvas) override;
  // Draws the decoration of one end of the stored path; returns where the line should stop.
  Point renderLineEnd(Painter& canvas, const std::string& kind, bool isHead) const;
  Path renderOutlineDefault(DisplayListCanvas& canvas) override;
  // The outline's box grown by half the stroke width, and at least by the decorations' reach.
  Rect renderViewportDefault(DisplayListCanvas& canvas) override;
  void renderShadow(DisplayListCanvas& canvas) override;

 protected:
  explicit Line(const FieldTable& table);
};

}  // namespace velmo
