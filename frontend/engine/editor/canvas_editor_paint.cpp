// The editor's painting: coalesced frames, the page layer and the overlays above it.
#include <string>
#include <vector>

#include "document/shapes/script_budget.h"
#include "editor/canvas_editor.h"
#include "editor/grid.h"
#include "engine_constants.h"
#include "model/geometry/geometry.h"

namespace velmo {
namespace {

// The most top-level shapes kept out of the page layer and drawn over it every frame.
constexpr std::size_t kMaxShapesOverLayer = 64;

// The union of the viewports of shape and everything inside it.
Rect subtreeViewport(Shape& shape, const Canvas& canvas) {
  Rect bounds = shape.getViewport(&canvas);
  if (shape.children().empty()) return bounds;
  for (Obj* object : shape.traverseSequence()) {
    if (object == &shape) continue;
    if (const Shape* inner = asShape(object))
      bounds = geometry::unionRect(bounds, inner->getViewport(&canvas));
  }
  return bounds;
}

}  // namespace

void CanvasEditor::repaint(bool drawSelection) {
  (void)drawSelection;  // overlays come from the overlay painter, which decides what it shows
  if (frameDirty_) return;
  frameDirty_ = true;
  surface_->requestFrame();
}

void CanvasEditor::invalidatePage() { layer_.invalidate(); }

void CanvasEditor::pageIdle() {
  if (!layer_.holdsAbove()) return;
  layer_.dropAbove();
  layer_.invalidate();
  surface_->releaseAboveLayer();
}

void CanvasEditor::picturesLoaded() {
  if (Obj* root = store_.root()) {
    for (Obj* object : root->traverseSequence()) {
      Shape* shape = asShape(object);
      if (shape && shape->type() == "Image") {
        renderShape(*shape);
        layer_.noteChange(*shape);
      }
    }
  }
  repaint();
}

void CanvasEditor::fontsLoaded() {
  if (Obj* root = store_.root()) {
    for (Obj* object : root->traverseSequence()) {
      Shape* shape = asShape(object);
      if (shape && shape->measuredProvisionally()) shape->redrawLater();
    }
  }
  invalidatePage();
  repaint();
}

void CanvasEditor::update() {
  if (Obj* root = store_.root()) {
    ScriptRenderBudget budget;
    for (Obj* object : root->traverseSequence()) {
      if (Shape* shape = asShape(object)) renderShape(*shape);
    }
  }
  invalidatePage();
  repaint();
}

void CanvasEditor::setOverlayPainter(OverlayPainter painter) {
  overlayPainter_ = std::move(painter);
  repaint();
}

void CanvasEditor::flush() {
  if (!frameDirty_) return;
  frameDirty_ = false;
  // A transaction still open when the frame comes has left changed shapes to render.
  renderDirty();
  // Shapes shown for the first time record their drawing in this frame, sharing one budget.
  ScriptRenderBudget budget;
  // Kept out of the layers, many shapes would cost every later frame what drawing a layer once
  // more costs now.
  const PageLayerCache::Plan plan = layer_.plan(
      currentPage_.get(), kMaxShapesOverLayer,
      [this](std::size_t from, std::size_t to, std::size_t limit) { return visibleShapes(from, to, limit); });
  if (plan.redraw) drawPageLayer(surface_->pageLayer(), plan.split);
  if (plan.redrawAbove) drawAboveLayer(plan.aboveFrom);
  if (!plan.above && layer_.holdsAbove()) {
    layer_.dropAbove();
    surface_->releaseAboveLayer();
  }

  DrawingContext& screen = surface_->screen();
  canvas_.context = &screen;
  // A hidden editor is 0 x 0: the web view refuses to copy an empty canvas.
  const bool shown = size_.width > 0 && size_.height > 0;
  auto copy = [&](ImageHandle image) {
    screen.save();
    screen.setGlobalAlpha(1);
    screen.drawImage(image, 0, 0, size_.width, size_.height);
    screen.restore();
  };
  // The screen shows the layer under it through what it leaves transparent. Shapes drawn over
  // the layer go onto an opaque copy of it instead: blended once, as a full redraw blends them,
  // where onto the transparent screen they would be blended twice (rounding differently).
  if (shown && (!plan.between.empty() || plan.above)) {
    copy(surface_->pageLayerImage());
  } else if (shown) {
    surface_->clearScreen();
  }
  stats_.shapesOver = plan.between.size();
  if (!plan.between.empty()) currentPage_->draw(canvas_, options_.showDOM, plan.between);
  stats_.shapesAbove = plan.above ? currentPage_->children().size() - plan.aboveFrom : 0;
  if (plan.above && shown) copy(surface_->aboveLayerImage());
  if (currentPage_ && overlayPainter_) {
    canvas_.save();
    canvas_.storeState();
    overlayPainter_(*this, canvas_);
    canvas_.restoreState();
    canvas_.restore();
  }
  // The active tool's feedback over the freshly drawn page.
  if (currentPage_ && tools_.active) {
    canvas_.save();
    canvas_.storeState();
    tools_.active->drawOverlay(*this, canvas_);
    canvas_.restoreState();
    canvas_.restore();
  }
  surface_->present();
  ++stats_.frames;
  if (currentPage_) onRepaint.emit(Nothing{});
}

void CanvasEditor::drawPageLayer(DrawingContext& layer, std::size_t split) {
  canvas_.context = &layer;
  clearBackground();
  std::vector<Shape*> drawn;
  if (currentPage_) {
    drawPageAndGrid();
    drawn = visibleShapes(0, split);
    if (!drawn.empty()) currentPage_->draw(canvas_, options_.showDOM, drawn);
  }
  canvas_.context = &surface_->screen();
  stats_.shapesDrawn = drawn.size();
  layer_.drawn(currentPage_.get(), split, drawn);
  ++stats_.pageLayers;
}

void CanvasEditor::drawAboveLayer(std::size_t from) {
  surface_->clearAboveLayer();
  canvas_.context = &surface_->aboveLayer();
  const std::vector<Shape*> drawn = visibleShapes(from, currentPage_->children().size());
  if (!drawn.empty()) currentPage_->draw(canvas_, options_.showDOM, drawn);
  canvas_.context = &surface_->screen();
  layer_.drawnAbove(*currentPage_, from, drawn);
  ++stats_.aboveLayers;
}

void CanvasEditor::clearBackground() {
  DrawingContext& context = *canvas_.context;
  const bool bounded = currentPage_ && currentPage_->size();
  context.save();
  context.setGlobalAlpha(1);
  context.setFillStyle(canvas_.resolveColor(bounded ? options_.blankColor : options_.canvasColor));
  context.fillRect(0, 0, size_.width, size_.height);
  context.restore();
}

void CanvasEditor::drawPageAndGrid() {
  const std::optional<Size> pageSize = currentPage_->size();
  canvas_.save();
  canvas_.globalTransform();
  canvas_.storeState();
  canvas_.setRoughness(0);
  canvas_.setAlpha(1);
  canvas_.setStrokePattern({});
  if (pageSize) {
    canvas_.setFillStyle(std::string(FillStyle::SOLID));
    canvas_.setFillColor(options_.canvasColor);
    canvas_.fillRect(0, 0, pageSize->width, pageSize->height);
  }
  if (showGrid_) {
    const Rect view = getBoundingRect();
    canvas_.setStrokeColor(options_.gridColor);
    for (const GridLines& lines : gridLines(view.p1, view.p2, canvas_.scale, gridSize_)) {
      canvas_.setStrokeWidth(lines.width);
      canvas_.setStrokePattern(lines.dashed ? std::vector<double>{4, 4} : std::vector<double>{});
      for (double x : lines.xs) canvas_.line(x, view.p1.y, x, view.p2.y);
      for (double y : lines.ys) canvas_.line(view.p1.x, y, view.p2.x, y);
    }
  }
  if (pageSize) {
    canvas_.setStrokeColor(std::string(ColorToken::BORDER));
    canvas_.setStrokeWidth(1 / canvas_.scale);
    canvas_.setStrokePattern({});
    canvas_.strokeRect(0, 0, pageSize->width, pageSize->height);
  }
  canvas_.restoreState();
  canvas_.restore();
}

std::vector<Shape*> CanvasEditor::visibleShapes(std::size_t from, std::size_t to, std::size_t limit) {
  const Rect view = getBoundingRect();
  const std::vector<ObjPtr>& children = currentPage_->children();
  std::vector<Shape*> visible;
  for (std::size_t i = from; i < to && i < children.size() && visible.size() <= limit; ++i) {
    Shape* shape = asShape(children[i].get());
    if (!shape || !shape->visible()) continue;
    if (geometry::overlapRect(subtreeViewport(*shape, canvas_), view)) {
      visible.push_back(shape);
    } else {
      for (Obj* object : shape->traverseSequence()) {
        Shape* inner = asShape(object);
        if (inner && inner->linkBadge()) inner->drawLink(canvas_, false);
      }
    }
  }
  return visible;
}

}  // namespace velmo
