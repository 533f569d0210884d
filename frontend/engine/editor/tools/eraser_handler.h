#pragma once
// The "Eraser" tool: a primary drag fades every shape it passes over, and the release deletes
// them all in one "delete" action (one undo brings them back as they were). Escape or a cancel
// before the release restores them. Only the points where moves arrive are tested.
#include <vector>

#include "editor/selection_model.h"
#include "editor/tools/handler.h"

namespace velmo {

class EraserHandler : public Handler {
 public:
  static constexpr const char* kId = "Eraser";
  // How much of its opacity a touched shape keeps until the release deletes it.
  static constexpr double kFade = 0.15;

  explicit EraserHandler(HandlerOptions options = {.defaultLock = true}) : Handler(kId, options) {}

  double dx = 0;
  double dy = 0;
  ShapeList deletingShapes;  // touched during the current drag, in touch order

  void reset() override;
  // Fades the topmost shape at point (GCS) and remembers it, once per drag.
  void addToDeletingShapes(CanvasEditor& editor, const Point& point);
  void onActivate(CanvasEditor& editor) override;
  void onDeactivate(CanvasEditor& editor) override;
  void initialize(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void update(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void finalize(CanvasEditor& editor, const CanvasPointerEvent& event) override;
};

}  // namespace velmo
