/*
 * Passes drawing, updating and finalizing on to the page's shapes, and measures and orders them;
 * the page adds nothing of its own to any result. Updating and drawing start from the direct
 * children, while finalizing and measuring go over the whole sequence below the page. In draw()
 * and getViewport() an empty shape list stands for the page's own content, which is how the
 * overloads without a list work.
 */
#include "document/shapes/page.h"

#include <algorithm>
#include <unordered_map>

#include "model/geometry/geometry.h"
#include "document/shapes/script_budget.h"

namespace velmo {

const FieldTable& Page::classFields() {
  static const FieldTable table("Page", &shapeFieldTable(),
                                {
                                    velmo::field("size", FieldKind::PointOrNull, Json()),
                                    velmo::field("pageOrigin", FieldKind::PointOrNull, Json()),
                                    velmo::field("pageScale", FieldKind::Number, 1),
                                });
  return table;
}

Page::Page() : Shape(classFields()) {
  setType("Page");
  // A page is never hit; the written default stays the shape's, so every page writes it.
  setField(shapeFields().enable, false);
}

std::optional<Size> Page::size() const {
  const Json& value = field(classFields().id("size"));
  if (!value.isArray()) return std::nullopt;
  // A part that is not a number reads as 0, so a stored [800, "x"] gives 800 by 0 rather than an
  // unbounded page.
  return Size{value[std::size_t{0}].isNumber() ? value[std::size_t{0}].asNumber() : 0,
              value[std::size_t{1}].isNumber() ? value[std::size_t{1}].asNumber() : 0};
}

std::optional<Point> Page::pageOrigin() const {
  const Json& value = field(classFields().id("pageOrigin"));
  if (!value.isArray()) return std::nullopt;
  return pointFromJson(value);
}

void Page::setView(std::optional<Point> origin, double scale) {
  setField(classFields().id("pageOrigin"), origin ? pointToJson(*origin) : Json());
  setField(classFields().id("pageScale"), scale);
}

std::vector<const Shape*> Page::descendants() const {
  std::vector<const Shape*> shapes;
  for (Obj* object : const_cast<Page*>(this)->traverseSequence()) {
    if (object != this) {
      if (const Shape* shape = asShape(object)) shapes.push_back(shape);
    }
  }
  return shapes;
}

void Page::finalize(Canvas& canvas) {
  for (Obj* object : traverseSequence()) {
    // Finalizing the page here would come straight back into this method and never end.
    if (object == this) continue;
    if (Shape* shape = asShape(object)) shape->finalize(canvas);
  }
}

void Page::update(Canvas& canvas) {
  // Becomes the current budget on construction and steps down when the method returns, so it has
  // to be declared before the loop even though nothing below names it.
  ScriptRenderBudget budget;
  for (const ObjPtr& child : children()) {
    if (Shape* shape = asShape(child.get())) shape->update(canvas);
  }
}

void Page::draw(Canvas& canvas, bool showLinks) { draw(canvas, showLinks, {}); }

void Page::draw(Canvas& canvas, bool showLinks, const std::vector<Shape*>& shapes) {
  if (!visible()) return;
  canvas.save();
  canvas.globalTransform();
  // Listed shapes are drawn in the order given, without a check that they are on this page;
  // getOrderedShapes() supplies both.
  if (!shapes.empty()) {
    for (Shape* shape : shapes) shape->draw(canvas, showLinks);
  } else {
    for (const ObjPtr& child : children()) {
      if (Shape* shape = asShape(child.get())) shape->draw(canvas, showLinks);
    }
  }
  canvas.restore();
}

Rect Page::getBoundingRect() const {
  // Starts without a rectangle, since a union with (0, 0) would stretch the result: one shape from
  // (100, 100) to (150, 150) must give exactly that. Hidden shapes count too.
  std::optional<Rect> bounds;
  for (const Shape* shape : descendants()) {
    const Rect rect = shape->getBoundingRect();
    bounds = bounds ? geometry::unionRect(*bounds, rect) : rect;
  }
  return bounds ? *bounds : Rect{{0, 0}, {0, 0}};
}

Rect Page::getViewport(const Canvas* canvas) const { return getViewport(canvas, {}); }

Rect Page::getViewport(const Canvas* canvas, const std::vector<Shape*>& shapes) const {
  std::optional<Rect> bounds;
  auto add = [&](const Shape* shape) {
    const Rect rect = shape->getViewport(canvas);
    bounds = bounds ? geometry::unionRect(*bounds, rect) : rect;
  };
  if (!shapes.empty()) {
    for (const Shape* shape : shapes) add(shape);
  } else {
    for (const Shape* shape : descendants()) add(shape);
  }
  return bounds ? *bounds : Rect{{0, 0}, {0, 0}};
}

std::vector<Shape*> Page::getOrderedShapes(const std::vector<Shape*>& shapes) {
  // Positions in the reverse of the traverse order: back to front, contents before containers.
  std::vector<Obj*> order = traverseSequence();
  std::unordered_map<const Obj*, std::size_t> position;
  // For the sequence page, A, B the positions are 2, 1, 0, so B sorts before A.
  for (std::size_t i = 0; i < order.size(); ++i) position[order[i]] = order.size() - 1 - i;
  std::vector<Shape*> onPage;
  for (Shape* shape : shapes) {
    // Shapes from elsewhere have no position and are dropped here, which keeps the lookups in the
    // sort from adding entries.
    if (shape != this && position.count(shape)) onPage.push_back(shape);
  }
  std::sort(onPage.begin(), onPage.end(), [&](Shape* a, Shape* b) { return position[a] < position[b]; });
  return onPage;
}

bool Page::containsPoint(const Canvas&, const Point&, bool) const { return false; }

bool Page::overlapRect(const Canvas&, const Rect&) const { return false; }

}  // namespace velmo
