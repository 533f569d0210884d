/*
 * Keeps a recorded drawing, an outline and a viewport for each shape, and answers hit tests and
 * area queries from the geometry. Field writes are noted as moves, opacity changes or anything
 * else; followWrites() then either shifts what is kept or works the geometry out again and leaves
 * the drawing stale until ensureDrawing() records it. Rotation and opacity come down from
 * containing shapes, so writing them on a container marks its members too. Loops up the parents
 * stop at kMaxShapeDepth, and recursion into children stops when ShapeDepthGuard refuses.
 */
#include "document/shapes/shape.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "model/constants/constants.h"
#include "model/coords/canvas_utils.h"
#include "model/geometry/geometry.h"
#include "model/object/ids.h"
#include "document/shapes/page.h"
#include "document/shapes/shape_refs.h"
#include "document/services/engine_services.h"
#include "document/shapes/shape_depth.h"

namespace velmo {

namespace {

bool contains(const std::vector<const Shape*>& list, const Shape* shape) {
  return std::find(list.begin(), list.end(), shape) != list.end();
}

// A rotation the transforms can use: NaN or infinite angles from a document count as none,
// since one of them would poison every point and the canvas transform.
double usableAngle(double degrees) { return std::isfinite(degrees) ? degrees : 0; }

}  // namespace

const FieldTable& Shape::classFields() { return shapeFieldTable(); }

Shape::Shape() : Shape(shapeFieldTable()) {}

Shape::Shape(const FieldTable& table) : Obj(table) { setType("Shape"); }

Shape::~Shape() { removeLinkBadge(); }

Shape* Shape::reference() const { return liveTarget(*this, refField(shapeFields().reference)); }

Point Shape::shadowOffset() const {
  const Json& value = field(shapeFields().shadowOffset);
  auto part = [&](std::size_t i) {
    const Json& p = value.at(i);
    return p.isNumber() ? p.asNumber() : 0.0;
  };
  return {part(0), part(1)};
}

Page* Shape::getPage() {
  // The cast below relies on isPage() being true for Page objects alone; when no page is found,
  // null stays null.
  Obj* found = findParent([](Obj& object) { return asShape(&object) && asShape(&object)->isPage(); });
  return static_cast<Page*>(found);
}

Shape* Shape::parentShape() const { return asShape(parentObject()); }

double Shape::getSeed() const {
  // Derived from the id instead of drawn at random, so repeated drawings of a shape start from the
  // same seed.
  if (!memoSeed_) memoSeed_ = hashString(id());
  return *memoSeed_;
}

void Shape::initialze(Canvas&) {}

void Shape::finalize(Canvas&) {
  removeLinkBadge();
  // Out of the document (deleted, or its document closed): the back end need not keep its
  // drawing, even while undo history still holds the shape.
  memoCanvas_.releaseKept();
}

void Shape::removeLinkBadge() {
  if (!linkBadge_) return;
  if (OverlayHost* overlays = engineServices().overlays) overlays->removeOverlay(*linkBadge_);
  // Forgotten even when there is no overlay host. The reset also makes a second call harmless,
  // which matters because finalize() and the destructor both come here.
  linkBadge_.reset();
}

void Shape::updateSelf(Canvas& canvas) {
  memoCanvas_.clear();
  memoCanvas_.stateStack.clear();
  // The cast assigns the style part alone, so the recording starts from default styles and not
  // from those the previous one ended with.
  static_cast<PainterStyle&>(memoCanvas_) = PainterStyle();
  memoCanvas_.setCanvas(canvas);
  drawingStale_ = false;
  // The new recording is made where the shape is now, so an offset gathered from earlier moves
  // would shift it twice.
  drawnOffset_ = {};
  geometryCurrent();
  render(memoCanvas_);
}

void Shape::updateGeometry(Canvas& canvas) {
  // Outline and viewport are worked out against a list that is thrown away, which spares a full
  // render for shapes that may not be drawn soon.
  DisplayListCanvas scratch;
  scratch.setCanvas(canvas);
  assignStyles(scratch);
  geometryCurrent();
  renderOutline(scratch);
  renderViewport(scratch);
  // The old records are of no use any more; the next draw records new ones.
  memoCanvas_.clear();
  drawingStale_ = true;
  drawnOffset_ = {};
}

void Shape::followWrites(Canvas& canvas) {
  const std::optional<Point> by = keptDrawingMove();
  if (!by) {
    updateGeometry(canvas);
    return;
  }
  // A shape whose left went from 10 to 30 has an offset of (20, 0): its outline, viewport and
  // drawing all shift by 20. After a write to opacity alone the offset is (0, 0) and the geometry
  // stays as it is.
  for (Point& point : memoOutline_) point = geometry::move(point, by->x, by->y);
  // Can be read without a check, because keptDrawingMove() gives an offset only when there is a
  // viewport.
  memoViewport_ =
      Rect{geometry::move(memoViewport_->p1, by->x, by->y), geometry::move(memoViewport_->p2, by->x, by->y)};
  // A stale drawing is recorded where the shape is when it is next drawn.
  if (!drawingStale_) drawnOffset_ = geometry::move(drawnOffset_, by->x, by->y);
  geometryCurrent();
}

std::optional<Point> Shape::keptDrawingMove() const {
  // One write of another kind rules out reuse, whatever else was written. There must also be a
  // noted move or opacity change to follow.
  if (writes_.other || !drawingFollowsMoves() || !memoViewport_ || !(writes_.boxMoved || writes_.opacity))
    return std::nullopt;
  // Rounding aside: the differences of stored coordinates are exact only most of the time.
  constexpr double kSame = 1e-7;
  // Points and box must have moved together. Box and path both by (5, 0) pass; a path moved by (5,
  // 0) with the box left in place does not, since the two no longer describe the same shape.
  if (isPathShape() &&
      (writes_.pathMoved != writes_.boxMoved || std::abs(writes_.path.x - writes_.box.x) > kSame ||
       std::abs(writes_.path.y - writes_.box.y) > kSame))
    return std::nullopt;
  // Scripts may draw from anything.
  const Json& scripts = field(shapeFields().scripts);
  if (scripts.isArray() && !scripts.asArray().empty()) return std::nullopt;
  // A drawing recorded at more than one alpha cannot be drawn at another opacity.
  if (writes_.opacity && !drawingStale_ && !memoCanvas_.oneAlpha()) return std::nullopt;
  // A containing shape's rotation turns the offset.
  std::size_t steps = 0;
  // Checked for moves alone: a change of opacity leaves the position as it was, so a turned
  // container does not matter then.
  for (const Shape* parent = parentShape(); writes_.boxMoved && parent && steps < kMaxShapeDepth;
       parent = parent->parentShape(), ++steps) {
    if (usableAngle(parent->rotate()) != 0) return std::nullopt;
  }
  // Stays (0, 0) when only opacity was written. That still means the drawing is kept, unlike
  // nullopt.
  return writes_.box;
}

void Shape::written(std::optional<FieldId> field, const Json& before) {
  const ShapeFieldIds& f = shapeFields();
  if (field && (*field == f.left || *field == f.top)) {
    const Json& now = this->field(*field);
    // Steps add up over several writes: left going 10, 25, 20 adds 15 and then -5, a move of 10.
    // If either value is not a number the step is NaN, and the write falls through to the general
    // case at the end.
    const double by = now.isNumber() && before.isNumber() ? now.asNumber() - before.asNumber() : NAN;
    if (std::isfinite(by)) {
      (*field == f.left ? writes_.box.x : writes_.box.y) += by;
      writes_.boxMoved = true;
      return;
    }
  }
  if (field && *field == f.opacity) {
    noteOpacityWrite();
    return;
  }
  // A containing shape hands its rotation down to its members' drawings.
  noteOtherWrite(field && *field == f.rotate);
}

// Members are marked as well, because the new containers may bring another rotation and opacity
// for all of them.
void Shape::reparented() { noteOtherWrite(true); }

void Shape::notePathWritten(std::optional<Point> by) {
  // The points did not move as one, so the form has changed and the old drawing cannot be shifted.
  // Members do not depend on the points and are left alone.
  if (!by) {
    noteOtherWrite(false);
    return;
  }
  writes_.path = geometry::move(writes_.path, by->x, by->y);
  writes_.pathMoved = true;
}

void Shape::noteOtherWrite(bool members) {
  writes_.other = true;
  if (!members || children().empty()) return;
  for (Obj* object : traverseSequence()) {
    // Sets the flag directly; calling noteOtherWrite() on each member would walk its part of the
    // tree again.
    if (Shape* shape = asShape(object)) shape->writes_.other = true;
  }
}

void Shape::noteOpacityWrite() {
  writes_.opacity = true;
  // A containing shape hands its opacity down to its members' drawings.
  if (children().empty()) return;
  for (Obj* object : traverseSequence()) {
    if (Shape* shape = asShape(object)) shape->writes_.opacity = true;
  }
}

void Shape::redrawLater() {
  // Drops the recording only. Outline and viewport stay valid, so hit tests go on working until
  // the next draw.
  memoCanvas_.clear();
  drawingStale_ = true;
  drawnOffset_ = {};
}

void Shape::ensureDrawing(Canvas& canvas) {
  if (!drawingStale_) return;
  // Recording measures text on the canvas: the replay in progress keeps its font.
  const std::string font = canvas.font;
  // This covers the context's own state; the font held by the Canvas object is a separate member,
  // hence the copy above.
  canvas.context->save();
  updateSelf(canvas);
  canvas.context->restore();
  canvas.font = font;
}

void Shape::update(Canvas& canvas) {
  ShapeDepthGuard depth;
  // Beyond the depth limit neither this shape nor anything inside it is recorded.
  if (!depth.ok()) return;
  updateSelf(canvas);
  for (const ObjPtr& child : children()) {
    if (Shape* shape = asShape(child.get())) shape->update(canvas);
  }
}

// ---- Hit tests ----

Shape* Shape::getShapeAt(const Canvas& canvas, const Point& point, const std::vector<const Shape*>& exclude,
                         bool force) {
  ShapeDepthGuard depth;
  if (!depth.ok()) return nullptr;
  // Children are drawn first to last, so going backwards finds the one in front. They are asked
  // before the shape itself, which lets contents win over their container.
  for (auto child = children().rbegin(); child != children().rend(); ++child) {
    Shape* shape = asShape(child->get());
    if (!shape) continue;
    Shape* hit = shape->getShapeAt(canvas, point, exclude, force);
    // An excluded hit does not end the search: siblings further back and then this shape still get
    // their turn. The list filters answers from children only, so the shape the search starts on
    // can be returned even when it is listed.
    if (hit && !contains(exclude, hit)) return hit;
  }
  if ((force || (enable() && visible())) && containsPoint(canvas, point)) return this;
  return nullptr;
}

Shape* Shape::getContainerAt(const Canvas& canvas, const Point& point,
                             const std::vector<const Shape*>& exclude) {
  ShapeDepthGuard depth;
  if (!depth.ok()) return nullptr;
  for (auto child = children().rbegin(); child != children().rend(); ++child) {
    Shape* shape = asShape(child->get());
    if (!shape) continue;
    Shape* hit = shape->getContainerAt(canvas, point, exclude);
    if (hit && !contains(exclude, hit)) return hit;
  }
  // Passing false for checkFill makes the whole inside count, so an unfilled container is found in
  // its middle and not just along its edge.
  if (enable() && visible() && containable() && containsPoint(canvas, point, false)) return this;
  return nullptr;
}

bool Shape::containsPoint(const Canvas& canvas, const Point& point, bool checkFill) const {
  // Unrotated shapes (nearly all) test their outline as it is, without a copy.
  Path rotated;
  const bool turned = rotatedInChain();
  if (turned) rotated = getGlobalOutline();
  const Path& outline = turned ? rotated : memoOutline_;
  // An unfilled shape is hit only near its line, which leaves whatever lies behind its empty
  // middle within reach.
  if (checkFill && fillStyle() == FillStyle::NONE) {
    return geometry::getNearSegment(point, outline, SNAP_DISTANCE * canvas.px) >= 0;
  }
  return geometry::inPolygon(point, outline);
}

bool Shape::overlapClippingArea(const Canvas&, const Rect&) const { return true; }

bool Shape::overlapRect(const Canvas& canvas, const Rect& rect) const {
  // Without a fill an outline segment has to touch rect. For a box from (0, 0) to (100, 100), a
  // rect from (40, 40) to (60, 60) misses it when unfilled but overlaps it when filled.
  if (fillStyle() == FillStyle::NONE) {
    const Path outline = getGlobalOutline();
    for (std::size_t i = 1; i < outline.size(); ++i) {
      if (geometry::lineOverlapRect({outline[i - 1], outline[i]}, rect)) return true;
    }
    return false;
  }
  const Shape* parent = parentShape();
  // A container that clips its contents can override the test, so that a member's hidden part is
  // not picked. The base class accepts every rect.
  if (parent && !parent->overlapClippingArea(canvas, rect)) return false;
  return geometry::overlapRect(rect, getBoundingRect());
}

void Shape::visit(const ShapeVisit& fn, Shape* from) {
  ShapeDepthGuard depth;
  if (!depth.ok()) return;
  // The container is visited before its contents, and children from front to back, the reverse of
  // the order they are updated in.
  fn(*this, from);
  for (auto child = children().rbegin(); child != children().rend(); ++child) {
    if (Shape* shape = asShape(child->get())) shape->visit(fn, this);
  }
}

// ---- Styles and transforms ----

double Shape::computeOpacity() const {
  double opacity = numberField(shapeFields().opacity);
  // A loop, not recursion: the chain comes from a document and may be deep (or, damaged, circular).
  std::size_t steps = 0;
  // Stops at the first container that does not pass its opacity on, even if one further out would.
  // A shape at 0.5 in a group at 0.8 is drawn at 0.4.
  for (const Shape* parent = parentShape();
       parent && parent->passesOpacityToMembers() && steps < kMaxShapeDepth;
       parent = parent->parentShape(), ++steps) {
    opacity *= parent->numberField(shapeFields().opacity);
  }
  return opacity;
}

void Shape::assignStyles(Painter& canvas) const {
  const ShapeFieldIds& f = shapeFields();
  canvas.strokeColor = stringField(f.strokeColor);
  canvas.strokeWidth = numberField(f.strokeWidth);
  canvas.strokePattern.clear();
  const Json& pattern = field(f.strokePattern);
  if (pattern.isArray()) {
    // A part that is not a number is kept as NaN, so the pattern keeps its length and the other
    // parts their places.
    for (const Json& part : pattern.asArray())
      canvas.strokePattern.push_back(part.isNumber() ? part.asNumber() : NAN);
  }
  canvas.fillColor = stringField(f.fillColor);
  canvas.fillStyle = stringField(f.fillStyle);
  canvas.fontColor = stringField(f.fontColor);
  canvas.font = canvasUtils::toCssFont(stringField(f.fontStyle), numberField(f.fontWeight),
                                       numberField(f.fontSize), stringField(f.fontFamily));
  canvas.roughness = numberField(f.roughness);
  canvas.alpha = computeOpacity();
}

std::vector<const Shape*> Shape::rotationChain(bool recursive) const {
  std::vector<const Shape*> chain{this};
  if (!recursive) return chain;
  // The chain already holds this shape, so the limit counts it too and a circular chain ends
  // there.
  for (const Shape* parent = parentShape(); parent && chain.size() < kMaxShapeDepth;
       parent = parent->parentShape()) {
    chain.push_back(parent);
  }
  return chain;
}

void Shape::localTransform(Canvas& canvas, bool recursive) const {
  const std::vector<const Shape*> chain = rotationChain(recursive);
  // Outermost first: the containing shapes' rotations apply before this shape's own.
  for (auto shape = chain.rbegin(); shape != chain.rend(); ++shape) {
    const double angle = usableAngle((*shape)->rotate());
    if (angle == 0) continue;
    const Point c = (*shape)->getCenter();
    // Moves the centre to the origin, turns, and moves it back; without the two translations the
    // shape would swing around the canvas origin.
    canvas.translateTransform(c.x, c.y);
    canvas.rotateTransform(angle);
    canvas.translateTransform(-c.x, -c.y);
  }
}

Point Shape::localCoordTransform(const Canvas*, const Point& point, bool recursive) const {
  Point p = point;
  // Innermost first, the opposite of localTransform(), and yet the same result: a canvas applies
  // the transform added last to the points first.
  for (const Shape* shape : rotationChain(recursive)) {
    const double angle = usableAngle(shape->rotate());
    if (angle != 0) p = geometry::rotate(p, angle, shape->getCenter());
  }
  return p;
}

Point Shape::localCoordTransformRev(const Canvas*, const Point& point, bool recursive) const {
  const std::vector<const Shape*> chain = rotationChain(recursive);
  Point p = point;
  // Undoes localCoordTransform(), so the last rotation applied is the first taken back. Rotations
  // about different centres do not commute, and the same order with negated angles would miss the
  // original point.
  for (auto shape = chain.rbegin(); shape != chain.rend(); ++shape) {
    const double angle = usableAngle((*shape)->rotate());
    if (angle != 0) p = geometry::rotate(p, -angle, (*shape)->getCenter());
  }
  return p;
}

bool Shape::rotatedInChain() const {
  std::size_t steps = 0;
  for (const Shape* shape = this; shape && steps < kMaxShapeDepth; shape = shape->parentShape(), ++steps) {
    if (usableAngle(shape->rotate()) != 0) return true;
  }
  return false;
}

Path Shape::getGlobalOutline() const {
  // Without a rotation the kept outline is already in global coordinates.
  if (!rotatedInChain()) return memoOutline_;
  Path outline;
  outline.reserve(memoOutline_.size());
  for (const Point& p : memoOutline_) outline.push_back(localCoordTransform(nullptr, p, true));
  return outline;
}

// ---- Geometry queries ----

Point Shape::getCenter() const { return geometry::center(getBoundingRect()); }

Rect Shape::getBoundingRect() const { return {{left(), top()}, {right(), bottom()}}; }

// Until a viewport has been worked out the bounding box stands in for it.
Rect Shape::getViewport(const Canvas*) const { return memoViewport_ ? *memoViewport_ : getBoundingRect(); }

Rect Shape::getChildrenBoundingRect() const {
  std::optional<Rect> bounds;
  for (const ObjPtr& child : children()) {
    const Shape* shape = asShape(child.get());
    if (!shape || !shape->visible()) continue;
    const Rect rect = shape->getBoundingRect();
    bounds = bounds ? geometry::unionRect(*bounds, rect) : rect;
  }
  // There is no rectangle that could mean "nothing" here, so callers must make sure that a visible
  // child exists or catch this.
  if (!bounds) throw std::runtime_error("No visible children");
  return *bounds;
}

Rect Shape::getRectInDCS(const Canvas& canvas) const {
  const Rect box = getBoundingRect();
  const Point p1 = canvasUtils::gcs2dcs(canvas, box.p1);
  const Point p2 = canvasUtils::gcs2dcs(canvas, box.p2);
  const double s = canvas.scale;
  // Gives a box of unscaled size around the scaled box's centre. At scale 2, with the corners at x
  // 100 and 300, w is 100 and x is 100 + 50 = 150; scaling 150 to 250 by 2 about its centre covers
  // 100 to 300 again.
  const double w = (p2.x - p1.x) / s;
  const double h = (p2.y - p1.y) / s;
  const double x = p1.x - w * (1 - s) / 2;
  const double y = p1.y - h * (1 - s) / 2;
  return {{x, y}, {x + w, y + h}};
}

// The first corner is repeated at the end, so that the outline closes.
Path Shape::getEnclosure() const {
  return {{left(), top()}, {right(), top()}, {right(), bottom()}, {left(), bottom()}, {left(), top()}};
}

// ---- Queries ----

bool Shape::match(const ShapeQuery& query) const {
  if (query.empty()) return true;
  const Json& tags = field(shapeFields().tags);
  auto hasTag = [&](const std::string& tag) {
    if (!tags.isArray()) return false;
    for (const Json& each : tags.asArray()) {
      if (each.isString() && each.asString() == tag) return true;
    }
    return false;
  };
  // Alternatives are joined by "or", the conditions within one by "and"; an alternative with no
  // condition matches every shape. Types are compared by exact tag, so asking for "Box" does not
  // find a Rectangle.
  for (const QueryAlternative& alternative : query) {
    if (alternative.name && name() != *alternative.name) continue;
    if (alternative.tag && !hasTag(*alternative.tag)) continue;
    if (alternative.type && type() != *alternative.type) continue;
    return true;
  }
  return false;
}

Shape* Shape::findByQuery(const ShapeQuery& query) {
  return asShape(find([&](Obj& object) {
    const Shape* shape = asShape(&object);
    return shape && shape->match(query);
  }));
}

std::vector<Shape*> Shape::findAllByQuery(const std::string& text) {
  const ShapeQuery query = parseQueryString(text);
  std::vector<Shape*> found;
  for (Obj* object : traverseSequence()) {
    Shape* shape = asShape(object);
    if (shape && shape->match(query)) found.push_back(shape);
  }
  return found;
}

bool Shape::canContain(const Shape& shape) const {
  if (!containable()) return false;
  const std::string& filter = stringField(shapeFields().containableFilter);
  // A filter of nothing but spaces, tabs or line breaks sets no condition, and any shape is
  // accepted.
  const bool blank =
      std::all_of(filter.begin(), filter.end(), [](char c) { return c == ' ' || (c >= 0x09 && c <= 0x0d); });
  return blank || shape.match(parseQueryString(filter));
}

namespace {

// The first record of the list whose key holds that text.
const Json* findEntry(const Json& list, std::string_view key, const std::string& text) {
  if (!list.isArray()) return nullptr;
  // Entries without a text under the key are passed over, and of several with the same text the
  // first wins. The result points into the list, so it must not be kept across a write to that
  // field.
  for (const Json& entry : list.asArray()) {
    const Json* value = entry.find(key);
    if (value && value->isString() && value->asString() == text) return &entry;
  }
  return nullptr;
}

}  // namespace

const Json* Shape::getProperty(const std::string& name) const {
  return findEntry(field(shapeFields().properties), "name", name);
}

const Json* Shape::getPropertyValue(const std::string& name) const {
  const Json* property = getProperty(name);
  // Null has two meanings here: no such property, or a property without a "value" key.
  return property ? property->find("value") : nullptr;
}

std::optional<std::string> Shape::getScript(const std::string& id) const {
  const Json* entry = findEntry(field(shapeFields().scripts), "id", id);
  const Json* script = entry ? entry->find("script") : nullptr;
  // An unknown id, an entry without a script and a script that is not text all give nullopt.
  // Otherwise the text is copied, so unlike a property it may be kept while the field changes.
  if (!script || !script->isString()) return std::nullopt;
  return script->asString();
}

}  // namespace velmo
