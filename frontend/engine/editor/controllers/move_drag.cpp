/*
 * Holds a move to one axis under Shift, and picks and highlights the container a move would drop
 * into. The axis is remembered by the caller, who must reset it to "none" before each drag.
 */
#include "editor/controllers/move_drag.h"

#include <cmath>

#include "editor/canvas_editor.h"
#include "editor/controllers/controller.h"
#include "editor/controllers/drop_rules.h"
#include "editor/controllers/manipulator_registry.h"

namespace velmo {

void applyShiftAxis(Controller& c, bool shiftDown, std::string& shiftMove) {
  if (!shiftDown) return;
  // A first step of (3, -5) gives "vert", as does a tie. Later steps do not change the choice.
  if (shiftMove == "none" && (c.dxStepGCS != 0 || c.dyStepGCS != 0))
    shiftMove = std::fabs(c.dxStepGCS) > std::fabs(c.dyStepGCS) ? "horz" : "vert";
  if (shiftMove == "horz") c.dyStepGCS = c.dyGCS = c.dy = 0;
  if (shiftMove == "vert") c.dxStepGCS = c.dxGCS = c.dx = 0;
}

Shape* findDropContainer(CanvasEditor& editor, const Point& point, const std::vector<Shape*>& moved) {
  Page* page = editor.getCurrentPage();
  if (!page) return nullptr;
  // A moved shape lies under the pointer itself, so without this it could be found as its own
  // container.
  const std::vector<const Shape*> exclude(moved.begin(), moved.end());
  Shape* container = page->getContainerAt(editor.canvas(), point, exclude);
  if (!container || container->isPage()) return page;
  for (const Shape* shape : moved) {
    // One refusal sends the whole group to the page; containers further out are not tried.
    if (!canDropInto(*container, *shape)) return page;
  }
  return container;
}

void drawDropContainer(CanvasEditor& editor, Shape* container) {
  if (!container || container->isPage()) return;
  if (Manipulator* manipulator = manipulatorRegistry().get(container->type())) {
    CanvasPointerEvent none;
    manipulator->drawHovering(editor, *container, none, 3);
  }
}

}  // namespace velmo
