#pragma once
// Pictures of shapes, or of a page, fitted into a target size: the thumbnails and previews of
// pages and shapes.
#include <functional>
#include <optional>
#include <vector>

#include "document/shapes/shape.h"
#include "model/geometry/types.h"

namespace velmo {

class Canvas;

struct ShapesRenderOptions {
  bool dark = false;
  // The size of what is shown, drawn from the origin; nullopt: the shapes' joint viewport,
  // centred in the picture.
  std::optional<Size> contentSize = Size{960, 720};
  Size targetSize{200, 150};
  double maxScale = 1;
  double scaleAdjust = 1;
  // Render the shapes again under the final origin and scale before drawing.
  bool update = false;
  bool showLinks = false;
};

// The picture's display size (CSS pixels) and the scale it was drawn at; all 0 when nothing was
// drawn.
struct ShapesRenderSize {
  double width = 0;
  double height = 0;
  double scale = 0;
};

// Gives the element its pixel size ("width" and "height") and its CSS size, before any drawing.
using ResizeCanvasElement =
    std::function<void(double pixelWidth, double pixelHeight, double cssWidth, double cssHeight)>;

// Renders the objects (shapes, or one page) with canvas (made on the element with the display's
// pixel ratio), fits them into the target size and draws them. The objects' display lists are
// rewritten: never pass the shapes an editor shows (render copies of them instead). A target or
// content that fits into no pixel draws nothing and leaves the element alone.
ShapesRenderSize renderShapesToCanvas(Canvas& canvas, const std::vector<Shape*>& shapes,
                                      const ShapesRenderOptions& options, const ResizeCanvasElement& resize);

// The second half of renderShapesToCanvas, for shapes already rendered with canvas in the
// options' palette: fits them into the target size and draws them.
ShapesRenderSize drawRenderedShapes(Canvas& canvas, const std::vector<Shape*>& shapes,
                                    const ShapesRenderOptions& options, const ResizeCanvasElement& resize);

// Where drawRenderedShapes draws: the picture's size and scale, and the canvas origin.
struct RenderedShapesFit {
  ShapesRenderSize size;
  Point origin;
};

// The fit of shapes already rendered with canvas into the options' target; nullopt when the
// target or the content fits into no pixel (nothing is drawn then).
std::optional<RenderedShapesFit> fitRenderedShapes(const Canvas& canvas, const std::vector<Shape*>& shapes,
                                                   const ShapesRenderOptions& options);

// Copies of shapes to render: the whole document tree around them is copied with its ids, so
// mirrors, connectors and references see copies of what they see in the document.
struct ShapeCopies {
  ObjPtr root;
  std::vector<Shape*> shapes;  // the copies of the given shapes, in order (those found)
};
ShapeCopies copyForRendering(const std::vector<Shape*>& shapes);

}  // namespace velmo
