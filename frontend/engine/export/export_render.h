#pragma once
// Shapes of a page drawn into a picture of their own: a raster surface the caller made at the
// plan's pixel size, or an SVG document. The shapes are rendered into the export's own display
// lists with the export's palette; the shapes' display lists, which the editor replays, are never
// touched, so an export cannot leave the editor drawn in its colours whatever fails.
#include <functional>
#include <string>
#include <vector>

#include "export/export_plan.h"
#include "graphics/context/drawing_context.h"
#include "graphics/painter/canvas.h"

namespace velmo {

// Draws the plan onto the context of `surface`, which is plan.pixelWidth × plan.pixelHeight
// pixels: the background (when asked) in raw pixels, `prerender`, the shapes so that document
// point p lands at (p − area's top-left) × scale, then `postrender`. Hook errors propagate.
void drawShapesForExport(CanvasElement& surface, Page& page, const ExportPlan& plan);
// The same onto a painter someone else made over the surface (its origin, ratio, zoom and palette
// are set here).
void drawShapesForExport(Canvas& painter, Page& page, const ExportPlan& plan);

struct SvgExportServices {
  // Measures text in a CSS font (the web view's own measuring); none: an estimate.
  std::function<TextMetrics(const std::string& font, const std::string& text)> measure;
};

// The SVG document of the plan, `width × scale` by `height × scale` pixels, stroked and filled
// paths in paint order; `styleText` (font rules) goes into a <style> in the first <defs>.
// Pictures are written only as the data addresses of the drawn image shapes.
std::string renderShapesToSvg(Page& page, const ExportPlan& plan, const std::string& styleText = "",
                              const SvgExportServices& services = {});

}  // namespace velmo
