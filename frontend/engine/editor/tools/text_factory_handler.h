#pragma once
// The "Text" tool: the press makes an empty text at the (snapped) press point, inserts it as one
// "insert" action and announces it, so the in-place editor opens on it; the rest of the gesture
// creates nothing and its release hands back to the default tool.
#include "editor/selection_model.h"
#include "editor/tools/snapping_handler.h"

namespace velmo {

class TextFactoryHandler : public SnappingHandler {
 public:
  static constexpr const char* kId = "Text";
  explicit TextFactoryHandler(Options options = {})
      : SnappingHandler(kId, options, PointSnapper(true, true)) {}

  ShapePtr shape;

  void reset() override;
  void initialize(CanvasEditor& editor, const CanvasPointerEvent& event) override;
};

// The "Embed" tool: the drag shows the rectangle; the release inserts an embed there (a click
// makes a 100 × 100 one) as one "insert" action.
class EmbedFactoryHandler : public SnappingHandler {
 public:
  static constexpr const char* kId = "Embed";
  explicit EmbedFactoryHandler(Options options = {})
      : SnappingHandler(kId, options, PointSnapper(true, true)) {}

  void initialize(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void update(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void finalize(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void drawDragging(CanvasEditor& editor, Canvas& canvas, const CanvasPointerEvent& event) override;
};

}  // namespace velmo
