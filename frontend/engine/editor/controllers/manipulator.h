#pragma once
// The editing of one kind of selected shape: an ordered list of controllers, the first in the
// list having priority (it takes a press first and its handle is painted on top). The select
// tool hands a selected shape's events to the manipulator registered for its type, and those of
// a multi-selection to the one registered as "selections", with the page as the shape.
//
// A locked shape (enable false) is handled by no controller, however it came to be selected.
#include <memory>
#include <optional>
#include <vector>

#include "editor/controllers/controller.h"

namespace velmo {

class Manipulator {
 public:
  Manipulator() = default;
  virtual ~Manipulator() = default;
  Manipulator(const Manipulator&) = delete;
  Manipulator& operator=(const Manipulator&) = delete;

  std::vector<std::unique_ptr<Controller>> controllers;
  // The controller that took the current press, or null.
  Controller* draggingController = nullptr;

  // Appends a controller made with this manipulator as its owner; returns it.
  template <class C, class... Args>
  C& add(Args&&... args) {
    auto controller = std::make_unique<C>(*this, std::forward<Args>(args)...);
    C& ref = *controller;
    controllers.push_back(std::move(controller));
    return ref;
  }

  bool isDragging() const;
  bool mouseIn(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event);
  // Only the controllers that draw a handle.
  bool mouseInHandles(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event);
  // The dragging controller's cursor; else the first active controller under the pointer's.
  std::optional<CursorChoice> mouseCursor(CanvasEditor& editor, Shape& shape,
                                          const CanvasPointerEvent& event);

  // The first controller in list order that is active, under the pointer and accepts the press
  // takes it. Returns whether one did.
  bool pointerDown(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event);
  // To the controller that took the press (false without one). Hover feedback is drawn by
  // drawHovering at the next frame.
  bool pointerMove(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event);
  bool pointerUp(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event);
  bool keyDown(CanvasEditor& editor, Shape& shape, const CanvasKeyEvent& event);
  bool keyUp(CanvasEditor& editor, Shape& shape, const CanvasKeyEvent& event);
  // The press was taken away: the dragging controller undoes its drag and nobody holds it.
  void cancel(CanvasEditor& editor);

  // The handles of every active controller, last to first, when no controller holds a press.
  void draw(CanvasEditor& editor, Shape& shape);
  // The feedback of the dragging controller.
  void drawDragging(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event);
  // The shape's outline in the selection colour (width in screen pixels), then each active
  // controller's hover feedback.
  void drawHovering(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event, double width = 1.5);

 protected:
  // Whether the controllers may act on the shape at all (a locked shape's may not).
  static bool editable(const Shape& shape);
};

}  // namespace velmo
