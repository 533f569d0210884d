#pragma once
// A shape-creating tool whose press and drag points snap to the other shapes and to the grid.
// The references are collected when the tool is activated and after every action, and the hover
// point is snapped too, so guides show before the press. The hover and drag feedback draws the
// snapper's guides; a tool that draws more calls drawGuides after its own feedback.
#include "editor/snapping/point_snapper.h"
#include "editor/tools/handler.h"

namespace velmo {

class SnappingHandler : public Handler {
 public:
  SnappingHandler(std::string id, Options options, PointSnapper snapper)
      : Handler(std::move(id), options), snapper(std::move(snapper)) {}

  PointSnapper snapper;

  void onActivate(CanvasEditor& editor) override;
  void onDeactivate(CanvasEditor& editor) override;
  void onActionPerformed(CanvasEditor& editor) override;
  void updateHovering(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void reset() override;
  void drawHovering(CanvasEditor& editor, Canvas& canvas, const CanvasPointerEvent& event) override;
  void drawDragging(CanvasEditor& editor, Canvas& canvas, const CanvasPointerEvent& event) override;

 protected:
  SnappingHandler(std::string id, Options options, PointSnapper snapper, OwnGestures own)
      : Handler(std::move(id), options, own), snapper(std::move(snapper)) {}

  // point (GCS) moved by the snapper's offset, when it snapped.
  Point snapped(CanvasEditor& editor, const Point& point);
  // The guides show an alignment of any corner of the rectangle from start to end.
  void guideCorners(const Point& start, const Point& end);
  void drawGuides(CanvasEditor& editor) const { snapper.draw(editor); }
};

}  // namespace velmo
