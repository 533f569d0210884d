#include "editor/tools/hand_handler.h"

#include <string>

#include "editor/canvas_editor.h"
#include "engine_constants.h"

namespace velmo {

void HandHandler::reset() {
  Handler::reset();
  dx = 0;
  dy = 0;
}

void HandHandler::onActivate(CanvasEditor& editor) { editor.setCursor(std::string(Cursor::GRAB)); }

void HandHandler::onDeactivate(CanvasEditor& editor) { editor.setCursor(std::string(Cursor::DEFAULT)); }

void HandHandler::initialize(CanvasEditor& editor, const CanvasPointerEvent&) {
  editor.setCursor(std::string(Cursor::GRABBING));
}

void HandHandler::update(CanvasEditor& editor, const CanvasPointerEvent&) {
  // dragPoint is read with the origin as the previous steps left it, so moving the origin by
  // the difference brings the grabbed point back under the pointer.
  dx = dragPoint.x - dragStartPoint.x;
  dy = dragPoint.y - dragStartPoint.y;
  editor.moveOrigin(dx, dy);
}

void HandHandler::finalize(CanvasEditor& editor, const CanvasPointerEvent&) {
  editor.setCursor(std::string(Cursor::GRAB));
}

}  // namespace velmo
