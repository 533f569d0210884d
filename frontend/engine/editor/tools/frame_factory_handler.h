#pragma once
// The "Frame" tool: draws a frame like a rectangle (a click makes a 100 × 100 one), and takes in
// the top-level shapes that lie wholly inside the dragged rectangle, in their page order.
#include "editor/tools/box_factory_handler.h"

namespace velmo {

class FrameFactoryHandler : public BoxFactoryHandler {
 public:
  static constexpr const char* kId = "Frame";
  explicit FrameFactoryHandler(Options options = {}) : BoxFactoryHandler(kId, options, true) {}

  ShapeList includedShapes;  // top-level shapes the new frame will take in

  void reset() override;
  void drawDragging(CanvasEditor& editor, Canvas& canvas, const CanvasPointerEvent& event) override;

 protected:
  ShapePtr create(CanvasEditor& editor, const Rect& rect) override;
  void dragged(CanvasEditor& editor, const Rect& rect) override;
  void completing(CanvasEditor& editor) override;
};

}  // namespace velmo
