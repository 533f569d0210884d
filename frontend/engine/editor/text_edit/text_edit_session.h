#pragma once
// Editing one box's text in place. While open, the canvas shows the box without its text (the
// page's rich-text editor shows it instead) and one "edit-text" action of the history stays
// open: every write is one transaction of it, so one undo reverts the whole edit. Closing ends
// exactly that action once, however many ways the page asks to close, and always shows the
// text again.
#include <array>
#include <memory>
#include <string>

#include "core/json.h"
#include "model/geometry/types.h"

namespace velmo {

class Box;
class CanvasEditor;
class EditAction;

// Where and how the page's editing box shows the text: layout pixels, unscaled about the box's
// centre (scale is the view scale).
struct TextEditLayout {
  std::string shapeId;
  std::array<double, 4> padding{};  // top, right, bottom, left
  std::string alignItems;           // "start", "center", "end"
  double lineHeight = 1.2;
  double paragraphSpacing = 0;
  std::string fontFamily;
  double fontSize = 16;
  double fontWeight = 400;
  std::string color;  // resolved for the current theme
  double scale = 1;
  double left = 0, top = 0, width = 0, height = 0;
  double textWidth = 0, textHeight = 0;
};

class TextEditSession {
 public:
  explicit TextEditSession(CanvasEditor& editor) : editor_(&editor) {}
  TextEditSession(const TextEditSession&) = delete;
  TextEditSession& operator=(const TextEditSession&) = delete;

  // A box whose text can be edited in place: text-editable, on the current page.
  bool canEdit(const Box& box) const;
  // Closes an open edit first. Throws std::invalid_argument when box cannot be edited.
  TextEditLayout open(Box& box);
  // Sets the text (a rich-text document) as one transaction of the open action. Throws
  // std::logic_error "No text is being edited" when closed or when its action was ended
  // elsewhere.
  TextEditLayout write(const Json& document);
  TextEditLayout layout() const;
  // Ends the edit; false when none is open (a second close does nothing). An emptied Text is
  // then removed as a separate "delete" action.
  bool close();
  // The document was replaced: its action is gone with the history; nothing is ended or shown.
  void abandon() {
    box_ = nullptr;
    action_ = nullptr;
  }
  bool isOpen() const { return box_ != nullptr; }
  Box* box() const { return box_.get(); }

 private:
  bool actionIsOurs() const;
  void showText(Box& box, bool show);

  CanvasEditor* editor_;
  std::shared_ptr<Box> box_;
  const EditAction* action_ = nullptr;
};

// "start" for "top", "center" for "middle", "end" for "bottom", else "start".
std::string vertAlignToFlex(const std::string& vertAlign);

}  // namespace velmo
