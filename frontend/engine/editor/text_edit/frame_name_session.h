#pragma once
// Renaming a frame in place. While open, the canvas shows the frame without its name label (the
// page's one-line input shows it instead) and one "edit-text" action stays open: every write is
// one transaction of it, so one undo reverts the whole rename. Closing ends exactly that action
// once, however many ways the page asks to close (Enter, then the input's blur), and always
// shows the label again.
#include <memory>
#include <string>

namespace velmo {

class Box;
class CanvasEditor;
class EditAction;
class Shape;

// Where and how the page's input shows the name: layout pixels, unscaled about the label's centre.
struct FrameNameLayout {
  std::string shapeId;
  std::string fontFamily;
  double fontSize = 16;
  double fontWeight = 400;
  std::string color;  // resolved for the current theme
  double scale = 1;
  double left = 0, top = 0, width = 0, height = 0;
};

// A Frame whose label is its name: not text-editable and without a "render" script.
bool isFrameNameEditable(const Shape& shape);

class FrameNameSession {
 public:
  explicit FrameNameSession(CanvasEditor& editor) : editor_(&editor) {}
  FrameNameSession(const FrameNameSession&) = delete;
  FrameNameSession& operator=(const FrameNameSession&) = delete;

  // An editable frame on the current page.
  bool canEdit(const Shape& shape) const;
  // Closes an open rename first. Throws std::invalid_argument when the frame cannot be renamed.
  FrameNameLayout open(Box& frame);
  // Sets the name as one transaction of the open action. Throws std::logic_error "No frame name
  // is being edited" when closed or when its action was ended elsewhere.
  FrameNameLayout write(const std::string& name);
  FrameNameLayout layout() const;
  // Ends the rename; false when none is open (a second close does nothing). The name stays as
  // typed, an empty one too.
  bool close();
  // The document was replaced: its action is gone with the history.
  void abandon() {
    frame_ = nullptr;
    action_ = nullptr;
  }
  Box* frame() const { return frame_.get(); }

 private:
  bool actionIsOurs() const;
  void showLabel(Box& frame, bool show);

  CanvasEditor* editor_;
  std::shared_ptr<Box> frame_;
  const EditAction* action_ = nullptr;
};

}  // namespace velmo
