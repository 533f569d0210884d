/*
 * Builds new shapes outside any document. Each create method makes an object of one class, sets
 * its fields by name through the small helpers below and ends in initialize, which announces the
 * shape to listeners before it is returned. assignValues and applyStyle lay a checked record over
 * a shape that already exists. Separately, held_ keeps shapes by id until take removes them, while
 * find also sees shapes that are still being announced.
 */
#include "editor/factory/shape_factory.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "document/file/shape_values_schema.h"
#include "document/shapes/box_kinds.h"
#include "document/shapes/connector.h"
#include "document/shapes/embed.h"
#include "document/shapes/frame.h"
#include "document/shapes/freehand.h"
#include "document/shapes/icon.h"
#include "document/shapes/image.h"
#include "document/shapes/line.h"
#include "document/shapes/mirror.h"
#include "editor/actions/action_support.h"
#include "engine_constants.h"
#include "model/geometry/geometry.h"
#include "model/object/json_fields.h"
#include "text/text_utils.h"

namespace velmo {
namespace {

void set(Obj& obj, std::string_view key, Json value) { obj.assign(key, std::move(value)); }

// Reference fields are set by field id with an ObjRef, not by name with a Json value. A null
// target stores an empty reference.
void setRef(Obj& obj, std::string_view key, const ShapePtr& target) {
  obj.setRefField(obj.fieldTable().id(key),
                  target ? ObjRef(std::static_pointer_cast<Obj>(target)) : ObjRef());
}

// Corners (10, 20) and (110, 70) give left 10, top 20, width 100 and height 50. The corners are
// not reordered, so the box covers the rectangle only when p1 is its top left corner.
void setBox(Shape& shape, const Rect& rect) {
  set(shape, "left", rect.p1.x);
  set(shape, "top", rect.p1.y);
  set(shape, "width", std::abs(rect.p2.x - rect.p1.x));
  set(shape, "height", std::abs(rect.p2.y - rect.p1.y));
}

void setAlign(Shape& shape, const char* horz, const char* vert) {
  set(shape, "horzAlign", horz);
  set(shape, "vertAlign", vert);
}

Json pathJson(const Path& path) {
  JsonArray points;
  points.reserve(path.size());
  for (const Point& p : path) points.push_back(pointToJson(p));
  return Json(std::move(points));
}

// The path (closed: its last point replaced by the first) and the box around it.
void setPathAndBounds(Shape& shape, Path path, bool closed) {
  // The point count stays the same: (0,0), (10,0), (10,10), (1,1) ends in (0,0) instead of (1,1).
  // The empty test is needed because back() and front() are undefined on an empty path.
  if (closed && !path.empty()) path.back() = path.front();
  // Measured after closing, so a replaced last point cannot stretch the box.
  const Rect box = geometry::boundingRect(path);
  set(shape, "path", pathJson(path));
  setBox(shape, box);
}

// Frames, mirrors and embeds made by a click get a size to work with.
void setClickableBox(Shape& shape, const Rect& rect) {
  setBox(shape, rect);
  // The test is on the diagonal, so a long but flat drag keeps its own size. For a click at (40,
  // 60) only width and height are replaced: the box is 100 by 100 with its top left corner at the
  // click.
  if (std::hypot(rect.p2.x - rect.p1.x, rect.p2.y - rect.p1.y) <= CREATE_DRAG_THRESHOLD) {
    set(shape, "width", 100);
    set(shape, "height", 100);
  }
  setAlign(shape, "center", "middle");
  set(shape, "textEditable", false);
}

// Shared by createText and createAnchoredText, so both kinds of text are sized by the same rule.
Json textSizeConstraint() {
  return Json::object({{"id", "set-size"}, {"width", "text-min"}, {"height", "text"}});
}

// The "left" given to the text conversion and the horzAlign set at the end must agree, because the
// paragraphs hold an alignment separate from the shape's.
void setTextDefaults(Shape& shape, const std::string& text, const char* fillStyle) {
  set(shape, "text", textUtils::convertStringToTextNode(text, "left"));
  set(shape, "strokeColor", "$foreground");
  set(shape, "fillColor", "$background");
  set(shape, "fillStyle", fillStyle);
  setAlign(shape, "left", "top");
}

}  // namespace

// Call this last in a create method: fields set afterwards would overwrite what a listener chose.
// initializing_ works as a stack, so a listener may itself create a shape; the inner call pushes
// and pops its own entry, and the outer shape can still be found.
ShapePtr ShapeFactory::initialize(ShapePtr shape) {
  // Listeners reach the shape by id (find) while it is announced.
  initializing_.push_back(shape);
  onShapeInitialize.emit(shape);
  initializing_.pop_back();
  return shape;
}

ShapePtr ShapeFactory::createRectangle(const Rect& rect) {
  auto shape = std::make_shared<Rectangle>();
  setBox(*shape, rect);
  setAlign(*shape, "center", "middle");
  return initialize(shape);
}

ShapePtr ShapeFactory::createEllipse(const Rect& rect) {
  auto shape = std::make_shared<Ellipse>();
  setBox(*shape, rect);
  setAlign(*shape, "center", "middle");
  return initialize(shape);
}

ShapePtr ShapeFactory::createText(const Rect& rect, const std::string& text) {
  auto shape = std::make_shared<Text>();
  setTextDefaults(*shape, text, "none");
  setBox(*shape, rect);
  set(*shape, "constraints", Json::array({textSizeConstraint()}));
  return initialize(shape);
}

// Sets no box, unlike createText: left, top, width and height are left to the two constraints.
ShapePtr ShapeFactory::createAnchoredText(double position, const std::string& text) {
  auto shape = std::make_shared<Text>();
  setTextDefaults(*shape, text, "solid");
  set(*shape, "anchored", true);
  set(*shape, "anchorPosition", position);
  set(*shape, "constraints", Json::array({Json::object({{"id", "anchor-on-parent"}}), textSizeConstraint()}));
  return initialize(shape);
}

ShapePtr ShapeFactory::createImage(const LoadedImage& image, const Point& center) {
  // Pictures are drawn only from data the document holds, never fetched from an address.
  if (image.dataUrl.rfind("data:image/", 0) != 0)
    throw std::invalid_argument("A picture must be given as a data:image address");
  // The finite tests are needed beside the sign tests because NaN < 0 is false and would pass. A
  // size of zero is accepted.
  if (!std::isfinite(image.width) || !std::isfinite(image.height) || image.width < 0 || image.height < 0)
    throw std::invalid_argument("A picture needs a finite size");
  // The picture is placed around center: 200 by 100 at (300, 200) gives left 200 and top 150.
  auto shape = std::make_shared<Image>();
  set(*shape, "imageData", image.dataUrl);
  set(*shape, "imageWidth", image.width);
  set(*shape, "imageHeight", image.height);
  set(*shape, "width", image.width);
  set(*shape, "height", image.height);
  set(*shape, "left", center.x - image.width / 2);
  set(*shape, "top", center.y - image.height / 2);
  set(*shape, "sizable", "ratio");
  set(*shape, "textEditable", false);
  return initialize(shape);
}

ShapePtr ShapeFactory::createLine(const Path& path, bool closed) {
  auto shape = std::make_shared<Line>();
  setPathAndBounds(*shape, path, closed);
  return initialize(shape);
}

ShapePtr ShapeFactory::createConnector(const ShapePtr& tail, const Point& tailAnchor, const ShapePtr& head,
                                       const Point& headAnchor, const Path& path) {
  auto shape = std::make_shared<Connector>();
  set(*shape, "lineType", "curve");
  set(*shape, "constraints", Json::array({Json::object({{"id", "adjust-route"}})}));
  // tail and head may each be null: that end then holds an empty reference, while its anchor is
  // stored all the same.
  setRef(*shape, "tail", tail);
  set(*shape, "tailAnchor", pointToJson(tailAnchor));
  setRef(*shape, "head", head);
  set(*shape, "headAnchor", pointToJson(headAnchor));
  setPathAndBounds(*shape, path, false);
  return initialize(shape);
}

ShapePtr ShapeFactory::createFreehand(const Path& path, bool closed) {
  auto shape = std::make_shared<Freehand>();
  setPathAndBounds(*shape, path, closed);
  set(*shape, "strokeWidth", 8);
  set(*shape, "pathEditable", false);
  return initialize(shape);
}

ShapePtr ShapeFactory::createHighlighter(const Path& path, bool closed) {
  auto shape = std::make_shared<Highlighter>();
  // The box is measured from the path points alone; the stroke width set below does not enter into
  // it.
  setPathAndBounds(*shape, path, closed);
  set(*shape, "strokeWidth", 28);
  set(*shape, "strokeColor", "#FFE629");
  set(*shape, "opacity", 0.5);
  set(*shape, "pathEditable", false);
  return initialize(shape);
}

// rect gives the size on the page, while viewWidth and viewHeight are stored separately and do not
// affect the box.
ShapePtr ShapeFactory::createIcon(const Rect& rect, double viewWidth, double viewHeight, const Json& data) {
  auto shape = std::make_shared<Icon>();
  setBox(*shape, rect);
  set(*shape, "viewWidth", viewWidth);
  set(*shape, "viewHeight", viewHeight);
  set(*shape, "data", data);
  return initialize(shape);
}

ShapePtr ShapeFactory::createFrame(const Rect& rect) {
  auto shape = std::make_shared<Frame>();
  setClickableBox(*shape, rect);
  return initialize(shape);
}

ShapePtr ShapeFactory::createMirror(const Rect& rect, const ShapePtr& subject) {
  auto shape = std::make_shared<Mirror>();
  setClickableBox(*shape, rect);
  // Without a subject the field keeps the class's initial value.
  if (subject) setRef(*shape, "subject", subject);
  return initialize(shape);
}

ShapePtr ShapeFactory::createEmbed(const Rect& rect) {
  auto shape = std::make_shared<Embed>();
  setClickableBox(*shape, rect);
  return initialize(shape);
}

void ShapeFactory::assignValues(Shape& shape, const Json& values) {
  if (!values.isObject()) throw std::invalid_argument("Values must be an object");
  // The whole record is checked before the loop, so a bad value late in it cannot leave the shape
  // half changed.
  shapeValuesSchema().validate(values);
  for (const auto& [key, value] : values.asObject()) {
    // Identity and the tree are not style: a record never renames or re-parents a shape.
    if (key == "id" || key == "type" || key == "parent" || key == "children") continue;
    const FieldSpec* spec = shape.fieldTable().find(key);
    // Reference fields are passed over along with unknown keys, so a style record cannot link the
    // new shape to another one.
    if (!spec || spec->kind == FieldKind::Ref) continue;
    shape.assign(key, value);
  }
}

void ShapeFactory::applyStyle(Shape& shape, const Json& values) {
  assignValues(shape, values);
  if (!dynamic_cast<Box*>(&shape)) return;
  // Read after assignValues, so an alignment in the record itself counts. For example, createText
  // makes left-aligned paragraphs; a style with horzAlign "center" changes only the field, and the
  // walk below brings the paragraphs to "center" as well.
  const std::optional<Json> align = shape.getField("horzAlign");
  std::optional<Json> text = shape.getField("text");
  if (!align || !text) return;
  actions::alignParagraphs(*text, *align);
  shape.assign("text", std::move(*text));
}

// A null shape is ignored, and holding a second shape with the same id replaces the first.
void ShapeFactory::hold(const ShapePtr& shape) {
  if (shape) held_[shape->id()] = shape;
}

// Shapes being announced are searched first, since they need not be in held_ yet. The result
// shares ownership and a held shape stays held; use take to remove it.
ShapePtr ShapeFactory::find(const std::string& id) const {
  for (const ShapePtr& shape : initializing_)
    if (shape->id() == id) return shape;
  auto found = held_.find(id);
  return found == held_.end() ? nullptr : found->second;
}

ShapePtr ShapeFactory::take(const std::string& id) {
  auto found = held_.find(id);
  if (found == held_.end()) return nullptr;
  // The pointer is moved out before erase destroys the entry. The caller then owns the table's
  // share, and a second take with the same id returns null; release simply drops that share.
  ShapePtr shape = std::move(found->second);
  held_.erase(found);
  return shape;
}

}  // namespace velmo
