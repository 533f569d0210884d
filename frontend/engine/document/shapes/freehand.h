#pragma once
// Pen strokes along the path's points: `Freehand` with thinning and tapers, `Highlighter` as a
// plain wide marker. Shadows draw from moved copies of the points.
#include "document/shapes/path_shape.h"

namespace velmo {

struct FreehandFieldIds {
  FieldId thinning, tailTaper, headTaper;
};

class Freehand : public PathShape {
 public:
  Freehand();
  static const FieldTable& classFields();
  static const FreehandFieldIds& freehandFields();

  void renderDefault(DisplayListCanvas& canvas) override;
  void renderShadow(DisplayListCanvas& canvas) override;

 private:
  void drawStroke(DisplayListCanvas& canvas, const Path& points);
};

class Highlighter : public PathShape {
 public:
  Highlighter();
  static const FieldTable& classFields();

  void renderDefault(DisplayListCanvas& canvas) override;
  void renderShadow(DisplayListCanvas& canvas) override;
};

}  // namespace velmo
