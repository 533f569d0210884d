#pragma once
// A side or corner handle of one selected shape: dragging it resizes the shape ("resize"),
// keeping a rotated shape's opposite side where it is on screen. Options: doScale also scales
// the font size and padding; doScaleChildren also scales and moves everything inside.
#include <string>
#include <vector>

#include "editor/controllers/controller.h"
#include "editor/controllers/resize_geometry.h"
#include "editor/snapping/grid_snapper.h"
#include "editor/snapping/size_snapper.h"
#include "engine_constants.h"

namespace velmo {

struct ResizeOptions {
  std::string position = std::string(HandlePosition::RIGHT_BOTTOM);
  bool doScale = false;
  bool doScaleChildren = false;
};

class ResizeController : public Controller {
 public:
  ResizeController(Manipulator& manipulator, ResizeOptions options = {});

  ResizeOptions options;
  bool keepSizeRatio = false;
  GridSnapper gridSnapper;
  SizeSnapper sizeSnapper;
  Path initialEnclosure;  // LT, RT, RB, LB, LT in the shape's LCS at the press
  std::vector<ShapeStart> initialSnapshot;

  bool isKeepSizeRatio() const { return options.doScale || keepSizeRatio; }

  bool active(CanvasEditor& editor, Shape& shape) override;
  bool mouseIn(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  std::optional<CursorChoice> mouseCursor(CanvasEditor& editor, Shape& shape,
                                          const CanvasPointerEvent& event) override;
  void initialize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  void update(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  void finalize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
  void draw(CanvasEditor& editor, Shape& shape) override;
  void drawDragging(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) override;
};

}  // namespace velmo
