#pragma once
// The "Connector" tool: a drag from one shape to another draws a connector attached at both ends,
// each anchor where the pointer was in the shape's box; an end over no connectable shape stays
// free. The route follows the connector's own constraint. Shift keeps the direction at multiples
// of 15 degrees. A connector shorter than 2 is dropped.
#include "editor/selection_model.h"
#include "editor/tools/snapping_handler.h"

namespace velmo {

class ConnectorFactoryHandler : public SnappingHandler {
 public:
  static constexpr const char* kId = "Connector";
  static constexpr double kMinLength = 2;

  explicit ConnectorFactoryHandler(Options options = {})
      : SnappingHandler(kId, options, PointSnapper(false, true)) {}

  ShapePtr tailEnd;
  ShapePtr headEnd;
  Point tailAnchor{0.5, 0.5};
  Point headAnchor{0.5, 0.5};
  ShapePtr shape;

  void reset() override;
  void initialize(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void update(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void finalize(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void drawHovering(CanvasEditor& editor, Canvas& canvas, const CanvasPointerEvent& event) override;
  void drawDragging(CanvasEditor& editor, Canvas& canvas, const CanvasPointerEvent& event) override;
};

}  // namespace velmo
