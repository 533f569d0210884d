/*
 * Turns a held primary drag near the surface's edge into repeated small moves of the view's
 * origin. pointerDown arms it, pointerMove chooses a direction per axis, and tick applies that
 * direction until pointerUp clears it. A pointer resting at the edge therefore keeps scrolling
 * without further moves.
 */
#include "editor/input/edge_auto_scroller.h"

#include <cmath>

#include "editor/canvas_editor.h"
#include "editor/input/canvas_pointer_event.h"

namespace velmo {
namespace {

// Halves toward positive infinity, as the view's pixel grid expects.
double roundHalfUp(double value) { return std::floor(value + 0.5); }

double stepFor(double position, double extent, double margin) {
  // With extent 800 and margin 60, position 750 gives -2, 50 gives 2 and 400 gives 0.
  if (position > extent - margin) return -EdgeAutoScroller::kStep;
  if (position < margin) return EdgeAutoScroller::kStep;
  return 0;
}

}  // namespace

void EdgeAutoScroller::pointerDown(const CanvasPointerEvent& event) {
  if (enabled_ && event.button == kPrimaryButton) running_ = true;
}

void EdgeAutoScroller::pointerMove(const CanvasPointerEvent& event) {
  if (!enabled_ || !running_ || !event.leftButtonDown) return;
  // Event positions are in surface pixels, so the layout margin is scaled by the ratio to match.
  const double margin = kMargin * editor_.canvas().ratio;
  const Size size = editor_.getSize();
  dx_ = stepFor(event.x, size.width, margin);
  dy_ = stepFor(event.y, size.height, margin);
}

void EdgeAutoScroller::pointerUp() {
  running_ = false;
  dx_ = 0;
  dy_ = 0;
}

bool EdgeAutoScroller::tick(bool spaceKeyDown) {
  if (!running_ || spaceKeyDown || (dx_ == 0 && dy_ == 0)) return false;
  // Through setOrigin, so the page remembers its view and its drawn layer is redrawn.
  const Point before = editor_.getOrigin();
  Point after = before;
  if (dx_ != 0) after.x = roundHalfUp(before.x + dx_);
  if (dy_ != 0) after.y = roundHalfUp(before.y + dy_);
  if (after.x == before.x && after.y == before.y) return false;
  editor_.setOrigin(after.x, after.y);
  return true;
}

}  // namespace velmo
