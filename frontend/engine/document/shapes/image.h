#pragma once
// A picture in a box. The picture comes only from the shape's own data (a data address of a
// raster or SVG image); the host decodes it and the engine draws it by handle.
#include <optional>
#include <string>

#include "document/shapes/box.h"

namespace velmo {

class Image : public Box {
 public:
  Image();
  static const FieldTable& classFields();

  const std::string& imageData() const { return stringField(classFields().id("imageData")); }

  // The picture's corners are rounded like the box's; an image has no border and no text.
  void renderDefault(DisplayListCanvas& canvas) override;
  // The handle of the picture last drawn, when there is one.
  std::optional<ImageHandle> imageHandle() const { return handle_; }

 private:
  // The data the handle was acquired for: a changed `imageData` acquires the new picture.
  std::string handleSource_;
  std::optional<ImageHandle> handle_;
};

}  // namespace velmo
