#pragma once
// Decides, for each pointer, touch, wheel, key and drop event on the surface, whether the view
// pans or zooms, the editor acts itself, or the active tool gets it.
//
// One owner per gesture: whoever takes a press (a pan, or the tool active at that moment) keeps
// it until exactly one matching release or cancel, whatever happens meanwhile (space pressed, a
// pinch, the editor disabled, another tool, another document). The listeners capture the
// pointer on every accepted press, so the release comes back even over overlays or outside the
// surface; a move with no button held counts as the release. Every call into a tool is guarded:
// an exception cancels the open action, resets the tool and is logged.
//
// Positions come in layout pixels relative to the surface; events to tools carry surface
// pixels. Each entry returns result bits telling the listener what to do with the DOM event.
#include <memory>
#include <optional>
#include <string>

#include "core/event_emitter.h"
#include "editor/input/canvas_pointer_event.h"
#include "editor/input/edge_auto_scroller.h"
#include "engine_constants.h"

namespace velmo {

class CanvasEditor;
class Connector;
class Handler;
class Shape;

// What the listener does with the DOM event (bits of each entry's result).
inline constexpr unsigned kCapturePointer = 1;  // setPointerCapture for this pointer
inline constexpr unsigned kReleasePointer = 2;  // the gesture ended
inline constexpr unsigned kPreventDefault = 4;
inline constexpr unsigned kStopPropagation = 8;  // stop the event at once, for every later listener
inline constexpr unsigned kTimerRunning = 16;    // the auto-scroll tick should run (tick() every interval)

// One DOM pointer event, as the listener reads it.
struct PointerInput {
  double x = 0;  // layout pixels from the surface's left-top corner
  double y = 0;
  int button = kPrimaryButton;  // the button that changed (kNoButton on a plain move)
  unsigned buttons = 0;         // the buttons held, one bit each (1 primary, 4 middle, 2 secondary)
  unsigned modifiers = 0;       // ModifierBit
};

struct WheelInput {
  double x = 0, y = 0;  // layout pixels
  double deltaX = 0, deltaY = 0;
  int deltaMode = 0;  // 0 pixels, 1 lines, 2 pages
  unsigned modifiers = 0;
};

class InputRouter {
 public:
  enum class Gesture { None, Pan, Tool, Pinch };

  // Wheel deltas in lines are this many layout pixels per line.
  static constexpr double kLinePixels = 16;
  // A pinch starts zooming once the fingers are this far apart (layout pixels).
  static constexpr double kMinPinchDistance = 1;
  // A click whose release is farther than this from its press (layout pixels) was a drag: GTK's
  // default double-click distance, within which the web view counts presses as one click series.
  static constexpr double kDoubleClickDistance = 5;
  // A double-click on a connector labels it at the click when a segment is nearer than this
  // (document units).
  static constexpr double kConnectorLabelReach = 2 * HANDLE_HALF_SIZE;

  explicit InputRouter(CanvasEditor& editor);

  unsigned pointerDown(const PointerInput& input);
  unsigned pointerMove(const PointerInput& input);
  unsigned pointerUp(const PointerInput& input);
  // pointercancel, or the capture lost without a release: the gesture is cancelled.
  unsigned pointerCancel();
  // Touches: count fingers down, (x, y) the first finger or the middle of the first two,
  // distance between the first two (layout pixels).
  unsigned touchStart(int count, double x, double y, double distance);
  unsigned touchMove(int count, double x, double y, double distance);
  unsigned touchEnd();
  unsigned wheel(const WheelInput& input);
  // The web view counts a double-click by where and when its two presses were, so a quick second
  // drag from the first press's point is one too: a double-click either of whose presses was
  // released beyond kDoubleClickDistance from where it began is ignored.
  unsigned dblClick(double x, double y, unsigned modifiers);
  unsigned keyDown(const CanvasKeyEvent& event);
  unsigned keyUp(const CanvasKeyEvent& event);
  // The surface or the window lost focus, or the page was hidden: held keys and buttons are
  // forgotten and a running gesture is cancelled.
  unsigned blur();
  // The auto-scroller's timer fired.
  unsigned tick();
  // A drop at (x, y): the event the owner of the drop gets.
  CanvasPointerEvent drop(double x, double y, unsigned modifiers);

  // Ends a running gesture as if its button were released where the pointer last was (before
  // something else starts an action, undo or redo). Nothing when no gesture runs.
  void finishGesture();
  // Cancels a running gesture: its owner undoes what it did. Nothing when no gesture runs.
  void cancelGesture();
  Gesture gesture() const { return gesture_; }
  // True while a tool's drag holds the pointer.
  bool toolGestureRunning() const { return gesture_ == Gesture::Tool; }

  // The pointer event for a position in layout pixels.
  CanvasPointerEvent toCanvasPointerEvent(double x, double y, int button, unsigned modifiers) const;

  bool spaceKeyDown = false;
  bool leftButtonDown = false;
  bool midButtonDown = false;
  double downX = 0, downY = 0;  // layout pixels, last position of a pan
  bool isPinching = false;
  double initialScale = 1;
  double initialDistance = 0;
  Point touchPoint{-1, -1};  // layout pixels

  EdgeAutoScroller autoScroller;

  EventEmitter<CanvasPointerEvent> onPointerDown;
  EventEmitter<CanvasPointerEvent> onPointerMove;
  EventEmitter<CanvasPointerEvent> onPointerUp;
  EventEmitter<CanvasKeyEvent> onKeyDown;
  EventEmitter<CanvasKeyEvent> onKeyUp;
  struct DblClick {
    Shape* shape;  // the topmost visible shape under the pointer, or null
    Point point;   // GCS
  };
  EventEmitter<DblClick> onDblClick;

 private:
  bool toolReceivesInput() const;
  void setButton(int button, bool down);
  // Ends the gesture with a release of its button; the owner gets exactly one pointerUp.
  void endGesture(const CanvasPointerEvent& event);
  void clearGesture();
  // The document point under a position in layout pixels.
  Point documentPoint(double x, double y) const;
  void zoomAbout(double x, double y, double scale);
  unsigned timerBit() const;
  // Runs call on tool; an exception cancels the open action, resets the tool, ends its gesture
  // and is logged.
  template <class Call>
  void guarded(const std::shared_ptr<Handler>& tool, const char* what, Call&& call);
  // A primary release at (x, y) (layout pixels) ends the press that began at pressPoint_.
  void primaryReleased(double x, double y);
  void pressEnded(bool dragged);
  // An empty label anchored on connector at the point p (GCS), inserted and announced.
  void addConnectorLabel(Connector& connector, const Point& p);

  CanvasEditor& editor_;
  Gesture gesture_ = Gesture::None;
  int gestureButton_ = kPrimaryButton;
  std::shared_ptr<Handler> owner_;  // the tool that took the press
  CanvasPointerEvent lastEvent_;
  std::optional<Point> pressPoint_;    // the last primary press not yet released (layout pixels)
  bool lastPressDragged_ = false;      // the last primary press was released far from where it began
  bool previousPressDragged_ = false;  // the one before it was
};

}  // namespace velmo
