#pragma once
// The box-drawing tools: each names the factory call that makes its shape.
#include "editor/tools/box_factory_handler.h"

namespace velmo {

// Shift squares the rectangle while dragging.
class RectangleFactoryHandler : public BoxFactoryHandler {
 public:
  static constexpr const char* kId = "Rectangle";
  explicit RectangleFactoryHandler(Options options = {}) : BoxFactoryHandler(kId, options, true) {}

 protected:
  ShapePtr create(CanvasEditor& editor, const Rect& rect) override;
};

// Shift makes a circle.
class EllipseFactoryHandler : public BoxFactoryHandler {
 public:
  static constexpr const char* kId = "Ellipse";
  explicit EllipseFactoryHandler(Options options = {}) : BoxFactoryHandler(kId, options, true) {}

 protected:
  ShapePtr create(CanvasEditor& editor, const Rect& rect) override;
};

// A click makes a 100 × 100 mirror (the factory's size for a click); Shift is ignored.
class MirrorFactoryHandler : public BoxFactoryHandler {
 public:
  static constexpr const char* kId = "Mirror";
  explicit MirrorFactoryHandler(Options options = {}) : BoxFactoryHandler(kId, options, false) {}

 protected:
  ShapePtr create(CanvasEditor& editor, const Rect& rect) override;
};

// An empty icon with a 28 × 28 view box; Shift is ignored.
class IconFactoryHandler : public BoxFactoryHandler {
 public:
  static constexpr const char* kId = "Icon";
  static constexpr double kViewSize = 28;
  explicit IconFactoryHandler(Options options = {}) : BoxFactoryHandler(kId, options, false) {}

 protected:
  ShapePtr create(CanvasEditor& editor, const Rect& rect) override;
};

}  // namespace velmo
