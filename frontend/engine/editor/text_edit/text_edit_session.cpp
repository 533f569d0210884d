/*
 * Runs one in-place edit at a time, held by box_ and action_. Opening hides the drawn text, starts
 * the action and writes the present text back, so the first layout comes from the same path as
 * those after each keystroke. A write stores the document, lets the constraints resize the box and
 * measures the result. Closing gives the text back to the canvas and may remove the box.
 */
#include "editor/text_edit/text_edit_session.h"

#include <algorithm>
#include <stdexcept>

#include "document/edit/macros.h"
#include "document/shapes/box.h"
#include "document/shapes/page.h"
#include "editor/canvas_editor.h"
#include "editor/text_edit/edit_text_action.h"
#include "model/coords/canvas_utils.h"
#include "text/text_utils.h"

namespace velmo {
using textUtils::convertTextNodeToString;
using textUtils::measureText;
using textUtils::TextMeasure;
namespace {

// Empty text counts as blank, since all_of is true for an empty range. Only these six ASCII
// characters are ignored; a non-breaking space counts as text.
bool isBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  });
}

}  // namespace

std::string vertAlignToFlex(const std::string& vertAlign) {
  if (vertAlign == "middle") return "center";
  if (vertAlign == "bottom") return "end";
  return "start";
}

bool TextEditSession::canEdit(const Box& box) const {
  const Page* page = editor_->getCurrentPage();
  if (!page || !box.boolField(Box::boxFields().textEditable)) return false;
  if (!editor_->store().has(box)) return false;
  for (const Obj* up = box.parentObject(); up; up = up->parentObject()) {
    if (up == page) return true;
  }
  return false;
}

// Both the pointer and the name must match: a frame rename uses the same name, so the name alone
// could pass for this edit's action.
bool TextEditSession::actionIsOurs() const {
  const EditAction* open = editor_->transform().action();
  return open && open == action_ && open->name() == kEditText;
}

void TextEditSession::showText(Box& box, bool show) {
  box.allowRenderText = show;
  if (editor_->store().has(box)) editor_->rerender(box);
}

TextEditLayout TextEditSession::open(Box& box) {
  if (!canEdit(box)) throw std::invalid_argument("This shape's text cannot be edited");
  close();
  box_ = std::static_pointer_cast<Box>(box.shared_from_this());
  showText(box, false);
  editor_->transform().startAction(kEditText);
  action_ = editor_->transform().action();
  return write(box.text());
}

TextEditLayout TextEditSession::write(const Json& document) {
  if (!box_ || !actionIsOurs()) throw std::logic_error("No text is being edited");
  Box& box = *box_;
  editor_->transform().transact([&](Transaction& t) {
    // The box's size constraints follow the typed text (a new text grows from its corner).
    if (t.assign(box, "text", document)) {
      // Runs inside the transaction that sets the text, so the new size and the new text belong to
      // the same undo step. It is skipped when assign returns false.
      if (Page* page = editor_->getCurrentPage()) macro::resolveAllConstraints(t, *page, editor_->canvas());
    }
  });
  return layout();
}

TextEditLayout TextEditSession::layout() const {
  if (!box_) throw std::logic_error("No text is being edited");
  const Box& box = *box_;
  Canvas& canvas = editor_->canvas();
  const TextShape text = box.textShape();
  const TextMeasure measure = measureText(canvas, text, box.text());
  const Rect r = box.getRectInDCS(canvas);
  TextEditLayout out;
  out.shapeId = box.id();
  out.padding = box.padding();
  const auto& [top, right, bottom, left] = out.padding;
  out.alignItems = vertAlignToFlex(text.vertAlign);
  out.lineHeight = text.lineHeight;
  out.paragraphSpacing = text.paragraphSpacing;
  out.fontFamily = text.fontFamily;
  out.fontSize = text.fontSize;
  out.fontWeight = text.fontWeight;
  out.color = canvas.resolveColor(text.fontColor);
  out.scale = canvas.scale;
  out.left = r.p1.x;
  out.top = r.p1.y;
  // The editing box never gets narrower than the shape, but grows for text that needs more room:
  // with a minimum text width of 60 and side paddings of 8, a box 50 wide gives 76, while one 100
  // wide stays 100.
  out.width = std::max(box.width(), std::max(measure.minWidth + right + left, 1.0));
  out.height = std::max(box.height(), measure.height + top + bottom);
  out.textWidth = measure.width;
  out.textHeight = measure.height;
  return out;
}

bool TextEditSession::close() {
  if (!box_) return false;
  // Taken first: whatever happens below, this edit is over and a second close does nothing.
  std::shared_ptr<Box> box = std::exchange(box_, nullptr);
  const bool ours = actionIsOurs();
  action_ = nullptr;
  try {
    // An action ended or replaced elsewhere is left alone. If ending ours throws, the text is
    // shown again before the error goes on to the caller.
    if (ours) editor_->transform().endAction();
  } catch (...) {
    showText(*box, true);
    throw;
  }
  showText(*box, true);
  // Comes after the edit action has ended, since the removal is an action of its own: the first
  // undo brings back the blank box, the next one its earlier text. Other box types stay, even with
  // no text.
  if (box->type() == "Text" && editor_->store().has(*box) && isBlank(convertTextNodeToString(box->text()))) {
    editor_->transform().startAction("delete");
    editor_->transform().transact([&](Transaction& t) {
      // Detached from its parent before it is deleted; the local shared pointer keeps the object
      // alive throughout.
      if (Obj* parent = box->parentObject()) t.removeChild(*parent, *box);
      t.deleteObj(*box);
    });
    editor_->transform().endAction();
  }
  return true;
}

}  // namespace velmo
