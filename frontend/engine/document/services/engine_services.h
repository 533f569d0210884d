#pragma once
// The services the document model needs from outside the engine. One set per process, set up
// at start (the web build installs its JavaScript implementations, native tests their fakes);
// a missing service means "not available": no pictures, no overlays.
#include <functional>

#include "document/services/image_cache.h"
#include "document/services/overlay_host.h"

namespace velmo {

struct EngineServices {
  ImageCache* images = nullptr;
  OverlayHost* overlays = nullptr;
  // Called with a handle whose picture finished decoding (set by whoever shows documents: it
  // re-renders the shapes using that picture and repaints).
  std::function<void(ImageHandle)> onImageLoaded;
};

EngineServices& engineServices();

// The host reports that a picture finished decoding.
void imageLoaded(ImageHandle image);

}  // namespace velmo
