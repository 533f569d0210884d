// The editor's painting: coalesced frames, the page layer and the overlays above it.
#include <algorithm>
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
// Up to this many top-level shapes are culled without the table.
constexpr std::size_t kCullDirectly = 64;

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
        noteChange(*shape);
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
  drawShapes(plan.between);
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
    drawShapes(drawn);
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
  drawShapes(drawn);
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

void CanvasEditor::noteChange(Obj& obj) {
  layer_.noteChange(obj);
  cullCurrent_ = false;
}

CanvasEditor::CullEntry CanvasEditor::cullEntry(Obj* child) const {
  CullEntry entry;
  Shape* shape = asShape(child);
  if (!shape || !shape->visible()) return entry;
  entry.shape = shape;
  entry.bounds = subtreeViewport(*shape, canvas_);
  // A badge is shown only for a link; one shown before the link was taken away goes with it.
  auto mayShowBadge = [](Shape& inner) {
    const Json& link = inner.link();
    return inner.linkBadge() || (link.isString() && !link.asString().empty());
  };
  if (shape->children().empty()) {
    entry.links = mayShowBadge(*shape);
  } else {
    for (Obj* object : shape->traverseSequence()) {
      Shape* inner = asShape(object);
      if (inner && mayShowBadge(*inner)) entry.links = true;
    }
  }
  return entry;
}

bool CanvasEditor::cullTableCurrent() const {
  return cullCurrent_ && currentPage_ && cullPage_ == currentPage_.get() &&
         cull_.size() == currentPage_->children().size();
}

const std::vector<CanvasEditor::CullEntry>& CanvasEditor::cullTable() {
  if (cullTableCurrent()) return cull_;
  const std::vector<ObjPtr>& children = currentPage_->children();
  cull_.clear();
  cull_.reserve(children.size());
  for (const ObjPtr& child : children) cull_.push_back(cullEntry(child.get()));
  cullPage_ = currentPage_.get();
  cullCurrent_ = true;
  return cull_;
}

std::vector<Shape*> CanvasEditor::visibleShapes(std::size_t from, std::size_t to, std::size_t limit) {
  const Rect view = getBoundingRect();
  const std::vector<ObjPtr>& children = currentPage_->children();
  to = std::min(to, children.size());
  // A few shapes (those over the layer while a gesture changes the page) are looked at
  // directly: making the table again after each change would cost a pass over every shape.
  const std::vector<CullEntry>* table =
      cullTableCurrent() || (from < to && to - from > kCullDirectly) ? &cullTable() : nullptr;
  std::vector<Shape*> visible;
  for (std::size_t i = from; i < to && visible.size() <= limit; ++i) {
    const CullEntry entry = table ? (*table)[i] : cullEntry(children[i].get());
    if (!entry.shape) continue;
    if (geometry::overlapRect(entry.bounds, view)) {
      visible.push_back(entry.shape);
    } else if (entry.links) {
      for (Obj* object : entry.shape->traverseSequence()) {
        Shape* inner = asShape(object);
        if (inner && inner->linkBadge()) inner->drawLink(canvas_, false);
      }
    }
  }
  return visible;
}

void CanvasEditor::drawShapes(const std::vector<Shape*>& shapes) {
  if (shapes.empty()) return;
  // A shape drawn for the first time records its drawing now, which may widen its viewport.
  auto stale = [](Shape& shape) {
    if (shape.drawingStale()) return true;
    if (shape.children().empty()) return false;
    for (Obj* object : shape.traverseSequence()) {
      const Shape* inner = asShape(object);
      if (inner && inner->drawingStale()) return true;
    }
    return false;
  };
  if (cullCurrent_ && std::any_of(shapes.begin(), shapes.end(), [&](Shape* shape) { return stale(*shape); }))
    cullCurrent_ = false;
  currentPage_->draw(canvas_, options_.showDOM, shapes);
}

}  // namespace velmo
