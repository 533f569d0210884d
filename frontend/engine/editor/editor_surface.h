#pragma once
// What the editor needs from the element it draws into: the web build implements it over three
// canvases (a page-layer bitmap kept between frames, shown under the screen, which holds what a
// frame draws over the page; and a transparent one for the shapes above those a gesture changes),
// native tests with recording contexts.
#include <string>

#include "graphics/context/drawing_context.h"
#include "model/geometry/types.h"

namespace velmo {

class EditorSurface {
 public:
  virtual ~EditorSurface() = default;

  // Device pixels per layout pixel (1 when unknown).
  virtual double ratio() const = 0;
  // The host element's on-screen size in layout pixels.
  virtual Size hostSize() const = 0;
  // Sizes the surface (and the page layer) to pixelWidth × pixelHeight surface pixels shown at
  // layoutWidth × layoutHeight layout pixels.
  virtual void resize(int pixelWidth, int pixelHeight, double layoutWidth, double layoutHeight) = 0;
  virtual void setCursor(const std::string& cursor) = 0;
  virtual void setOpacity(const std::string& opacity) = 0;
  virtual void focus() = 0;
  // Asks for a flush of the editor soon; the surface coalesces requests (at most one flush per
  // animation frame).
  virtual void requestFrame() = 0;

  // The screen, shown over the page layer: transparent where a frame draws nothing over it.
  virtual DrawingContext& screen() = 0;
  // Clears the screen, at once (the frame's commands follow at present): the layer shows.
  virtual void clearScreen() = 0;
  // The page layer: drawn only when the page changed.
  virtual DrawingContext& pageLayer() = 0;
  // The page layer as an image the screen can draw.
  virtual ImageHandle pageLayerImage() = 0;
  // The above layer: transparent, holding the shapes above those a gesture keeps changing.
  // clearAboveLayer sizes it as the screen and clears it before it is drawn; releaseAboveLayer
  // frees its pixels while it is not in use.
  virtual DrawingContext& aboveLayer() = 0;
  virtual ImageHandle aboveLayerImage() = 0;
  virtual void clearAboveLayer() = 0;
  virtual void releaseAboveLayer() = 0;
  // Called once a frame is drawn (the web surface sends its buffered commands, layers first).
  virtual void present() {}
};

}  // namespace velmo
