#pragma once
// A state of a tool. A tool is a small state machine: the tool itself is the root state, each
// phase of a gesture (idle, dragging, ...) a child state with its own handlers. An event runs the
// state's own handler first, then goes to the active child, so a phase only handles what happens
// during that phase. transition() leaves the active child (onExit) and enters another (onEnter).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/input/canvas_pointer_event.h"

namespace velmo {

class CanvasEditor;

class ToolState {
 public:
  explicit ToolState(std::string id) : id_(std::move(id)) {}
  virtual ~ToolState() = default;
  ToolState(const ToolState&) = delete;
  ToolState& operator=(const ToolState&) = delete;

  const std::string& id() const { return id_; }
  ToolState* parent() const { return parent_; }
  // The active child, or null for a state without children.
  ToolState* current() const { return current_; }
  // The first child added is the initial one.
  template <class State, class... Args>
  State& addChild(Args&&... args) {
    auto child = std::make_unique<State>(std::forward<Args>(args)...);
    State& added = *child;
    added.parent_ = this;
    children_.push_back(std::move(child));
    if (!current_) current_ = &added;
    return added;
  }
  ToolState* child(std::string_view id) const;
  // The chain of active states below this one, "idle" or "dragging.resizing".
  std::string path() const;

  // Leaves the active child and enters the child named id (whose own initial child becomes
  // active). event is what caused the transition, when a pointer event did. Throws
  // std::invalid_argument for an unknown child.
  void transition(CanvasEditor& editor, std::string_view id, const CanvasPointerEvent* event = nullptr);
  // Back to the initial child at every level, without running any handler.
  void resetStates();

  void handlePointerDown(CanvasEditor& editor, const CanvasPointerEvent& event);
  void handlePointerMove(CanvasEditor& editor, const CanvasPointerEvent& event);
  void handlePointerUp(CanvasEditor& editor, const CanvasPointerEvent& event);
  // True when this state or an active child consumed the key.
  bool handleKeyDown(CanvasEditor& editor, const CanvasKeyEvent& event);
  void handleKeyUp(CanvasEditor& editor, const CanvasKeyEvent& event);
  // The gesture was taken away before its release.
  void handleCancel(CanvasEditor& editor);

 protected:
  virtual void onEnter(CanvasEditor&, const CanvasPointerEvent*) {}
  virtual void onExit(CanvasEditor&) {}
  virtual void onPointerDown(CanvasEditor&, const CanvasPointerEvent&) {}
  virtual void onPointerMove(CanvasEditor&, const CanvasPointerEvent&) {}
  virtual void onPointerUp(CanvasEditor&, const CanvasPointerEvent&) {}
  virtual bool onKeyDown(CanvasEditor&, const CanvasKeyEvent&) { return false; }
  virtual void onKeyUp(CanvasEditor&, const CanvasKeyEvent&) {}
  virtual void onCancel(CanvasEditor&) {}

 private:
  std::string id_;
  ToolState* parent_ = nullptr;
  ToolState* current_ = nullptr;
  std::vector<std::unique_ptr<ToolState>> children_;
};

}  // namespace velmo
