/*
 * Draws a planned set of shapes through one shared painting routine, either onto a raster surface
 * or a given painter, or into an SVG context that is then serialised. The painter is set up from
 * the plan, then come the background, the first hook, the shapes with their children, and the last
 * hook. The SVG route first walks the same shapes to gather image data, which its context looks up
 * by handle.
 */
#include "export/export_render.h"

#include <map>
#include <stdexcept>

#include "core/log.h"
#include "document/services/engine_services.h"
#include "document/shapes/image.h"
#include "document/shapes/script_budget.h"
#include "document/shapes/shape_depth.h"
#include "graphics/context/svg_context.h"
#include "graphics/painter/display_list_canvas.h"
#include "model/colors/palette.h"

namespace velmo {

namespace {

// A shape and its contents as Shape::draw shows them, rendered into a display list of its own.
// Link badges are the editor's and stay as they are.
void drawShape(Shape& shape, Canvas& canvas) {
  if (!shape.visible()) return;
  // Ends the recursion when the nesting gets too deep; the shape and its contents are then left
  // out.
  ShapeDepthGuard depth;
  if (!depth.ok()) return;
  canvas.save();
  shape.localTransform(canvas, false);
  // Only this shape's own rendering is caught: a failure is logged, the children are still drawn,
  // and the restore below keeps the saved states balanced.
  try {
    DisplayListCanvas list;
    list.setCanvas(canvas);
    shape.render(list);
    list.draw(canvas);
  } catch (const std::exception& error) {
    logError(std::string("Failed to draw a shape: ") + error.what());
  }
  // Drawn before the restore, so children sit in their parent's transform, and after the parent,
  // so they lie on top of it.
  for (const ObjPtr& child : shape.children()) {
    if (Shape* member = asShape(child.get())) drawShape(*member, canvas);
  }
  canvas.restore();
}

// The painter set up as the plan says, and everything drawn through it.
void paint(Canvas& canvas, Page& page, const ExportPlan& plan, double pixelWidth, double pixelHeight) {
  const ExportImageOptions& options = plan.options;
  // With the area starting at (-10, 20) and scale 2, the document point (0, 30) lands on pixel
  // (20, 20).
  canvas.origin = {-plan.area.p1.x, -plan.area.p1.y};
  canvas.ratio = options.scale;
  canvas.px = options.scale;
  canvas.scale = 1;
  canvas.colorVariables = options.dark ? themePalettes().dark : themePalettes().light;
  if (options.fillBackground) {
    DrawingContext& context = *canvas.context;
    context.save();
    // A painter made elsewhere may carry a lower alpha, which would leave the background
    // see-through.
    context.setGlobalAlpha(1);
    context.setFillStyle(canvas.resolveColor("$background"));
    context.fillRect(0, 0, pixelWidth, pixelHeight);
    context.restore();
  }
  // The hooks get the size in document units, unlike the pixel fill above, and run even when the
  // page is hidden.
  if (options.prerender) options.prerender(canvas, plan.width, plan.height, options);
  if (page.visible()) {
    ScriptRenderBudget budget;
    canvas.save();
    canvas.globalTransform();
    if (plan.shapes.empty()) {
      for (const ObjPtr& child : page.children()) {
        if (Shape* shape = asShape(child.get())) drawShape(*shape, canvas);
      }
    } else {
      for (Shape* shape : plan.shapes) drawShape(*shape, canvas);
    }
    canvas.restore();
  }
  if (options.postrender) options.postrender(canvas, plan.width, plan.height, options);
}

// The data of every image shape drawn, by the handle the picture cache gives for it.
void collectPictures(Shape& shape, std::map<int, std::string>& out) {
  ShapeDepthGuard depth;
  if (!depth.ok()) return;
  if (const auto* image = dynamic_cast<const Image*>(&shape)) {
    ImageCache* images = engineServices().images;
    if (images && isAcceptedImageData(image->imageData())) {
      const ImageHandle handle = images->acquire(image->imageData());
      if (handle.present()) out[handle.id] = image->imageData();
    }
  }
  for (const ObjPtr& child : shape.children()) {
    if (Shape* member = asShape(child.get())) collectPictures(*member, out);
  }
}

}  // namespace

void drawShapesForExport(CanvasElement& surface, Page& page, const ExportPlan& plan) {
  Canvas canvas(surface, plan.options.scale);
  paint(canvas, page, plan, plan.pixelWidth, plan.pixelHeight);
}

void drawShapesForExport(Canvas& painter, Page& page, const ExportPlan& plan) {
  paint(painter, page, plan, plan.pixelWidth, plan.pixelHeight);
}

std::string renderShapesToSvg(Page& page, const ExportPlan& plan, const std::string& styleText,
                              const SvgExportServices& services) {
  // Not rounded, unlike the raster size: 100.25 units at scale 2 give 200.5 here and 201 pixels
  // there.
  const double width = plan.width * plan.options.scale, height = plan.height * plan.options.scale;
  SvgContext context(width, height);
  patchSvgPaintOrder(context);
  if (services.measure) context.measurer = services.measure;
  std::map<int, std::string> pictures;
  if (plan.shapes.empty()) {
    for (const ObjPtr& child : page.children()) {
      if (Shape* shape = asShape(child.get())) collectPictures(*shape, pictures);
    }
  } else {
    for (Shape* shape : plan.shapes) collectPictures(*shape, pictures);
  }
  // Holds `pictures` by reference, so the map has to live until the document is serialised; an
  // unknown handle yields an empty string.
  context.imageSource = [&pictures](ImageHandle image) {
    auto found = pictures.find(image.id);
    return found == pictures.end() ? std::string() : found->second;
  };
  ContextElement element(context);
  Canvas canvas(element, plan.options.scale);
  paint(canvas, page, plan, width, height);
  context.setStyleText(styleText);
  return context.serialize();
}

}  // namespace velmo
