#pragma once
// The "Line" tool, drawn two ways. A drag draws one segment from the press to the release. A
// click without movement starts click-by-click drawing: each click fixes a point, and the line is
// finished by a click on its last point (or a double-click), by Enter or Escape (keeping the fixed
// points), or by a click that closes it on its first point. Shift keeps segments at multiples of
// 15 degrees. Switching to another tool finishes the line with its fixed points.
#include "editor/selection_model.h"
#include "editor/tools/snapping_handler.h"

namespace velmo {

class LineFactoryHandler : public SnappingHandler {
 public:
  static constexpr const char* kId = "Line";
  static constexpr double kMinLength = 2;

  explicit LineFactoryHandler(Options options = {})
      : SnappingHandler(kId, options, PointSnapper(false, true), OwnGestures{}) {}

  Path points;                 // the fixed points (GCS)
  bool closed = false;         // the rubber point sits on the first point
  bool draggingMoved = false;  // the pointer moved since the press
  bool multiPointMode = false;
  ShapePtr shape;

  void reset() override;
  void onActivate(CanvasEditor& editor) override;
  void onDeactivate(CanvasEditor& editor) override;
  // Ends the line with its fixed points only (the rubber segment is dropped).
  void finishMultipointMode(CanvasEditor& editor);

 protected:
  void onPointerDown(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void onPointerMove(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void onPointerUp(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  bool onKeyDown(CanvasEditor& editor, const CanvasKeyEvent& event) override;
  void onCancel(CanvasEditor& editor) override;

 private:
  void start(CanvasEditor& editor);
  // Sets the path to the fixed points and the rubber point.
  void updateRubber(CanvasEditor& editor, const CanvasPointerEvent& event);
  void setPath(CanvasEditor& editor, const Path& path);
  // Keeps the line (an "insert" action) unless it is shorter than 2; then idle again.
  void finish(CanvasEditor& editor);
  void end(CanvasEditor& editor);
};

}  // namespace velmo
