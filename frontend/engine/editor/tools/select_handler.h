#pragma once
// The "Select" tool, the editor's default: a click selects the shape under the pointer (Shift
// adds or removes it), a drag on empty canvas opens a rubber band, Alt-drag moves copies of the
// selection, and every press, move, release and key on the selection goes to the manipulators
// (the one of a single selected shape's type, or the "selections" one for several).
//
// Every event of a gesture goes to the manipulator that took its press, even when the selection
// changes on the way (a Shift-click that deselects one of two shapes): a manipulator left
// without its release would go on dragging on plain hover.
#include "editor/selection_model.h"
#include "editor/tools/handler.h"

namespace velmo {

class Manipulator;

class SelectHandler : public Handler {
 public:
  static constexpr const char* kId = "Select";
  explicit SelectHandler(Options options = {}) : Handler(kId, options, OwnGestures{}) {}

  ShapeList deselectOnPointerUp;  // deselected at the release unless a drag happens

  void reset() override;
  // A handle of a selected shape wins over any shape drawn above it; else the topmost shape of
  // the current page at the pointer.
  Shape* getShapeAt(CanvasEditor& editor, const CanvasPointerEvent& event);
  void drawSelection(CanvasEditor& editor, Canvas& canvas) override;
  void drawHovering(CanvasEditor& editor, Canvas& canvas, const CanvasPointerEvent& event) override;
  void drawDragging(CanvasEditor& editor, Canvas& canvas, const CanvasPointerEvent& event) override;

 protected:
  void onPointerDown(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void onPointerMove(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void onPointerUp(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  bool onKeyDown(CanvasEditor& editor, const CanvasKeyEvent& event) override;
  void onCancel(CanvasEditor& editor) override;

 private:
  // Who edits the selection now: the "selections" manipulator with the page for several
  // shapes, the type's manipulator with the shape for one.
  struct Target {
    Manipulator* manipulator = nullptr;
    std::shared_ptr<Shape> shape;
  };
  Target currentTarget(CanvasEditor& editor) const;
  // The press's target while a press is held, else the current one.
  Target eventTarget(CanvasEditor& editor) const;
  void setCursor(CanvasEditor& editor, const Target& target, const CanvasPointerEvent& event, bool inOnly);
  void startCopies(CanvasEditor& editor, Shape* pressed, const Point& point);
  // One undo removes the copies: a drag is merged into their "duplicate" action; copies never
  // moved are taken back without a redo entry.
  void tidyCopies(CanvasEditor& editor);
  void endBand(CanvasEditor& editor, const Point& point);

  Target pressTarget_;
  bool pressHeld_ = false;
};

}  // namespace velmo
