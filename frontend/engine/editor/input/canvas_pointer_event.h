#pragma once
// What the tools receive for each pointer and key event: positions in surface (device) pixels,
// the button and the modifier keys.
#include <string>

#include "graphics/painter/canvas_pointer_event.h"
#include "model/geometry/types.h"

namespace velmo {

// Buttons as the platform numbers them; kNoButton is a move with nothing held.
inline constexpr int kNoButton = -1;
inline constexpr int kPrimaryButton = 0;
inline constexpr int kMiddleButton = 1;
inline constexpr int kSecondaryButton = 2;

// Modifier keys as one bit each, the way the input listeners pass them.
enum ModifierBit : unsigned { kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8 };

struct CanvasKeyEvent {
  std::string key;   // "Escape", "a", " "
  std::string code;  // "Escape", "KeyA", "Space"
  bool shiftDown = false;
  bool altDown = false;
  bool ctrlDown = false;
  bool metaDown = false;
  bool modDown = false;
};

inline void setModifiers(CanvasPointerEvent& event, unsigned modifiers) {
  event.shiftDown = (modifiers & kShift) != 0;
  event.altDown = (modifiers & kAlt) != 0;
  event.ctrlDown = (modifiers & kCtrl) != 0;
  event.modDown = (modifiers & (kCtrl | kMeta)) != 0;
}

inline void setModifiers(CanvasKeyEvent& event, unsigned modifiers) {
  event.shiftDown = (modifiers & kShift) != 0;
  event.altDown = (modifiers & kAlt) != 0;
  event.ctrlDown = (modifiers & kCtrl) != 0;
  event.metaDown = (modifiers & kMeta) != 0;
  event.modDown = event.ctrlDown || event.metaDown;
}

}  // namespace velmo
