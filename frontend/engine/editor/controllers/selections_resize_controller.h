#pragma once
// A corner handle of the rectangle around several selected shapes: dragging it scales every
// selected shape and everything inside them into the new rectangle ("resize"). The ratio is kept
// (with fonts and padding scaled) unless Shift is held.
#include <string>
#include <vector>

#include "editor/controllers/controller.h"
#include "editor/controllers/resize_geometry.h"
#include "editor/snapping/grid_snapper.h"
#include "editor/snapping/size_snapper.h"
#include "engine_constants.h"

namespace velmo {

class SelectionsResizeController : public Controller {
 public:
  explicit SelectionsResizeController(Manipulator& manipulator,
                                      std::string position = std::string(HandlePosition::RIGHT_BOTTOM));

  std::string position;
  bool keepSizeRatio = false;
  GridSnapper gridSnapper;
  SizeSnapper sizeSnapper;
  Path initialEnclosure;  // the selection rectangle at the press, closed
  std::vector<ShapeStart> initialSnapshot;

  bool isKeepSizeRatio() const { return keepSizeRatio; }

  bool active(CanvasEditor& editor, Shape& shape) override;
  bool mouseIn(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  std::optional<CursorChoice> mouseCursor(CanvasEditor& editor, Shape& shape,
                                          const CanvasPointerEvent& event) override;
  void initialize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  void update(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  void finalize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  void draw(CanvasEditor& editor, Shape& shape) override;
  void drawDragging(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;

 private:
  Rect start_;
};

}  // namespace velmo
