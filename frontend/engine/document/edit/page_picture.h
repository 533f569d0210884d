#pragma once
// A page's picture made in steps: the page's shapes are rendered a few at a time, then the page is
// fitted and drawn at once. A caller on the main thread lets input and frames through between the
// steps; the result is the picture renderShapesToCanvas makes of the page in one go.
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

  // Renders what is left, then fits the page into the target and draws it (see renderShapesToCanvas).
  ShapesRenderSize draw(Canvas& canvas, const ResizeCanvasElement& resize);

 private:
  Page& page_;
  ShapesRenderOptions options_;
  std::size_t next_ = 0;
  // The page's script budget, shared by all steps as one render pass shares it.
  std::uint64_t scriptSteps_;
};

}  // namespace velmo
