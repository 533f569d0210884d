/*
 * Fits shapes into a target size and draws them there, and makes detached copies that can be
 * rendered freely. Rendering comes first, since the fit is computed from the viewports of rendered
 * shapes; the fit then sets the canvas origin and scale for drawing. Asking for an update renders
 * a second time under those final values.
 */
#include "document/edit/render_shapes.h"

#include <cmath>

#include "document/edit/shape_utils.h"
#include "document/shapes/page.h"
#include "document/shapes/shape_refs.h"
#include "graphics/painter/canvas.h"
#include "model/colors/palette.h"
#include "model/geometry/geometry.h"
#include "model/object/type_registry.h"

namespace velmo {
namespace {

// Refuses NaN and infinity as well as zero and negative numbers, so the fit never divides by such
// a value.
bool drawable(double value) { return std::isfinite(value) && value > 0; }

}  // namespace

ShapesRenderSize renderShapesToCanvas(Canvas& canvas, const std::vector<Shape*>& shapes,
                                      const ShapesRenderOptions& options, const ResizeCanvasElement& resize) {
  canvas.colorVariables = options.dark ? themePalettes().dark : themePalettes().light;
  for (Shape* shape : shapes) shape->update(canvas);
  return drawRenderedShapes(canvas, shapes, options, resize);
}

ShapesRenderSize drawRenderedShapes(Canvas& canvas, const std::vector<Shape*>& shapes,
                                    const ShapesRenderOptions& options, const ResizeCanvasElement& resize) {
  const std::optional<RenderedShapesFit> fit = fitRenderedShapes(canvas, shapes, options);
  if (!fit) return {};
  const ShapesRenderSize& size = fit->size;
  if (resize) resize(size.width * canvas.ratio, size.height * canvas.ratio, size.width, size.height);

  canvas.origin = fit->origin;
  canvas.scale = size.scale;
  canvas.save();
  if (options.update) {
    for (Shape* shape : shapes) shape->update(canvas);
  }
  bool hasPage = false;
  for (const Shape* shape : shapes) hasPage = hasPage || shape->isPage();
  // A page applies the global transform in its own draw, so doing it here too would apply it
  // twice.
  if (!hasPage) canvas.globalTransform();
  for (Shape* shape : shapes) shape->draw(canvas, options.showLinks);
  canvas.restore();
  return size;
}

std::optional<RenderedShapesFit> fitRenderedShapes(const Canvas& canvas, const std::vector<Shape*>& shapes,
                                                   const ShapesRenderOptions& options) {
  const Rect viewport = shapeUtils::getAllViewport(canvas, shapes);
  const Size content =
      options.contentSize.value_or(Size{geometry::width(viewport), geometry::height(viewport)});
  if (!drawable(content.width) || !drawable(content.height) || !drawable(options.targetSize.width) ||
      !drawable(options.targetSize.height))
    return std::nullopt;
  const ScaledSize fitted = geometry::fitScaleTo(content, options.targetSize, options.maxScale);
  const double scale = fitted.scale * options.scaleAdjust;
  if (!drawable(fitted.width) || !drawable(fitted.height) || !drawable(scale)) return std::nullopt;

  Point origin{0, 0};
  if (!options.contentSize) {
    // Moves the viewport's corner to the origin, then adds half the spare room. For a viewport
    // from (10, 20) to (110, 70), a fitted size of 200 by 100 and a final scale of 1, the origin
    // is (-10 + 50, -20 + 25), that is (40, 5).
    origin = {-viewport.p1.x + (fitted.width / scale - content.width) / 2,
              -viewport.p1.y + (fitted.height / scale - content.height) / 2};
  }
  return RenderedShapesFit{{fitted.width, fitted.height, scale}, origin};
}

ShapeCopies copyForRendering(const std::vector<Shape*>& shapes) {
  ShapeCopies copies;
  if (shapes.empty()) return copies;
  const Obj* root = treeRoot(*shapes.front());
  // Copies from the tree's root, even for a single shape. The returned root owns the copies, so it
  // must outlive the plain pointers in the shapes list.
  copies.root = typeRegistry().createFromJson(root->toJSON({.recursive = true}));
  if (!copies.root) return copies;
  ObjIdMap byId;
  copies.root->traverse([&](Obj& object, Obj*) { byId.emplace(object.id(), object.shared_from_this()); });
  for (const Shape* shape : shapes) {
    auto found = byId.find(shape->id());
    // A shape whose id is not in the copy is left out, so the result can be shorter than the input
    // and its indexes need not match.
    if (found == byId.end()) continue;
    if (Shape* copy = asShape(found->second.get())) copies.shapes.push_back(copy);
  }
  return copies;
}

}  // namespace velmo
