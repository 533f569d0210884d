#pragma once
// The tools that draw a box from the press to the release (rectangle, ellipse, frame, mirror,
// icon). The press makes the shape and opens "insert"; each move sets its box in one
// transaction; the release keeps it, unless both sides are under 2 (then nothing remains).
#include "editor/selection_model.h"
#include "editor/tools/snapping_handler.h"

namespace velmo {

class BoxFactoryHandler : public SnappingHandler {
 public:
  // A shape whose sides are both under this is dropped at the release.
  static constexpr double kMinSize = 2;

  BoxFactoryHandler(std::string id, Options options, bool squareWithShift)
      : SnappingHandler(std::move(id), options, PointSnapper(true, true)),
        squareWithShift_(squareWithShift) {}

  ShapePtr shape;  // the shape being drawn

  void reset() override;
  void initialize(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void update(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void finalize(CanvasEditor& editor, const CanvasPointerEvent& event) override;

 protected:
  // The new shape for the rectangle (normalised) between the snapped start and the press point.
  virtual ShapePtr create(CanvasEditor& editor, const Rect& rect) = 0;
  // After each drag step, with the rectangle from the start to the pointer (not squared).
  virtual void dragged(CanvasEditor&, const Rect&) {}
  // Before the action closes at a release that keeps the shape.
  virtual void completing(CanvasEditor&) {}

 private:
  bool squareWithShift_;
  Point pressPoint_;
  bool moved_ = false;  // the pointer has left the press point
};

}  // namespace velmo
