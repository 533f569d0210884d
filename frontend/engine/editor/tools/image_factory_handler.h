#pragma once
// The "Image" tool. Picking and reading the file happen in the page, asynchronously: the page
// shows its file picker when this tool becomes active and then calls insert with the picture
// read, or abandon when the picker was cancelled or the file could not be read. The tool has no
// pointer behaviour of its own; while the page waits it stays active.
#include <string>

#include "editor/factory/shape_factory.h"
#include "editor/tools/handler.h"

namespace velmo {

class ImageFactoryHandler : public Handler {
 public:
  static constexpr const char* kId = "Image";
  explicit ImageFactoryHandler(Options options = {}) : Handler(kId, options, OwnGestures{}) {}

  void onActivate(CanvasEditor& editor) override;
  // An image centred in the view, inserted as one "insert" action and announced, on the page
  // that was current when the tool became active, provided that page is still current and in
  // the document. Returns the new shape, or null when nothing was inserted. The tool completes
  // either way (unless it is no longer the active tool: the user moved on).
  ShapePtr insert(CanvasEditor& editor, const LoadedImage& image);
  // The picker was cancelled or the file failed: only completes the tool.
  void abandon(CanvasEditor& editor);

 private:
  bool active(CanvasEditor& editor) const;

  std::string pageId_;  // the current page when the tool became active
};

}  // namespace velmo
