/*
 * Runs one rename at a time, held by frame_ and action_, which open sets and close clears. Opening
 * hides the label, starts the action and then writes the current name through the same path as
 * later typing, which also gives the caller its first layout. Each write stores the name, then
 * measures the stored name again.
 */
#include "editor/text_edit/frame_name_session.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "document/shapes/box.h"
#include "editor/canvas_editor.h"
#include "editor/text_edit/edit_text_action.h"
#include "model/constants/constants.h"
#include "model/coords/canvas_utils.h"

namespace velmo {
namespace {

// Between the label's text and the frame's top, as the frame draws it.
constexpr double kLabelGap = 2;

}  // namespace

bool isFrameNameEditable(const Shape& shape) {
  const auto* box = dynamic_cast<const Box*>(&shape);
  return box && box->type() == "Frame" && !box->boolField(Box::boxFields().textEditable) &&
         !box->getScript(std::string(ScriptId::RENDER));
}

bool FrameNameSession::canEdit(const Shape& shape) const {
  const Page* page = editor_->getCurrentPage();
  // A frame that is no longer in the store is refused here; the walk up the parents then accepts a
  // frame nested at any depth, but only under the current page.
  if (!page || !isFrameNameEditable(shape) || !editor_->store().has(shape)) return false;
  for (const Obj* up = shape.parentObject(); up; up = up->parentObject()) {
    if (up == page) return true;
  }
  return false;
}

// The name alone would not do, since a text edit opens an action with the same name. action_ is
// only compared, never dereferenced, so it may outlive the action it points to.
bool FrameNameSession::actionIsOurs() const {
  const EditAction* open = editor_->transform().action();
  return open && open == action_ && open->name() == kEditText;
}

// The flag is set even when the frame has left the store and only the redraw is skipped, so a
// frame removed during the rename does not keep its label hidden.
void FrameNameSession::showLabel(Box& frame, bool show) {
  frame.allowRenderText = show;
  if (editor_->store().has(frame)) editor_->rerender(frame);
}

FrameNameLayout FrameNameSession::open(Box& frame) {
  if (!canEdit(frame)) throw std::invalid_argument("This frame's name cannot be edited");
  // Must run before frame_ is replaced, as it ends the old action and shows the old frame's label.
  // A refused frame throws above this line and leaves the open rename alone.
  close();
  frame_ = std::static_pointer_cast<Box>(frame.shared_from_this());
  showLabel(frame, false);
  editor_->transform().startAction(kEditText);
  action_ = editor_->transform().action();
  return write(frame.name());
}

FrameNameLayout FrameNameSession::write(const std::string& name) {
  if (!frame_ || !actionIsOurs()) throw std::logic_error("No frame name is being edited");
  Box& frame = *frame_;
  editor_->transform().transact([&](Transaction& t) { t.assign(frame, "name", Json(name)); });
  return layout();
}

FrameNameLayout FrameNameSession::layout() const {
  if (!frame_) throw std::logic_error("No frame name is being edited");
  const Box& frame = *frame_;
  Canvas& canvas = editor_->canvas();
  const ShapeFieldIds& f = shapeFields();
  // Measured with the frame's font; the context's own font is put back after.
  DrawingContext& context = *canvas.context;
  context.setFont(canvasUtils::toCssFont(frame.stringField(f.fontStyle), frame.numberField(f.fontWeight),
                                         frame.numberField(f.fontSize), frame.stringField(f.fontFamily)));
  const TextMetrics metric = context.measureText(frame.name());
  context.setFont(canvas.font);
  const double textHeight = metric.ascent + metric.descent;
  // The label sits above the frame: with top 100 and a text height of 14 it spans 84 to 98.
  const Point p1 = canvasUtils::gcs2dcs(canvas, {frame.left(), frame.top() - textHeight - kLabelGap});
  const Point p2 = canvasUtils::gcs2dcs(canvas, {frame.left() + metric.width, frame.top() - kLabelGap});
  const double s = canvas.scale;
  const double w = (p2.x - p1.x) / s;
  const double h = (p2.y - p1.y) / s;
  FrameNameLayout out;
  out.shapeId = frame.id();
  out.fontFamily = frame.stringField(f.fontFamily);
  out.fontSize = frame.numberField(f.fontSize);
  out.fontWeight = frame.numberField(f.fontWeight);
  out.color = canvas.resolveColor(frame.stringField(f.fontColor));
  out.scale = s;
  // The input is scaled about its centre, so its unscaled corner is shifted to make the scaled one
  // land on p1. With p1.x 100, w 80 and scale 2, left is 140; the centre is 180, and the doubled
  // width of 160 starts at 100 again.
  out.left = p1.x - w * (1 - s) / 2;
  out.top = p1.y - h * (1 - s) / 2;
  // An empty name measures no width, so the input keeps at least 1.
  out.width = std::max(w, 1.0);
  out.height = h;
  return out;
}

bool FrameNameSession::close() {
  if (!frame_) return false;
  // Taken first: whatever happens below, this rename is over and a second close does nothing.
  std::shared_ptr<Box> frame = std::exchange(frame_, nullptr);
  // Read before action_ is cleared, because the check compares against it.
  const bool ours = actionIsOurs();
  action_ = nullptr;
  try {
    if (ours) editor_->transform().endAction();
  } catch (...) {
    showLabel(*frame, true);
    throw;
  }
  showLabel(*frame, true);
  return true;
}

}  // namespace velmo
