// The editor's view: surface size, origin and zoom, and centring on the page.
#include <algorithm>
#include <cmath>

#include "core/js_number.h"
#include "editor/canvas_editor.h"
#include "model/geometry/geometry.h"

namespace velmo {
namespace {

bool finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

}  // namespace

void CanvasEditor::fit() {
  const Size host = surface_->hostSize();
  setSize(host.width, host.height);
}

// Takes the host's size units and keeps size_ in device pixels, rounded down: a width of 100.5 at
// ratio 1.5 is 150.75 and becomes 150. A negative size counts as 0, and a non-finite one leaves
// everything as it was.
void CanvasEditor::setSize(double width, double height) {
  if (!finite(width, height)) return;
  width = std::max(width, 0.0);
  height = std::max(height, 0.0);
  const int pixelWidth = static_cast<int>(std::floor(width * canvas_.ratio));
  const int pixelHeight = static_cast<int>(std::floor(height * canvas_.ratio));
  size_ = {static_cast<double>(pixelWidth), static_cast<double>(pixelHeight)};
  surface_->resize(pixelWidth, pixelHeight, width, height);
  invalidatePage();
  repaint();
}

void CanvasEditor::setOrigin(double x, double y) {
  if (!finite(x, y)) return;
  canvas_.origin = {x, y};
  if (currentPage_) {
    currentPage_->setView(Point{x, y}, canvas_.scale);
    invalidatePage();
    repaint();
  }
  // Listeners hear of the new origin even when there is no page to show it.
  onScroll.emit(canvas_.origin);
}

Point CanvasEditor::getCenter() const {
  return canvas_.globalCoordTransformRev({size_.width / 2, size_.height / 2});
}

Rect CanvasEditor::getBoundingRect() const {
  return {canvas_.globalCoordTransformRev({0, 0}),
          canvas_.globalCoordTransformRev({size_.width, size_.height})};
}

void CanvasEditor::setScale(double scale) {
  if (!std::isfinite(scale)) return;
  // The clamped value is what the canvas, the page and the onZoom listeners all get, so a caller
  // may see a scale other than the one it asked for.
  scale = std::clamp(scale, kMinScale, kMaxScale);
  canvas_.scale = scale;
  if (currentPage_) {
    // setView takes origin and scale together, so the page's own origin is passed back unchanged.
    currentPage_->setView(currentPage_->pageOrigin(), scale);
    invalidatePage();
    repaint();
  }
  onZoom.emit(scale);
}

void CanvasEditor::zoom(double scale) {
  if (!currentPage_) {
    setScale(scale);
    return;
  }
  // Read before setScale, since the middle of the surface maps to another page point once the
  // scale has changed.
  const Point center = getCenter();
  setScale(scale);
  scrollCenterTo(center);
  repaint();
}

// Dereferences currentPage_ unchecked, so callers test it first. A page without a size of its own
// is represented by its viewport.
Rect CanvasEditor::pageRect() const {
  if (std::optional<Size> size = currentPage_->size()) return {{0, 0}, {size->width, size->height}};
  return currentPage_->getViewport(&canvas_);
}

void CanvasEditor::fitToScreen(double factor, double maxScale) {
  if (!currentPage_) return;
  const Rect page = pageRect();
  const double viewWidth = jsMathRound(size_.width / canvas_.ratio);
  const double viewHeight = jsMathRound(size_.height / canvas_.ratio);
  const double width = page.p2.x - page.p1.x;
  const double height = page.p2.y - page.p1.y;
  // A hidden surface or an empty page has no scale that fits: keep the view as it is.
  if (!(viewWidth > 0 && viewHeight > 0 && width > 0 && height > 0) || !finite(width, height)) return;
  // The tighter axis decides: a view of 800 by 600 on a page of 1000 by 500 gives 0.8 and 1.2, so
  // 0.8 is used. factor multiplies after the maxScale cap, and setScale clamps the product.
  setScale(std::min({viewWidth / width, viewHeight / height, maxScale}) * factor);
  scrollCenterTo(geometry::center(page));
}

void CanvasEditor::scrollCenterTo(std::optional<Point> point) {
  if (!currentPage_) return;
  const Point target = point ? *point : geometry::center(pageRect());
  const double viewWidth = jsMathRound(size_.width / canvas_.ratio);
  const double viewHeight = jsMathRound(size_.height / canvas_.ratio);
  const double scale = canvas_.scale;
  // The origin is the negated top-left page point of the view. With target.x 500, a view 800 wide
  // and scale 2, half the view covers 200 page units, so x becomes -(500 - 200) = -300.
  setOrigin(-jsMathRound(target.x - viewWidth / scale / 2), -jsMathRound(target.y - viewHeight / scale / 2));
}

}  // namespace velmo
