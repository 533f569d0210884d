#pragma once
// Pictures the engine draws by handle. The host side (a JavaScript cache in the web build, a
// deterministic fake in native tests) owns the decoded pictures; the engine hands over a picture's
// data once, then asks whether it has loaded and how large it is, and draws it by handle.
#include <string>

#include "graphics/context/drawing_context.h"
#include "model/geometry/types.h"

namespace velmo {

class ImageCache {
 public:
  virtual ~ImageCache() = default;

  // The handle of the picture made from this data. The same data gives the same handle, so a
  // shape whose data changes back (undo) finds its earlier picture. Decoding may finish later:
  // the host then reports the handle through imageLoaded (engine_services.h).
  virtual ImageHandle acquire(const std::string& dataUrl) = 0;
  virtual bool loaded(ImageHandle image) const = 0;
  // The natural size of a loaded picture; zero while it loads or when it failed.
  virtual Size size(ImageHandle image) const = 0;
};

// Whether a document's image data may be used: a data address of a raster or SVG picture. Any
// other address (http, file, our own scheme) is never fetched because a document was opened.
bool isAcceptedImageData(const std::string& data);

}  // namespace velmo
