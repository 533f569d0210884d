#pragma once
// A page: a shape that is never hit or selected, renders nothing itself, draws its shapes under
// the canvas's view transform and remembers the view it was last shown with.
#include <optional>
#include <vector>

#include "document/shapes/shape.h"

namespace velmo {

class Page : public Shape {
 public:
  Page();
  static const FieldTable& classFields();

  bool isPage() const override { return true; }
  Page* getPage() override { return this; }

  // The paper size, or nullopt for an unbounded page.
  std::optional<Size> size() const;
  std::optional<Point> pageOrigin() const;
  double pageScale() const { return numberField(classFields().id("pageScale")); }
  // The view the page was last shown with (set by the editor outside any transaction).
  void setView(std::optional<Point> origin, double scale);

  // Finalizes every descendant (not the page itself): their page elements disappear.
  void finalize(Canvas& canvas) override;
  // Updates every child in order; every script of the pass shares one budget.
  void update(Canvas& canvas) override;
  // The given shapes (all children when empty) under the canvas's view transform.
  void draw(Canvas& canvas, bool showLinks = false) override;
  void draw(Canvas& canvas, bool showLinks, const std::vector<Shape*>& shapes);

  // The union of every descendant's bounding rectangle; [[0, 0], [0, 0]] without children.
  Rect getBoundingRect() const override;
  Rect getViewport(const Canvas* canvas = nullptr) const override;
  Rect getViewport(const Canvas* canvas, const std::vector<Shape*>& shapes) const;
  // The shapes that are on this page, back to front, a container's contents before it.
  std::vector<Shape*> getOrderedShapes(const std::vector<Shape*>& shapes);

  bool containsPoint(const Canvas& canvas, const Point& point, bool checkFill = true) const override;
  bool overlapRect(const Canvas& canvas, const Rect& rect) const override;

 private:
  // Every shape below the page, in traverse order.
  std::vector<const Shape*> descendants() const;
};

}  // namespace velmo
