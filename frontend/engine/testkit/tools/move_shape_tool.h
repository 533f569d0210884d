#pragma once
// A tool for window checks of input routing: a primary drag that starts on a shape moves it, as
// one action "move" of one transaction per step. It stays active after each drag.
#include "editor/tools/handler.h"

namespace velmo::testkit {

class MoveShapeTool : public Handler {
 public:
  static constexpr const char* kId = "TestMove";
  MoveShapeTool() : Handler(kId, HandlerOptions{.defaultLock = true}) {}

  void initialize(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void update(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void finalize(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void reset() override;

 private:
  std::string shapeId_;
  Point start_{0, 0};
};

}  // namespace velmo::testkit
