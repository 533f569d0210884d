#pragma once
// One handle or body drag of a manipulator, turning a drag on a shape into one undoable action.
//
// The drag protocol: a press (primary button, inside the controller) sets the drag points in the
// shape's local frame, in document and in surface coordinates, and calls initialize, which opens
// the action. Moves call update, which changes the document in one transaction per move. The
// release calls finalize, which closes the action. Escape or a cancel undoes the whole drag.
//
// A press alone is no edit: update runs only once the pointer has left the press point, and an
// action that ends with no net change is cancelled rather than recorded (closeAction).
#include <optional>
#include <string>
#include <string_view>

#include "editor/input/canvas_pointer_event.h"
#include "model/geometry/types.h"

namespace velmo {

class CanvasEditor;
class Manipulator;
class Shape;

// A cursor text and the angle (whole degrees) that replaces its "{{angle}}".
struct CursorChoice {
  std::string cursor;
  double angle = 0;
  bool operator==(const CursorChoice&) const = default;
};

class Controller {
 public:
  explicit Controller(Manipulator& manipulator);
  virtual ~Controller() = default;
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  Manipulator* manipulator;
  // Controllers that draw a handle; only these count for Manipulator::mouseInHandles.
  bool hasHandle = false;
  bool dragging = false;

  // Drag points: in the shape's local frame (LCS), in document units (GCS) and in surface
  // pixels (CCS); [-1, -1] while idle.
  Point dragStartPoint{-1, -1}, dragPrevPoint{-1, -1}, dragPoint{-1, -1};
  Point dragStartPointGCS{-1, -1}, dragPrevPointGCS{-1, -1}, dragPointGCS{-1, -1};
  Point dragStartPointCCS{-1, -1}, dragPrevPointCCS{-1, -1}, dragPointCCS{-1, -1};
  // Current minus start, and current minus previous, in LCS and GCS; 0 while idle.
  double dx = 0, dy = 0, dxStep = 0, dyStep = 0;
  double dxGCS = 0, dyGCS = 0, dxStepGCS = 0, dyStepGCS = 0;

  // Idle again: not dragging, points [-1, -1], deltas 0.
  virtual void reset();
  // Recomputes the eight deltas from the points (snappers call it after moving the drag point).
  void updateDeltas();

  // Whether the controller applies to the shape now (the selection, the shape's flags).
  virtual bool active(CanvasEditor& editor, Shape& shape);
  // By default: the shape is visible, enabled and contains the event's document point.
  virtual bool mouseIn(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event);
  virtual std::optional<CursorChoice> mouseCursor(CanvasEditor& editor, Shape& shape,
                                                  const CanvasPointerEvent& event);

  // Drawing, onto the editor's canvas over the painted page.
  virtual void draw(CanvasEditor&, Shape&) {}
  virtual void drawDragging(CanvasEditor&, Shape&, const CanvasPointerEvent&) {}
  virtual void drawHovering(CanvasEditor&, Shape&, const CanvasPointerEvent&) {}

  // Hooks of the drag: open the action, change the document, close the action.
  virtual void initialize(CanvasEditor&, Shape&, const CanvasPointerEvent&) {}
  virtual void update(CanvasEditor&, Shape&, const CanvasPointerEvent&) {}
  virtual void finalize(CanvasEditor&, Shape&, const CanvasPointerEvent&) {}

  // The drag protocol; each returns whether the controller handled the event.
  virtual bool pointerDown(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event);
  virtual bool pointerMove(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event);
  virtual bool pointerUp(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event);
  virtual bool keyDown(CanvasEditor& editor, Shape& shape, const CanvasKeyEvent& event);
  virtual bool keyUp(CanvasEditor&, Shape&, const CanvasKeyEvent&) { return false; }
  // The drag was taken away (pointer cancelled, tool switched, document replaced): what it
  // changed is undone and the controller is idle. Nothing happens when it is not dragging.
  virtual void cancel(CanvasEditor& editor);

  // Whether the pointer has left the press point during this drag.
  bool moved() const { return moved_; }

 protected:
  // Opens an action unless one is open (a drag is always one action).
  static void openAction(CanvasEditor& editor, std::string_view name);
  // Closes the open action: recorded when it changed the document, cancelled when its changes
  // cancel out (a drag back to where it started, a click) or it holds none.
  static void closeAction(CanvasEditor& editor);
  // Undoes the open action, if any, and brings the display back in line.
  static void cancelOpenAction(CanvasEditor& editor);
  // Sets the current points from the event, keeping the previous ones.
  void setDragPoints(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event);

 private:
  bool moved_ = false;
};

// Whether the open action of the history leaves the document as it was before the action
// (every recorded assignment puts back the value it replaced and nothing else was recorded).
bool openActionChangesNothing(CanvasEditor& editor);

}  // namespace velmo
