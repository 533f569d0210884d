#pragma once
// The base of everything drawn on a page, and of `Page` itself: geometry, style, behaviour flags,
// references, constraints, properties and scripts; hit tests and queries; rendering into the
// shape's own display list, which painting only replays.
//
// Coordinates (`left`, `top`, `width`, `height`) are global page coordinates, also for nested
// shapes. `rotate` is in degrees, clockwise on screen, about the box's centre, and composes with
// the rotations of the containing shapes.
#include <optional>
#include <string>
#include <vector>

#include "graphics/painter/canvas.h"
#include "graphics/painter/display_list_canvas.h"
#include "model/geometry/types.h"
#include "model/object/obj.h"
#include "document/shapes/shape_fields.h"
#include "document/shapes/shape_query.h"

namespace velmo {

class Page;

class Shape : public Obj {
 public:
  Shape();
  ~Shape() override;

  static const FieldTable& classFields();

  // ---- Typed reads of the stored fields (wrongly typed values read as NaN, false, "") ----
  const std::string& name() const { return stringField(shapeFields().name); }
  bool enable() const { return boolField(shapeFields().enable); }
  bool visible() const { return boolField(shapeFields().visible); }
  bool containable() const { return boolField(shapeFields().containable); }
  double left() const { return numberField(shapeFields().left); }
  double top() const { return numberField(shapeFields().top); }
  double width() const { return numberField(shapeFields().width); }
  double height() const { return numberField(shapeFields().height); }
  double right() const { return left() + width(); }
  double bottom() const { return top() + height(); }
  double rotate() const { return numberField(shapeFields().rotate); }
  double strokeWidth() const { return numberField(shapeFields().strokeWidth); }
  const std::string& fillStyle() const { return stringField(shapeFields().fillStyle); }
  double roughness() const { return numberField(shapeFields().roughness); }
  bool shadow() const { return boolField(shapeFields().shadow); }
  const std::string& shadowColor() const { return stringField(shapeFields().shadowColor); }
  // The shadow's offset; a missing or non-numeric part counts as 0.
  Point shadowOffset() const;
  const Json& link() const { return field(shapeFields().link); }
  // The referenced shape; null when unset, unresolved, or no longer in this document.
  Shape* reference() const;

  // ---- Tree ----
  // The nearest ancestor that is a page (a page answers itself).
  virtual Page* getPage();
  // The parent when it is a shape.
  Shape* parentShape() const;
  virtual bool isPage() const { return false; }
  // Whether this is a path-like shape (outline along points rather than a box).
  virtual bool isPathShape() const { return false; }
  // Whether members take this shape's opacity too (groups and frames).
  virtual bool passesOpacityToMembers() const { return false; }

  // The stable seed of the sketchy rendering: the hash of the id, computed once.
  double getSeed() const;

  // ---- Hooks ----
  // Called when the shape enters an object store with an initializer; nothing in the base.
  virtual void initialze(Canvas& canvas);
  // Called when the shape leaves the store: removes the link badge and lets its kept drawing go.
  virtual void finalize(Canvas& canvas);
  // Re-renders the shape into its display list, then every child in order.
  virtual void update(Canvas& canvas);
  // Re-renders this shape alone (an editor re-renders each changed shape once).
  void updateSelf(Canvas& canvas);
  // Brings the outline and the viewport up to date and leaves the display list to be recorded
  // when the shape is next drawn: hit tests and culling need the geometry of every shape, while
  // the drawing (sketch generation, text measurement) is only worth making for shapes shown.
  void updateGeometry(Canvas& canvas);
  // Brings the geometry up to date with the writes made since it was last computed. When they
  // only moved the shape (its box, and a path shape's points, all by one offset), the outline and
  // the viewport move by that offset and the recorded drawing is kept, replayed shifted: a moved
  // shape draws as it did, without sketching or measuring anew. A change of its opacity, or a
  // containing shape's, keeps the drawing too when all of it was recorded at one alpha: it is
  // drawn at the new one. Otherwise as updateGeometry.
  void followWrites(Canvas& canvas);
  // Whether the display list waits to be recorded at the next draw.
  bool drawingStale() const { return drawingStale_; }
  // How far the shape moved since its display list was recorded (replay shifts by this).
  Point drawingOffset() const { return drawnOffset_; }
  // Records a stale display list now; draw calls this before replaying.
  void ensureDrawing(Canvas& canvas);
  // Whether the display list placed text by measures of a stand-in face.
  bool measuredProvisionally() const { return memoCanvas_.measuredProvisionally; }
  // Leaves the display list to be recorded again at the next draw, measuring anew.
  void redrawLater();

  // ---- Hit tests ----
  virtual Shape* getShapeAt(const Canvas& canvas, const Point& point,
                            const std::vector<const Shape*>& exclude = {}, bool force = false);
  virtual Shape* getContainerAt(const Canvas& canvas, const Point& point,
                                const std::vector<const Shape*>& exclude = {});
  virtual bool containsPoint(const Canvas& canvas, const Point& point, bool checkFill = true) const;
  virtual bool overlapClippingArea(const Canvas& canvas, const Rect& rect) const;
  virtual bool overlapRect(const Canvas& canvas, const Rect& rect) const;

  // Calls fn for this shape, then visit on the children from the last to the first; subclasses
  // may stop the descent (a group visits only itself).
  using ShapeVisit = std::function<void(Shape& shape, Shape* from)>;
  virtual void visit(const ShapeVisit& fn, Shape* from = nullptr);

