#pragma once
// A page's picture made in steps: the page's shapes are rendered a few at a time, then the page is
// fitted into the target and its shapes drawn a few at a time. A caller on the main thread lets
// input and frames through between the steps; the result is the picture renderShapesToCanvas makes
// of the page in one go, with the same drawing calls in the same order.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "document/edit/render_shapes.h"

namespace velmo {

class Page;

class PagePictureSteps {
 public:
  // The page and the picture's options (`update` and `showLinks` as renderShapesToCanvas takes them).
  PagePictureSteps(Page& page, const ShapesRenderOptions& options);

  // Renders the page's next shapes with canvas until `keepGoing` answers false (it is asked after
  // each shape, so every call renders at least one) or none is left. True once all are rendered.
  bool render(Canvas& canvas, const std::function<bool()>& keepGoing);
  bool rendered() const;

  // Renders what is left first. The first call fits the page into the target (resizing the element
  // before anything is drawn); each call then draws the page's next shapes until `keepGoing` answers
  // false (at least one) or none is left. True once the picture is drawn whole; a page that fits
  // into no pixel is drawn at once as nothing.
  bool draw(Canvas& canvas, const ResizeCanvasElement& resize, const std::function<bool()>& keepGoing);
  bool drawn() const { return drawn_; }

  // The picture's size once drawn (see renderShapesToCanvas).
  ShapesRenderSize size() const { return size_; }

 private:
  bool begin(Canvas& canvas, const ResizeCanvasElement& resize);

  Page& page_;
  ShapesRenderOptions options_;
  std::size_t next_ = 0;
  // The page's script budget, shared by all steps as one render pass shares it.
  std::uint64_t scriptSteps_;
  bool fitted_ = false;
  bool drawn_ = false;
  std::size_t nextDrawn_ = 0;
  ShapesRenderSize size_;
};

}  // namespace velmo
