/*
 * Draws a picture through a handle from the engine's image cache and remembers which data the
 * handle belongs to, so repeated renders of the same data reuse it.
 */
#include "document/shapes/image.h"

#include "document/services/engine_services.h"

namespace velmo {

const FieldTable& Image::classFields() {
  static const FieldTable table("Image", &Box::classFields(),
                                {
                                    velmo::field("imageData", FieldKind::String, ""),
                                    velmo::field("imageWidth", FieldKind::Number, 0),
                                    velmo::field("imageHeight", FieldKind::Number, 0),
                                });
  return table;
}

Image::Image() : Box(classFields()) {
  setType("Image");
  setField(shapeFields().sizable, "ratio");
}

void Image::renderDefault(DisplayListCanvas& canvas) {
  const std::string& data = imageData();
  ImageCache* images = engineServices().images;
  if (!images || !isAcceptedImageData(data)) {
    // Handle and source are cleared together; data that becomes acceptable again is then acquired
    // afresh, and imageHandle() stops reporting the old picture.
    handle_.reset();
    handleSource_.clear();
    return;
  }
  if (!handle_ || handleSource_ != data) {
    handle_ = images->acquire(data);
    handleSource_ = data;
  }
  canvas.drawImage(*handle_, left(), top(), width(), height(), computeCorners());
}

}  // namespace velmo
