/*
 * Runs a small state machine over surface input: gesture_ says what holds the pointer,
 * gestureButton_ which button must be released, and owner_ which tool gets the events. pointerDown
 * sets these three, pointerMove and pointerUp follow them, and endGesture or cancelGesture clears
 * them through clearGesture before the owner is told. A two-finger touch replaces a running pan or
 * tool drag with a pinch. Calls into tools pass through guarded, which can itself end the gesture,
 * so callers look at gesture_ again afterwards where their result depends on it.
 */
#include "editor/input/input_router.h"

#include <cmath>
#include <exception>
#include <string>

#include "core/log.h"
#include "document/shapes/connector.h"
#include "editor/canvas_editor.h"
#include "editor/controllers/anchor_geometry.h"
#include "editor/tools/handler.h"
#include "editor/tools/shape_insertion.h"
#include "engine_constants.h"
#include "model/coords/canvas_utils.h"

namespace velmo {
namespace {

// The bit of `buttons` that holds a `button`.
unsigned buttonBit(int button) {
  // The numbering of buttons and the order of their bits differ: middle is button 1 but bit 4,
  // secondary is button 2 but bit 2. From button 3 on they agree again (3 gives 8), and kNoButton
  // gives 0.
  switch (button) {
    case 0:
      return 1;
    case 1:
      return 4;
    case 2:
      return 2;
    default:
      return button > 2 && button < 16 ? 1u << button : 0;
  }
}

}  // namespace

InputRouter::InputRouter(CanvasEditor& editor) : autoScroller(editor), editor_(editor) {}

CanvasPointerEvent InputRouter::toCanvasPointerEvent(double x, double y, int button,
                                                     unsigned modifiers) const {
  const double ratio = editor_.canvas().ratio;
  CanvasPointerEvent event;
  event.x = x * ratio;
  event.y = y * ratio;
  event.button = button;
  setModifiers(event, modifiers);
  return event;
}

Point InputRouter::documentPoint(double x, double y) const {
  const double ratio = editor_.canvas().ratio;
  return canvasUtils::ccs2gcs(editor_.canvas(), Point{x * ratio, y * ratio});
}

// Keeps the document point under (x, y) in place. If that position reads 100 before the scale
// change and 50 after it, the origin moves by -50 and the position reads 100 again.
void InputRouter::zoomAbout(double x, double y, double scale) {
  const Point before = documentPoint(x, y);
  editor_.setScale(scale);
  const Point after = documentPoint(x, y);
  editor_.moveOrigin(after.x - before.x, after.y - before.y);
}

bool InputRouter::toolReceivesInput() const {
  return editor_.getEnabled() && editor_.getActiveHandler() && !isPinching && !spaceKeyDown;
}

// Only the primary and middle buttons have flags; a secondary press is known only through
// gestureButton_.
void InputRouter::setButton(int button, bool down) {
  if (button == kPrimaryButton) leftButtonDown = down;
  if (button == kMiddleButton) midButtonDown = down;
}

unsigned InputRouter::timerBit() const { return autoScroller.running() ? kTimerRunning : 0; }

// Callers pass their own copy of the shared pointer, not owner_ itself, because clearGesture
// resets owner_ while the tool is still in use.
template <class Call>
void InputRouter::guarded(const std::shared_ptr<Handler>& tool, const char* what, Call&& call) {
  try {
    call();
    return;
  } catch (const std::exception& error) {
    logError("The tool \"" + tool->id() + "\" failed in " + what + ": " + error.what());
  } catch (...) {
    logError("The tool \"" + tool->id() + "\" failed in " + what);
  }
  // Whatever the tool had begun is undone; it starts again from idle.
  if (editor_.transform().action()) {
    try {
      editor_.transform().cancelAction();
    } catch (const std::exception& error) {
      logError(std::string("Cancelling the failed tool's action failed: ") + error.what());
    }
  }
  tool->resetStates();
  tool->reset();
  // A failing tool that does not own the gesture, such as one that was only hovered, leaves the
  // gesture alone.
  if (owner_ == tool) clearGesture();
  editor_.repaint();
}

// Does nothing when no press is open, so a release seen by both a move and pointerUp counts once.
// A press at (10, 10) released at (13, 14) is exactly 5 away and still a click; at (14, 14) it is
// a drag.
void InputRouter::primaryReleased(double x, double y) {
  if (pressPoint_) pressEnded(std::hypot(x - pressPoint_->x, y - pressPoint_->y) > kDoubleClickDistance);
}

// Shifts a history of two presses, which dblClick reads to judge both halves of a double-click.
void InputRouter::pressEnded(bool dragged) {
  previousPressDragged_ = lastPressDragged_;
  lastPressDragged_ = dragged;
  pressPoint_.reset();
}

// Uses gestureButton_ to drop the held flag. Callers that still need the gesture or its owner must
// copy them first.
void InputRouter::clearGesture() {
  setButton(gestureButton_, false);
  gesture_ = Gesture::None;
  owner_.reset();
  autoScroller.pointerUp();
}

// ---- Pointer ----

unsigned InputRouter::pointerDown(const PointerInput& input) {
  // Recorded before the enabled check, so the press history stays complete while the editor is
  // disabled.
  if (input.button == kPrimaryButton) pressPoint_ = Point{input.x, input.y};
  if (!editor_.getEnabled()) return 0;
  // Another button during a gesture: the gesture keeps its owner and its button.
  if (gesture_ != Gesture::None) return kPreventDefault;
  editor_.focus();
  setButton(input.button, true);
  CanvasPointerEvent event = toCanvasPointerEvent(input.x, input.y, input.button, input.modifiers);
  event.leftButtonDown = leftButtonDown;
  lastEvent_ = event;
  if (spaceKeyDown) editor_.setCursor(std::string(Cursor::GRAB));

  unsigned result = 0;
  // setButton has already run, so this very press counts. A pan is tested first and thus wins over
  // the active tool.
  if (midButtonDown || (spaceKeyDown && leftButtonDown)) {
    editor_.setCursor(std::string(Cursor::GRABBING));
    downX = input.x;
    downY = input.y;
    gesture_ = Gesture::Pan;
    gestureButton_ = input.button;
    result = kCapturePointer;
  } else if (toolReceivesInput()) {
    owner_ = editor_.activeHandlerPtr();
    gesture_ = Gesture::Tool;
    gestureButton_ = input.button;
    autoScroller.pointerDown(event);
    const auto tool = owner_;
    guarded(tool, "pointerDown", [&] {
      // The tool is moved to the press position first, so its pointerDown follows a pointerMove at
      // the same point.
      tool->pointerMove(editor_, event);
      tool->pointerDown(editor_, event);
    });
    // If the tool threw, guarded has cleared the gesture and the pointer must not be captured.
    if (gesture_ == Gesture::Tool) {
      if (input.button == kSecondaryButton) {
        // The context menu that opens takes the release, and the web view never reports it: a
        // secondary press is a click, ended here, with nothing captured.
        endGesture(event);
      } else {
        result = kCapturePointer | timerBit();
      }
    }
  } else {
    // Nobody took the press, so its button is not remembered as held.
    setButton(input.button, false);
  }
  onPointerDown.emit(event);
  return result;
}

unsigned InputRouter::pointerMove(const PointerInput& input) {
  // A move without the primary bit shows that the primary button is up, even if pointerUp was not
  // called for it.
  if ((input.buttons & buttonBit(kPrimaryButton)) == 0) primaryReleased(input.x, input.y);
  // The release never came (it happened where this surface could not hear it): the gesture
  // ends here as a release of the button it began with.
  if (gesture_ != Gesture::None && gesture_ != Gesture::Pinch &&
      (input.buttons & buttonBit(gestureButton_)) == 0) {
    // The move's own button may be kNoButton, so the release is built with the button that began
    // the gesture.
    CanvasPointerEvent event = toCanvasPointerEvent(input.x, input.y, gestureButton_, input.modifiers);
    endGesture(event);
    onPointerUp.emit(event);
    return kReleasePointer;
  }
  if (input.buttons == 0) {
    leftButtonDown = false;
    midButtonDown = false;
  }
  if (!editor_.getEnabled()) return 0;

  CanvasPointerEvent event = toCanvasPointerEvent(input.x, input.y, input.button, input.modifiers);
  event.leftButtonDown = leftButtonDown;
  lastEvent_ = event;
  switch (gesture_) {
    case Gesture::Pan: {
      editor_.setCursor(std::string(Cursor::GRABBING));
      const double scale = editor_.getScale();
      // Layout pixels become document units: 30 pixels at scale 1.5 move the origin by 20.
      editor_.moveOrigin((input.x - downX) / scale, (input.y - downY) / scale);
      // Each move is measured from the previous one, so the start point must advance or earlier
      // distance would be added again.
      downX = input.x;
      downY = input.y;
      break;
    }
    case Gesture::Tool: {
      autoScroller.pointerMove(event);
      const auto tool = owner_;
      guarded(tool, "pointerMove", [&] { tool->pointerMove(editor_, event); });
      if (gesture_ == Gesture::None) {  // the tool failed
        onPointerMove.emit(event);
        return kReleasePointer;
      }
      break;
    }
    case Gesture::Pinch:
      break;
    case Gesture::None:
      if (spaceKeyDown) editor_.setCursor(std::string(Cursor::GRAB));
      if (toolReceivesInput()) {
        const auto tool = editor_.activeHandlerPtr();
        guarded(tool, "pointerMove", [&] { tool->pointerMove(editor_, event); });
      }
      break;
  }
  onPointerMove.emit(event);
  return timerBit();
}

unsigned InputRouter::pointerUp(const PointerInput& input) {
  if (input.button == kPrimaryButton) primaryReleased(input.x, input.y);
  CanvasPointerEvent event = toCanvasPointerEvent(input.x, input.y, input.button, input.modifiers);
  event.leftButtonDown = leftButtonDown;
  unsigned result = 0;
  // Releasing another button during a gesture does not end it. A pinch is ended by touchEnd
  // instead.
  if (gesture_ != Gesture::None && gesture_ != Gesture::Pinch && input.button == gestureButton_) {
    endGesture(event);
    result = kReleasePointer;
  } else if (gesture_ == Gesture::None) {
    setButton(input.button, false);
  }
  // The gesture has already ended by now even in a disabled editor; only the cursor change and the
  // listeners are skipped.
  if (!editor_.getEnabled()) return result;
  if (spaceKeyDown && gesture_ == Gesture::None) editor_.setCursor(std::string(Cursor::GRAB));
  onPointerUp.emit(event);
  return result;
}

unsigned InputRouter::pointerCancel() {
  // A cancelled press made no click, so it ends no double-click either.
  if (pressPoint_) pressEnded(true);
  // The pinch runs on touch events, so losing a pointer does not stop it.
  if (gesture_ == Gesture::Pinch) return 0;
  const bool running = gesture_ != Gesture::None;
  cancelGesture();
  leftButtonDown = false;
  midButtonDown = false;
  return running ? kReleasePointer : 0;
}

void InputRouter::endGesture(const CanvasPointerEvent& event) {
  const Gesture gesture = gesture_;
  const auto tool = owner_;
  // Cleared before the tool is called, so a finishGesture or cancelGesture reached from its
  // pointerUp finds nothing to end and the tool is not called twice.
  clearGesture();
  if (gesture == Gesture::Pan) {
    downX = 0;
    downY = 0;
    editor_.setCursor(std::string(spaceKeyDown ? Cursor::GRAB : Cursor::DEFAULT));
  } else if (gesture == Gesture::Tool && tool) {
    guarded(tool, "pointerUp", [&] { tool->pointerUp(editor_, event); });
  }
}

void InputRouter::finishGesture() {
  if (gesture_ == Gesture::Pan || gesture_ == Gesture::Tool) {
    // The last recorded event supplies the position and modifiers; its button may be kNoButton
    // after a move and is replaced.
    CanvasPointerEvent event = lastEvent_;
    event.button = gestureButton_;
    endGesture(event);
  }
}

void InputRouter::cancelGesture() {
  const Gesture gesture = gesture_;
  const auto tool = owner_;
  if (gesture == Gesture::None) return;
  // As in endGesture, the state is cleared first, so the tool's cancel cannot start a second
  // cancellation.
  clearGesture();
  if (gesture == Gesture::Pinch) {
    touchEnd();
  } else if (gesture == Gesture::Pan) {
    downX = 0;
    downY = 0;
    editor_.setCursor(std::string(spaceKeyDown ? Cursor::GRAB : Cursor::DEFAULT));
  } else if (tool) {
    guarded(tool, "cancel", [&] { tool->cancel(editor_); });
  }
}

// ---- Touch ----

unsigned InputRouter::touchStart(int count, double x, double y, double distance) {
  if (!editor_.getEnabled()) return 0;
  editor_.focus();
  if (count != 2) return 0;
  // The first finger's press began a gesture of its own; the pinch replaces it.
  if (gesture_ == Gesture::Tool || gesture_ == Gesture::Pan) cancelGesture();
  gesture_ = Gesture::Pinch;
  isPinching = true;
  // Scale and distance are kept as the baseline for the whole pinch; touchPoint alone follows the
  // fingers.
  initialScale = editor_.getScale();
  initialDistance = distance;
  touchPoint = {x, y};
  return kPreventDefault;
}

unsigned InputRouter::touchMove(int count, double x, double y, double distance) {
  if (!editor_.getEnabled() || !isPinching || count != 2) return 0;
  // Fingers that start together have no distance to scale by; the pinch begins once they part.
  if (!(initialDistance >= kMinPinchDistance)) {
    if (distance >= kMinPinchDistance) {
      initialDistance = distance;
      initialScale = editor_.getScale();
    }
    touchPoint = {x, y};
    return kPreventDefault;
  }
  const Point before = documentPoint(touchPoint.x, touchPoint.y);
  // Computed from the baseline rather than the last step, so rounding does not build up: from
  // scale 1, fingers going from 100 to 150 apart give 1.5.
  editor_.setScale(initialScale * distance / initialDistance);
  const Point after = documentPoint(x, y);
  // The document point that was under the old midpoint is brought under the new one, so one step
  // both zooms and pans.
  editor_.moveOrigin(after.x - before.x, after.y - before.y);
  touchPoint = {x, y};
  return kPreventDefault;
}

unsigned InputRouter::touchEnd() {
  // Only a pinch is cleared, so lifting a finger leaves a tool drag or pan running.
  if (gesture_ == Gesture::Pinch) gesture_ = Gesture::None;
  isPinching = false;
  initialScale = 1;
  initialDistance = 0;
  touchPoint = {-1, -1};
  return kStopPropagation;
}

// ---- Wheel and double click ----

unsigned InputRouter::wheel(const WheelInput& input) {
  // The host page never scrolls under the editor, enabled or not.
  if (!editor_.getEnabled()) return kPreventDefault;
  const double layoutHeight = editor_.getSize().height / editor_.canvas().ratio;
  // Brings the three delta modes to layout pixels: 3 lines become 48, and one page is the
  // surface's layout height.
  const double unit = input.deltaMode == 1 ? kLinePixels : input.deltaMode == 2 ? layoutHeight : 1;
  const double across = -input.deltaX * unit;
  const double along = -input.deltaY * unit;
  // Stops a NaN or infinite delta before it reaches the origin or the scale.
  if (!std::isfinite(across) || !std::isfinite(along)) return kPreventDefault;
  if (input.modifiers & (kCtrl | kMeta)) {
    const double quarter = layoutHeight / 4;
    // A quarter of the height is the unit of zoom: at height 800, along 100 gives a factor of 1.5
    // and along -100 gives 1 / 1.5. A zero height would divide by zero.
    if (along != 0 && quarter > 0) {
      // Zooming out by a delta undoes zooming in by the same delta, and never reaches 0.
      const double factor = along > 0 ? 1 + along / quarter : 1 / (1 - along / quarter);
      zoomAbout(input.x, input.y, editor_.getScale() * factor);
    }
  } else if ((input.modifiers & kShift) && across == 0) {
    // Shift turns a purely vertical wheel sideways. A delta that already has a horizontal part is
    // used as it is.
    editor_.moveOrigin(along, 0);
  } else {
    editor_.moveOrigin(across, along);
  }
  return kPreventDefault;
}

unsigned InputRouter::dblClick(double x, double y, unsigned) {
  // Both presses of a double-click must have been clicks.
  if (lastPressDragged_ || previousPressDragged_ || !editor_.getEnabled()) return 0;
  editor_.focus();
  editor_.selection().deselectAll();
  const Point p = documentPoint(x, y);
  Shape* hit = nullptr;
  if (Page* page = editor_.getCurrentPage()) {
    page->visit([&](Shape& shape, Shape*) {
      // The first match in visiting order is kept, and the page itself never counts as a hit.
      if (!hit && &shape != page && shape.visible() && shape.containsPoint(editor_.canvas(), p)) hit = &shape;
    });
    // Empty canvas: an empty text at the point, announced so that its editor opens on it.
    if (!hit && editor_.options().allowCreateTextOnCanvas) {
      if (ShapePtr text = editor_.factory().createText({p, p})) insertion::insertNow(editor_, *page, text);
    }
    // The cast of a null hit is null, so empty canvas needs no separate test here.
    auto* connector = dynamic_cast<Connector*>(hit);
    if (connector && editor_.options().allowCreateTextOnConnector) addConnectorLabel(*connector, p);
  }
  // hit stays null when a text was just created, so listeners see that click as one on empty
  // canvas.
  onDblClick.emit(DblClick{hit, p});
  return 0;
}

void InputRouter::addConnectorLabel(Connector& connector, const Point& p) {
  // Anchored where the click lies along the connector, or halfway when it is not near a segment
  // (the connector is hit from farther away when zoomed out).
  const Point local = canvasUtils::gcs2lcs(editor_.canvas(), connector, p);
  const auto slide =
      anchorGeometry::slideTo(anchorGeometry::parentOutline(connector), local, kConnectorLabelReach);
  ShapePtr label = editor_.factory().createAnchoredText(slide ? slide->position : 0.5);
  // The creation is announced only once the insertion has succeeded.
  if (label && editor_.actions().insert(label, &connector)) editor_.factory().triggerCreate(label);
}

// ---- Keys ----

unsigned InputRouter::keyDown(const CanvasKeyEvent& event) {
  if (!editor_.getEnabled()) return 0;
  // Noted before the listeners and the tool run, since either may end the gesture; the result
  // compares it with the state afterwards.
  const bool running = gesture_ != Gesture::None;
  // Repeats of a held space are ignored. Space pressed during a drag sets the flag but leaves the
  // gesture and its cursor alone.
  if (event.code == "Space" && !spaceKeyDown) {
    spaceKeyDown = true;
    if (gesture_ == Gesture::None) editor_.setCursor(std::string(Cursor::GRAB));
  }
  editor_.focus();
  onKeyDown.emit(event);
  // During a drag the key goes to the tool that holds it.
  if (const auto tool = gesture_ == Gesture::Tool ? owner_ : editor_.activeHandlerPtr()) {
    guarded(tool, "keyDown", [&] { tool->keyDown(editor_, event); });
  }
  // The tool has already received Escape above, so it can react before the default tool is
  // activated.
  if (event.key == "Escape" && !editor_.tools().defaultHandlerId.empty()) {
    editor_.activateHandler(editor_.tools().defaultHandlerId);
  }
  // Escape may have ended the drag by activating another tool.
  return kPreventDefault | (running && gesture_ == Gesture::None ? kReleasePointer : 0);
}

unsigned InputRouter::keyUp(const CanvasKeyEvent& event) {
  if (!editor_.getEnabled()) return 0;
  if (event.code == "Space" && spaceKeyDown) {
    spaceKeyDown = false;
    // A running pan goes on without space; endGesture then picks the default cursor because the
    // flag is off.
    if (gesture_ == Gesture::None) editor_.setCursor(std::string(Cursor::DEFAULT));
  }
  editor_.focus();
  onKeyUp.emit(event);
  if (const auto tool = gesture_ == Gesture::Tool ? owner_ : editor_.activeHandlerPtr()) {
    guarded(tool, "keyUp", [&] { tool->keyUp(editor_, event); });
  }
  return kPreventDefault;
}

unsigned InputRouter::blur() {
  const bool space = spaceKeyDown;
  const bool running = gesture_ != Gesture::None;
  cancelGesture();
  spaceKeyDown = false;
  leftButtonDown = false;
  midButtonDown = false;
  if (isPinching) touchEnd();
  // Cancelling a pan while space was held has just set the grab cursor, so the default must be set
  // after it.
  if (space) editor_.setCursor(std::string(Cursor::DEFAULT));
  return running ? kReleasePointer : 0;
}

unsigned InputRouter::tick() {
  autoScroller.tick(spaceKeyDown);
  // Returned whether or not the view moved, so the timer keeps running while the drag is away from
  // the edges.
  return timerBit();
}

CanvasPointerEvent InputRouter::drop(double x, double y, unsigned modifiers) {
  // Being disabled only skips the focus; the event is returned either way.
  if (editor_.getEnabled()) editor_.focus();
  return toCanvasPointerEvent(x, y, kPrimaryButton, modifiers);
}

}  // namespace velmo
