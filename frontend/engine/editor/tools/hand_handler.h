#pragma once
// The "Hand" tool: a primary drag pans the view. The document point grabbed at the press stays
// under the pointer for the whole drag; no document data changes.
#include "editor/tools/handler.h"

namespace velmo {

class HandHandler : public Handler {
 public:
  static constexpr const char* kId = "Hand";
  explicit HandHandler(HandlerOptions options = {.defaultLock = true}) : Handler(kId, options) {}

  double dx = 0;  // the pan of the current move, GCS
  double dy = 0;

  void reset() override;
  void onActivate(CanvasEditor& editor) override;
  void onDeactivate(CanvasEditor& editor) override;
  void initialize(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void update(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void finalize(CanvasEditor& editor, const CanvasPointerEvent& event) override;
};

}  // namespace velmo
