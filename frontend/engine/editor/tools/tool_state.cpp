/*
 * Runs a tree of states in which each state owns its children and points to the active one. Events
 * travel from the root down the active chain, and transition switches the child at one level and
 * resets the levels below it.
 */
#include "editor/tools/tool_state.h"

#include <stdexcept>

namespace velmo {

ToolState* ToolState::child(std::string_view id) const {
  for (const auto& child : children_) {
    if (child->id() == id) return child.get();
  }
  return nullptr;
}

std::string ToolState::path() const {
  if (!current_) return "";
  const std::string below = current_->path();
  // Joins ids from the top down: an active "dragging" whose own child is "resizing" gives
  // "dragging.resizing", and a leaf adds nothing after its id.
  return below.empty() ? current_->id() : current_->id() + "." + below;
}

void ToolState::transition(CanvasEditor& editor, std::string_view id, const CanvasPointerEvent* event) {
  ToolState* next = child(id);
  // Checked before onExit, so an unknown id leaves the active child as it was.
  if (!next) throw std::invalid_argument("No state \"" + std::string(id) + "\" in \"" + id_ + "\"");
  if (current_) current_->onExit(editor);
  current_ = next;
  // Comes before onEnter, so the entered state starts with its initial descendants active. Those
  // descendants get no onEnter of their own.
  next->resetStates();
  next->onEnter(editor, event);
}

void ToolState::resetStates() {
  if (children_.empty()) return;
  current_ = children_.front().get();
  current_->resetStates();
}

void ToolState::handlePointerDown(CanvasEditor& editor, const CanvasPointerEvent& event) {
  onPointerDown(editor, event);
  // current_ is read after the own handler, so a transition made there sends this same event on to
  // the newly entered child.
  if (current_) current_->handlePointerDown(editor, event);
}

void ToolState::handlePointerMove(CanvasEditor& editor, const CanvasPointerEvent& event) {
  onPointerMove(editor, event);
  if (current_) current_->handlePointerMove(editor, event);
}

void ToolState::handlePointerUp(CanvasEditor& editor, const CanvasPointerEvent& event) {
  onPointerUp(editor, event);
  if (current_) current_->handlePointerUp(editor, event);
}

bool ToolState::handleKeyDown(CanvasEditor& editor, const CanvasKeyEvent& event) {
  bool consumed = onKeyDown(editor, event);
  // The child gets the key even when this state has consumed it.
  if (current_ && current_->handleKeyDown(editor, event)) consumed = true;
  return consumed;
}

void ToolState::handleKeyUp(CanvasEditor& editor, const CanvasKeyEvent& event) {
  onKeyUp(editor, event);
  if (current_) current_->handleKeyUp(editor, event);
}

void ToolState::handleCancel(CanvasEditor& editor) {
  onCancel(editor);
  if (current_) current_->handleCancel(editor);
}

}  // namespace velmo
