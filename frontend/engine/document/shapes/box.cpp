/*
 * Defines the fields of a rectangular shape, draws it and measures its wrapped text. Field values
 * are read by ids looked up once from the class's field table, and list values are turned into
 * fixed arrays of four before use. Default drawing goes from fill to border to text, so that later
 * parts lie on top; the shadow and the outline are separate calls. Malformed values mostly fall
 * back to a plain number or false here instead of raising an error.
 */
#include "document/shapes/box.h"

#include <algorithm>
#include <cmath>

#include "model/constants/constants.h"
#include "model/coords/canvas_utils.h"
#include "model/geometry/geometry.h"
#include "text/text_nodes.h"
#include "text/text_utils.h"

namespace velmo {

// One shared node, a centred paragraph without content. It sits in a function-local static so that
// it exists by the time classFields, whichever call comes first, takes it as the default of
// "text".
const Json& Box::emptyTextNode() {
  static const Json node = Json::object({
      {"type", "doc"},
      {"content", Json::array({Json::object({{"type", "paragraph"},
                                             {"attrs", Json::object({{"textAlign", "center"}})},
                                             {"content", Json::array()}})})},
  });
  return node;
}

// Built on first call, on top of shapeFieldTable.
const FieldTable& Box::classFields() {
  static const FieldTable table(
      "Box", &shapeFieldTable(),
      {
          velmo::field("padding", FieldKind::ArrayNumber, Json::array({0, 0, 0, 0})).length(4),
          velmo::field("corners", FieldKind::ArrayNumber, Json::array({0, 0, 0, 0})).length(4),
          velmo::field("borders", FieldKind::ArrayBoolean, Json::array({true, true, true, true})).length(4),
          velmo::field("borderPosition", FieldKind::Enum, "center").values(BorderPosition::table),
          velmo::field("anchored", FieldKind::Boolean, false),
          velmo::field("anchorAngle", FieldKind::Number, 0).cut(2),
          velmo::field("anchorLength", FieldKind::Number, 0).cut(2),
          velmo::field("anchorPosition", FieldKind::Number, 0.5).cut(3),
          velmo::field("textEditable", FieldKind::Boolean, true),
          velmo::field("text", FieldKind::Any, emptyTextNode()),
          velmo::field("wordWrap", FieldKind::Boolean, false),
          velmo::field("horzAlign", FieldKind::Enum, "center").values(HorzAlign::table),
          velmo::field("vertAlign", FieldKind::Enum, "middle").values(VertAlign::table),
          velmo::field("lineHeight", FieldKind::Number, 1.2),
          velmo::field("paragraphSpacing", FieldKind::Number, 0),
      });
  return table;
}

const BoxFieldIds& Box::boxFields() {
  static const BoxFieldIds ids = [] {
    const FieldTable& t = classFields();
    // The ids are matched by position, so their order must follow the members of BoxFieldIds; two
    // swapped lines would still compile and read the wrong fields.
    return BoxFieldIds{t.id("padding"),        t.id("corners"),        t.id("borders"),
                       t.id("borderPosition"), t.id("anchored"),       t.id("anchorAngle"),
                       t.id("anchorLength"),   t.id("anchorPosition"), t.id("textEditable"),
                       t.id("text"),           t.id("wordWrap"),       t.id("horzAlign"),
                       t.id("vertAlign"),      t.id("lineHeight"),     t.id("paragraphSpacing")};
  }();
  return ids;
}

Box::Box() : Box(classFields()) {}

// The type becomes "Box" whatever table is passed in, so a derived class that wants another type
// has to set it after this constructor has run.
Box::Box(const FieldTable& table) : Shape(table) { setType("Box"); }

namespace {

// Four numbers from a list field; null, a short list or a non-number entry reads as 0.
std::array<double, 4> fourNumbers(const Json& value) {
  std::array<double, 4> numbers{};
  for (std::size_t i = 0; i < 4; ++i) {
    const Json& part = value.at(i);
    numbers[i] = part.isNumber() ? part.asNumber() : 0;
  }
  return numbers;
}

}  // namespace

std::array<double, 4> Box::padding() const { return fourNumbers(field(boxFields().padding)); }

std::array<bool, 4> Box::borders() const {
  const Json& value = field(boxFields().borders);
  std::array<bool, 4> sides{};
  // An entry that is not a boolean reads as false, although the field's default is true for all
  // four sides.
  for (std::size_t i = 0; i < 4; ++i) sides[i] = value.at(i).isBool() && value.at(i).asBool();
  return sides;
}

double Box::anchorPosition() const {
  const double position = numberField(boxFields().anchorPosition);
  // NaN is caught first because clamp would hand it back unchanged. Otherwise 1.4 becomes 1 and
  // -0.2 becomes 0.
  return std::isnan(position) ? 0.5 : std::clamp(position, 0.0, 1.0);
}

Radii Box::computeCorners() const {
  const std::array<double, 4> corners = fourNumbers(field(boxFields().corners));
  const double shorter = std::min(width(), height());
  Radii radii;
  for (std::size_t i = 0; i < 4; ++i) {
    const double c = corners[i];
    // A negative corner is a percentage of the shorter side, capped at half of it. In a box of 200
    // by 100, -20 gives 100 * 0.2 = 20 and -80 gives 50, while a positive 20 is taken as it is,
    // without a cap.
    radii.r[i] = c >= 0 ? c : shorter * std::min(std::abs(c) / 100, 0.5);
  }
  return radii;
}

void Box::renderDefault(DisplayListCanvas& canvas) {
  if (fillStyle() != FillStyle::NONE)
    canvas.fillRoundRect(left(), top(), right(), bottom(), computeCorners(), getSeed());
  if (strokeWidth() > 0) strokeEdge(canvas, false);
  renderText(canvas);
}

// Moves the stroke's centre line by half its width. With edges at 0 and 100 and a stroke of 4,
// INSIDE strokes from 2 to 98, so its outer side ends on the box; OUTSIDE strokes from -2 to 102,
// so its inner side does. Other positions stroke the edge itself.
void Box::strokeEdge(DisplayListCanvas& canvas, bool ellipse) {
  double inset = 0;
  if (borderPosition() == BorderPosition::INSIDE) inset = strokeWidth() / 2;
  if (borderPosition() == BorderPosition::OUTSIDE) inset = -strokeWidth() / 2;
  const double x1 = left() + inset, y1 = top() + inset, x2 = right() - inset, y2 = bottom() - inset;
  if (ellipse) {
    canvas.strokeEllipse(x1, y1, x2, y2, getSeed());
  } else {
    renderBorders(canvas, x1, y1, x2, y2);
  }
}

TextShape Box::textShape() const {
  TextShape shape = textStyle();
  shape.text = text();
  return shape;
}

// Leaves the text out; textShape adds it, while renderText passes the node separately. The seed
// and inner box are those of the moment of the call, so the result goes stale when the box
// changes.
TextShape Box::textStyle() const {
  const ShapeFieldIds& f = shapeFields();
  TextShape shape;
  shape.fontStyle = stringField(f.fontStyle);
  shape.fontWeight = numberField(f.fontWeight);
  shape.fontSize = numberField(f.fontSize);
  shape.fontFamily = stringField(f.fontFamily);
  shape.fontColor = stringField(f.fontColor);
  shape.lineHeight = numberField(boxFields().lineHeight);
  shape.paragraphSpacing = numberField(boxFields().paragraphSpacing);
  shape.wordWrap = wordWrap();
  shape.vertAlign = stringField(boxFields().vertAlign);
  shape.innerLeft = innerLeft();
  shape.innerTop = innerTop();
  shape.innerWidth = innerWidth();
  shape.innerHeight = innerHeight();
  shape.innerBottom = innerBottom();
  shape.seed = getSeed();
  return shape;
}

void Box::renderText(DisplayListCanvas& canvas) {
  if (allowRenderText) textUtils::renderTextShape(canvas, textStyle(), text());
}

void Box::renderShadow(DisplayListCanvas& canvas) {
  if (!shadow()) return;
  const Point offset = shadowOffset();
  // Colour and fill style are changed for the shadow only; without the store and restore pair they
  // would carry over to whatever is drawn next. The shadow is solid even when the box's own fill
  // style is not.
  canvas.storeState();
  canvas.setFillColor(shadowColor());
  canvas.setFillStyle(std::string(FillStyle::SOLID));
  canvas.fillRoundRect(left() + offset.x, top() + offset.y, right() + offset.x, bottom() + offset.y,
                       computeCorners(), getSeed());
  canvas.restoreState();
}

Path Box::renderOutlineDefault(DisplayListCanvas&) {
  // The first corner is repeated at the end, so the path is closed and its four sides are all
  // segments.
  return {{left(), top()}, {right(), top()}, {right(), bottom()}, {left(), bottom()}, {left(), top()}};
}

// The second point of the pair is a position to look towards, not an offset from the first. Under
// a path it is the end of the outline segment that the anchor lies on; under a box it is one unit
// above the centre, so (50, 40) gives (50, 39). Without a parent of either kind both points are
// zero.
std::pair<Point, Point> Box::getAnchorVector(const Canvas*) const {
  const Shape* parent = parentShape();
  if (parent && parent->isPathShape()) {
    const Path& outline = parent->getOutline();
    if (outline.empty()) return {{0, 0}, {0, 0}};
    const Point point = geometry::getPointOnPath(outline, anchorPosition());
    const int segment = geometry::getNearSegment(point, outline, 2 * HANDLE_HALF_SIZE);
    // Segment i runs from point i to point i + 1. When no segment is found near the point, the
    // outline's start serves as the direction.
    const Point direction = segment >= 0 ? outline[static_cast<std::size_t>(segment) + 1] : outline.front();
    return {point, direction};
  }
  if (parent && dynamic_cast<const Box*>(parent)) {
    const Point center = parent->getCenter();
    return {center, {center.x, center.y - 1}};
  }
  return {{0, 0}, {0, 0}};
}

namespace {

bool hasMark(const Json& node, std::string_view type) {
  const Json* marks = node.find("marks");
  if (!marks || !marks->isArray()) return false;
  for (const Json& mark : marks->asArray()) {
    if (textUtils::typeOf(mark) == type) return true;
  }
  return false;
}

// The words of a text split at single blanks ("a  b" holds an empty word).
std::vector<std::string> wordsOf(const std::string& text) {
  // An empty text yields one empty word, and a trailing blank yields an empty last word.
  std::vector<std::string> words;
  std::size_t start = 0;
  while (true) {
    const std::size_t blank = text.find(' ', start);
    words.push_back(text.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
    if (blank == std::string::npos) return words;
    start = blank + 1;
  }
}

}  // namespace

// Walks the text tree and wraps greedily: w is the width of the current line, y the bottom of it,
// and the result is the widest line and the lowest line that holds a word. With a line height of
// 20 and a limit of 100, a paragraph starts at y = 30; a word of 60 fits, the next needs 50 with
// its blank, and 110 is too much, so y becomes 50 and w the bare word's width.
Size Box::wordWrapTextSize(Painter& canvas) const {
  const ShapeFieldIds& f = shapeFields();
  const double lineHeight = canvas.textMetric("|").height * numberField(boxFields().lineHeight);
  const double limit = innerWidth();
  double w = 0, y = 0, widest = 0, lowest = 0;
  // Document order, with an explicit stack: text trees come from documents.
  std::vector<std::pair<const Json*, int>> stack{{&text(), 0}};
  while (!stack.empty()) {
    const auto [node, depth] = stack.back();
    stack.pop_back();
    const std::string& kind = textUtils::typeOf(*node);
    if (kind == "paragraph") {
      y += lineHeight + 10;
      w = 0;
    } else if (kind == "hardBreak") {
      y += lineHeight;
      w = 0;
    } else if (kind == "text") {
      // Set before the words are measured, since textMetric depends on the font. The marks "em"
      // and "strong" take precedence over the shape's own style and weight.
      canvas.font = canvasUtils::toCssFont(hasMark(*node, "em") ? "italic" : stringField(f.fontStyle),
                                           hasMark(*node, "strong") ? 700.0 : numberField(f.fontWeight),
                                           numberField(f.fontSize), stringField(f.fontFamily));
      const Json* words = node->find("text");
      for (const std::string& word : wordsOf(words && words->isString() ? words->asString() : "")) {
        const double withBlank = canvas.textMetric(" " + word).width;
        if (w + withBlank <= limit) {
          // The first word on a line counts without the blank before it.
          w += w == 0 ? canvas.textMetric(word).width : withBlank;
        } else {
          y += lineHeight;
          w = canvas.textMetric(word).width;
        }
        widest = std::max(widest, w);
        // Updated only for words, so empty paragraphs or breaks at the end add no height.
        lowest = std::max(lowest, y);
      }
    }
    const JsonArray* content = textUtils::contentOf(*node);
    if (content && depth < textUtils::MAX_TEXT_DEPTH) {
      // Pushed last to first, so that the first child is popped first; y and w make sense only
      // when nodes are met in reading order. Content below MAX_TEXT_DEPTH is not measured.
      for (auto child = content->rbegin(); child != content->rend(); ++child)
        stack.emplace_back(&*child, depth + 1);
    }
  }
  return {widest, lowest};
}

}  // namespace velmo
