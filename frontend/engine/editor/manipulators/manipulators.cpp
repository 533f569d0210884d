// The controller lists of the manipulators, in priority order (the first takes a press first and
// its handle is painted on top).
#include "editor/controllers/anchor_position_controller.h"
#include "editor/controllers/connector_end_controller.h"
#include "editor/controllers/connector_move_controller.h"
#include "editor/controllers/move_anchor_controller.h"
#include "editor/controllers/move_controller.h"
#include "editor/controllers/path_point_controller.h"
#include "editor/controllers/path_segment_controller.h"
#include "editor/controllers/resize_controller.h"
#include "editor/controllers/rotate_controller.h"
#include "editor/controllers/selections_move_controller.h"
#include "editor/controllers/selections_resize_controller.h"
#include "editor/manipulators/box_manipulator.h"
#include "editor/manipulators/connector_manipulator.h"
#include "editor/manipulators/embed_manipulator.h"
#include "editor/manipulators/group_manipulator.h"
#include "editor/manipulators/mirror_manipulator.h"
#include "editor/manipulators/path_manipulator.h"
#include "editor/manipulators/selections_manipulator.h"
#include "editor/manipulators/text_manipulator.h"

namespace velmo {
namespace {

namespace HP = HandlePosition;

void addResize(Manipulator& m, std::initializer_list<std::string_view> positions, bool doScale = false,
               bool doScaleChildren = false) {
  for (std::string_view position : positions) {
    m.add<ResizeController>(ResizeOptions{std::string(position), doScale, doScaleChildren});
  }
}

const auto kSides = {HP::TOP, HP::RIGHT, HP::BOTTOM, HP::LEFT};
const auto kCorners = {HP::LEFT_TOP, HP::RIGHT_TOP, HP::RIGHT_BOTTOM, HP::LEFT_BOTTOM};

}  // namespace

BoxManipulator::BoxManipulator() {
  addResize(*this, kSides);
  addResize(*this, kCorners);
  add<RotateController>();
  // The anchor handle before the body: a label sits on its anchor point, so with the body first
  // the handle could never be grabbed.
  add<AnchorPositionController>();
  add<MoveAnchorController>();
  add<MoveController>();
}

TextManipulator::TextManipulator() {
  addResize(*this, {HP::LEFT, HP::RIGHT});
  addResize(*this, kCorners, true);
  add<RotateController>();
  // The anchor handle before the body: a label sits on its anchor point, so with the body first
  // the handle could never be grabbed.
  add<AnchorPositionController>();
  add<MoveAnchorController>();
  add<MoveController>();
}

ConnectorManipulator::ConnectorManipulator() {
  add<ConnectorEndController>();
  add<PathPointController>(PathPointOptions{.exceptEndPoints = true});
  add<PathSegmentController>();
  add<ConnectorMoveController>();
}

PathManipulator::PathManipulator() {
  add<PathPointController>();
  add<PathSegmentController>();
  add<RotateController>();
  addResize(*this, kSides);
  addResize(*this, kCorners, true);
  add<MoveController>();
}

GroupManipulator::GroupManipulator() {
  addResize(*this, kCorners, true, true);
  add<RotateController>();
  add<MoveController>();
}

EmbedManipulator::EmbedManipulator() {
  addResize(*this, {HP::TOP, HP::BOTTOM, HP::LEFT, HP::RIGHT});
  addResize(*this, kCorners, true);
  add<MoveController>();
}

SelectionsManipulator::SelectionsManipulator() {
  for (std::string_view position : kCorners) add<SelectionsResizeController>(std::string(position));
  add<SelectionsMoveController>();
}

MirrorManipulator::MirrorManipulator() {
  addResize(*this, kCorners, true);
  add<RotateController>();
  // The anchor handle before the body: a label sits on its anchor point, so with the body first
  // the handle could never be grabbed.
  add<AnchorPositionController>();
  add<MoveAnchorController>();
  add<MoveController>();
}

}  // namespace velmo