  // ---- Styles and transforms ----
  double computeOpacity() const;
  void assignStyles(Painter& canvas) const;
  void localTransform(Canvas& canvas, bool recursive = false) const;
  Point localCoordTransform(const Canvas* canvas, const Point& point, bool recursive = false) const;
  Point localCoordTransformRev(const Canvas* canvas, const Point& point, bool recursive = false) const;
  // Forms taking a reference, as the coordinate helpers call them.
  Point localCoordTransform(const Canvas& canvas, const Point& point, bool recursive = false) const {
    return localCoordTransform(&canvas, point, recursive);
  }
  Point localCoordTransformRev(const Canvas& canvas, const Point& point, bool recursive = false) const {
    return localCoordTransformRev(&canvas, point, recursive);
  }

  // ---- Rendering ----
  // The pipeline: styles, outline, viewport, shadow, body; scripts may replace the outline, the
  // viewport and the body.
  virtual void render(DisplayListCanvas& canvas);
  virtual void renderDefault(DisplayListCanvas& canvas);
  void renderOutline(DisplayListCanvas& canvas);
  virtual Path renderOutlineDefault(DisplayListCanvas& canvas);
  virtual void renderShadow(DisplayListCanvas& canvas);
  void renderViewport(DisplayListCanvas& canvas);
  virtual Rect renderViewportDefault(DisplayListCanvas& canvas);

  // The last computed outline, in the local frame (empty before the first update).
  const Path& getOutline() const { return memoOutline_; }
  // The outline mapped to global coordinates through every rotation.
  Path getGlobalOutline() const;
  const DisplayListCanvas& displayList() const { return memoCanvas_; }

  // Replays the display list onto the screen canvas, then the children, under this shape's
  // rotation; places or removes the link badge.
  virtual void draw(Canvas& canvas, bool showLinks = false);
  void drawLink(Canvas& canvas, bool show = false);
  // The badge handle while one is shown.
  std::optional<int> linkBadge() const { return linkBadge_; }

  // ---- Geometry queries ----
  Point getCenter() const;
  virtual Rect getBoundingRect() const;
  // The last computed viewport, or the bounding rectangle before the first update.
  virtual Rect getViewport(const Canvas* canvas = nullptr) const;
  // The union of the visible children's bounding rectangles; throws std::runtime_error when no
  // child is visible.
  Rect getChildrenBoundingRect() const;
  Rect getRectInDCS(const Canvas& canvas) const;
  Path getEnclosure() const;

  // ---- Queries ----
  bool match(const ShapeQuery& query) const;
  Shape* findByQuery(const ShapeQuery& query);
  Shape* findByQuery(const std::string& text) { return findByQuery(parseQueryString(text)); }
  std::vector<Shape*> findAllByQuery(const std::string& text);
  bool canContain(const Shape& shape) const;
  // The first entry of `properties` with that "name", or null.
  const Json* getProperty(const std::string& name) const;
  const Json* getPropertyValue(const std::string& name) const;
  // The "script" text of the first entry of `scripts` with that "id".
  std::optional<std::string> getScript(const std::string& id) const;

 protected:
  explicit Shape(const FieldTable& table);

  void written(std::optional<FieldId> field, const Json& before) override;
  void reparented() override;
  // Whether this kind's drawing, outline and viewport depend on its position only through its own
  // fields, so that a pure move may shift them instead of making them anew.
  virtual bool drawingFollowsMoves() const { return false; }
  // Path shapes: a write of the points moved every point by `by` (nullopt: changed them otherwise).
  void notePathWritten(std::optional<Point> by);
  // A write that a move cannot account for, of this shape or of one it inherits from.
  void noteOtherWrite(bool members);
  // The opacity of this shape or of one it inherits from was written.
  void noteOpacityWrite();

  // This shape, then (when recursive) its ancestors that are shapes, innermost first.
  std::vector<const Shape*> rotationChain(bool recursive) const;
  bool rotatedInChain() const;

  // Runs a script of this shape with the bindings shape and geometry (and canvas when given);
  // a failure is logged and reported as nullopt. See shape_scripts.h for budgets.
  std::optional<Json> runScript(const std::string& source, DisplayListCanvas* canvas);

 private:
  void removeLinkBadge();

  // The writes since the geometry was last computed: how far the box and the path moved, whether
  // an opacity changed, and whether anything else was written (a shape not yet rendered counts
  // as written).
  struct WritesSinceGeometry {
    Point box;
    Point path;
    bool boxMoved = false;
    bool pathMoved = false;
    bool opacity = false;
    bool other = true;
  };
  // The offset the writes since the geometry was computed moved the shape by (none when they
  // only changed an opacity), when that is all they did and a replay shifted by it, at the
  // current opacity, draws what a new recording would.
  std::optional<Point> keptDrawingMove() const;
  void geometryCurrent() {
    writes_ = {};
    writes_.other = false;
  }

  mutable std::optional<double> memoSeed_;
  WritesSinceGeometry writes_;
  Point drawnOffset_;
  DisplayListCanvas memoCanvas_;
  Path memoOutline_;
  std::optional<Rect> memoViewport_;
  bool drawingStale_ = false;
  std::optional<int> linkBadge_;
};

// The object as a shape, or nullptr.
inline Shape* asShape(Obj* object) { return dynamic_cast<Shape*>(object); }
inline const Shape* asShape(const Obj* object) { return dynamic_cast<const Shape*>(object); }

}  // namespace velmo
