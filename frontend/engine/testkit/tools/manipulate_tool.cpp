/*
 * Routes pointer input for a single selected shape to one of three manipulators, chosen by the
 * shape's class. An accepted press is remembered as the manipulator and the shape's id, and moves,
 * drag drawing and the release go there until the release or a cancel clears it. The shape is
 * looked up by id at each step, so one that has left the store is skipped.
 */
#include "testkit/tools/manipulate_tool.h"

#include "document/shapes/box.h"
#include "document/shapes/connector.h"
#include "editor/canvas_editor.h"
#include "editor/controllers/anchor_position_controller.h"
#include "editor/controllers/connector_end_controller.h"
#include "editor/controllers/connector_move_controller.h"
#include "editor/controllers/move_anchor_controller.h"
#include "editor/controllers/path_point_controller.h"
#include "editor/controllers/path_segment_controller.h"

namespace velmo::testkit {

ManipulateTool::ManipulateTool() : Handler(kId, HandlerOptions{.defaultLock = true}) {
  connectors_.add<ConnectorEndController>();
  // The end points are left to ConnectorEndController; plain paths have no such controller, so
  // theirs is added with default options.
  connectors_.add<PathPointController>(PathPointOptions{.exceptEndPoints = true});
  connectors_.add<PathSegmentController>();
  connectors_.add<ConnectorMoveController>();
  paths_.add<PathPointController>();
  paths_.add<PathSegmentController>();
  boxes_.add<AnchorPositionController>();
  boxes_.add<MoveAnchorController>();
}

std::pair<Shape*, Manipulator*> ManipulateTool::target(CanvasEditor& editor) {
  if (editor.selection().size() != 1) return {nullptr, nullptr};
  Shape* shape = editor.selection().getShapes().front().get();
  // Connectors are tested before paths so that one gets its own controllers even if it also counts
  // as a PathShape.
  if (dynamic_cast<Connector*>(shape)) return {shape, &connectors_};
  if (dynamic_cast<PathShape*>(shape)) return {shape, &paths_};
  if (dynamic_cast<Box*>(shape)) return {shape, &boxes_};
  return {nullptr, nullptr};
}

void ManipulateTool::initialize(CanvasEditor& editor, const CanvasPointerEvent& event) {
  pressed_ = nullptr;
  auto [shape, manipulator] = target(editor);
  // A refused press leaves pressed_ null, which turns the following moves and the release into
  // no-ops.
  if (!shape || !manipulator->pointerDown(editor, *shape, event)) return;
  pressed_ = manipulator;
  shapeId_ = shape->id();
}

void ManipulateTool::update(CanvasEditor& editor, const CanvasPointerEvent& event) {
  Shape* shape = pressed_ ? asShape(editor.store().getById(shapeId_)) : nullptr;
  if (shape) pressed_->pointerMove(editor, *shape, event);
}

void ManipulateTool::finalize(CanvasEditor& editor, const CanvasPointerEvent& event) {
  Shape* shape = pressed_ ? asShape(editor.store().getById(shapeId_)) : nullptr;
  if (shape) pressed_->pointerUp(editor, *shape, event);
  pressed_ = nullptr;
}

bool ManipulateTool::onKeyDown(CanvasEditor& editor, const CanvasKeyEvent& event) {
  if (event.key == "Escape") onCancel(editor);
  return false;
}

void ManipulateTool::onCancel(CanvasEditor& editor) {
  if (pressed_) pressed_->cancel(editor);
  // Clearing this makes a second cancel, such as one that follows Escape, do nothing.
  pressed_ = nullptr;
}

void ManipulateTool::drawSelection(CanvasEditor& editor, Canvas&) {
  auto [shape, manipulator] = target(editor);
  // The handles are hidden while a drag is on; drawDragging draws in that time.
  if (shape && !pressed_) manipulator->draw(editor, *shape);
}

void ManipulateTool::drawDragging(CanvasEditor& editor, Canvas&, const CanvasPointerEvent& event) {
  Shape* shape = pressed_ ? asShape(editor.store().getById(shapeId_)) : nullptr;
  if (shape) pressed_->drawDragging(editor, *shape, event);
}

}  // namespace velmo::testkit
