#pragma once
// The freehand and highlighter tools: a primary drag draws a stroke through every pointer
// position. The press opens "insert" with the stroke; each move sets its path again from the
// raw points, one transaction each (the history keeps one old path per action, not one per
// move); the release keeps it unless it is shorter than 2. Both stay active after a stroke.
#include <vector>

#include "editor/selection_model.h"
#include "editor/tools/handler.h"

namespace velmo {

class StrokeFactoryHandler : public Handler {
 public:
  static constexpr double kMinLength = 2;

  StrokeFactoryHandler(std::string id, Options options, bool closes)
      : Handler(std::move(id), options), closes_(closes) {}

  Path draggingPoints;  // every pointer position of the stroke (GCS)
  ShapePtr shape;
  bool closed = false;  // the newest point lies on the first

  void reset() override;
  void onActivate(CanvasEditor& editor) override;
  void onDeactivate(CanvasEditor& editor) override;
  void initialize(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void update(CanvasEditor& editor, const CanvasPointerEvent& event) override;
  void finalize(CanvasEditor& editor, const CanvasPointerEvent& event) override;

 protected:
  virtual ShapePtr create(CanvasEditor& editor, const Path& points) = 0;

 private:
  bool closes_;
};

// A pen stroke 8 wide; a stroke that ends within 6 of its start ends exactly on it.
class FreehandFactoryHandler : public StrokeFactoryHandler {
 public:
  static constexpr const char* kId = "Freehand";
  explicit FreehandFactoryHandler(Options options = {.defaultLock = true})
      : StrokeFactoryHandler(kId, options, true) {}

 protected:
  ShapePtr create(CanvasEditor& editor, const Path& points) override;
};

// A wide translucent yellow stroke; never closes.
class HighlighterFactoryHandler : public StrokeFactoryHandler {
 public:
  static constexpr const char* kId = "Highlighter";
  explicit HighlighterFactoryHandler(Options options = {.defaultLock = true})
      : StrokeFactoryHandler(kId, options, false) {}

 protected:
  ShapePtr create(CanvasEditor& editor, const Path& points) override;
};

}  // namespace velmo
