#pragma once
// Page elements laid over the canvas (link badges, embedded frames). The engine decides
// where they go in display coordinates; the host (the web page, or a fake in native tests)
// owns the elements. The engine never touches the document object model itself.
#include <string>

#include "model/geometry/types.h"

namespace velmo {

class OverlayHost {
 public:
  virtual ~OverlayHost() = default;

  // A new badge that opens href in a new window; returns its handle. The host sets the address
  // and title as properties, never as markup.
  virtual int createLinkBadge() = 0;
  // Places the badge: left, top, width and height in display (CSS) pixels of the canvas, and
  // the address it opens (also its title).
  virtual void placeLinkBadge(int badge, const Rect& box, const std::string& href) = 0;
  virtual void removeOverlay(int element) = 0;

  // A new sandboxed frame element for an embedded page, not yet showing anything; returns its
  // handle, or -1 when the host has no frames.
  virtual int createEmbedFrame() { return -1; }
  // Places the frame: left, top, width and height in display pixels of the canvas, drawn scaled
  // by scale about its centre.
  virtual void placeEmbedFrame(int /*frame*/, const Rect& /*box*/, double /*scale*/) {}
  // Points the frame at address (an address the engine allows, see isSafeEmbedAddress).
  virtual void setEmbedAddress(int /*frame*/, const std::string& /*address*/) {}
};

// Whether a link may get a badge: an http, https or mailto address (ASCII letters of the scheme
// in any case). Anything else (javascript:, file:, data:, our own scheme) shows none.
bool isSafeLinkAddress(const std::string& link);

}  // namespace velmo
