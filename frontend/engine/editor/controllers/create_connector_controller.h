#pragma once
// Drawing a new connector out of the selected shape from a handle outside the middle of one of
// its sides: the tail is attached to the shape, the head follows the pointer and attaches to the
// connectable shape under it (the source shape included). A press without a drag makes nothing.
#include <memory>
#include <string>

#include "editor/controllers/controller.h"
#include "editor/snapping/grid_snapper.h"
#include "engine_constants.h"

namespace velmo {

class Connector;

struct CreateConnectorOptions {
  std::string position{HandlePosition::BOTTOM};
  double distance = HANDLE_HALF_SIZE * 4;  // screen pixels outside the side
};

class CreateConnectorController : public Controller {
 public:
  using Options = CreateConnectorOptions;

  explicit CreateConnectorController(Manipulator& manipulator, Options options = {});

  Options options;
  std::shared_ptr<Connector> connector;  // the connector being drawn, or null
  GridSnapper gridSnapper;               // the dragged point onto the grid, when snapping to it

  // The handle point in the shape's frame.
  Point getControlPoint(CanvasEditor& editor, const Shape& shape) const;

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
