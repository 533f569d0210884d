#pragma once

#include "model/geometry/types.h"

namespace velmo {

// What the engine needs from a platform pointer, mouse or synthetic touch event.
struct PointerEventSource {
  int button = 0;
  bool shiftKey = false;
  bool altKey = false;
  bool ctrlKey = false;
  bool metaKey = false;
  double touchDistance = 0;  // distance between the first two touches; 0 when not a pinch
};

// The engine's pointer event: a position in canvas pixels (CCS) with the button and modifiers.
struct CanvasPointerEvent {
  double x = 0;  // surface pixels from the surface's left-top corner
  double y = 0;
  int button = 0;
  bool shiftDown = false;
  bool altDown = false;
  bool ctrlDown = false;
  bool modDown = false;         // the command key or the control key
  bool leftButtonDown = false;  // never set here: the editor tracks the button itself
  double touchDistance = 0;     // layout pixels between two fingers, 0 otherwise

  CanvasPointerEvent() = default;
  CanvasPointerEvent(double x_, double y_, const PointerEventSource& source)
      : x(x_),
        y(y_),
        button(source.button),
        shiftDown(source.shiftKey),
        altDown(source.altKey),
        ctrlDown(source.ctrlKey),
        modDown(source.metaKey || source.ctrlKey),
        touchDistance(source.touchDistance) {}

  Point point() const { return {x, y}; }
};

}  // namespace velmo
