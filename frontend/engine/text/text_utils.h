#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/json.h"
#include "text/text_shape.h"

namespace velmo {
class Canvas;
class DisplayListCanvas;
}  // namespace velmo

namespace velmo::textUtils {

// Indent of list items, in multiples of the shape's font size.
inline constexpr double LIST_INDENT = 1.5;

// Font of a text run. `fontSize` is -1 when a size had a unit other than px.
struct FontRecord {
  std::string fontStyle;
  double fontWeight = 400;
  double fontSize = 16;
  std::string fontFamily;
  std::string fontColor;
};
FontRecord baseFont(const TextShape& shape);
// The CSS font text of a record ("italic 700 24px \"Inter\"").
std::string cssFont(const FontRecord& font);

// The fonts of one text's runs: the base font and its CSS text are made once per text, a run's
// own font only when its marks change it.
struct RunFont {
  FontRecord record;
  std::string css;
};
class RunFonts {
 public:
  explicit RunFonts(const TextShape& shape);
  const RunFont& base() const { return base_; }
  // The font of a run with these marks (any value; only an array of marks counts). The result
  // holds until the next call.
  const RunFont& of(const Json* marks);

 private:
  RunFont base_;
  RunFont marked_;
};

// A laid-out node: blocks (doc, lists, list items, paragraphs) with their sizes, paragraphs
// holding lines, lines holding runs. Nodes of other types are kept with `laidOut` false.
struct LaidOutNode {
  std::string type;
  Json attrs;
  Json marks;        // runs: the marks of their text node
  std::string text;  // runs
  double height = 0, width = 0, minWidth = 0;
  double ascent = 0, descent = 0;
  std::string list;   // list items: "bullet" or "ordered"
  double order = 0;   // ordered list items: their number
  std::string align;  // lines
  double gap = 0;     // lines: space a justified line absorbs; runs: their share of it
  double spaceSum = 0;
  bool last = false;  // lines that are not justified
  int spaces = 0;     // runs
  double spaceWidth = 0;
  bool laidOut = true;
  std::vector<LaidOutNode> content;
};

struct TextMeasure {
  double width = 0;
  double height = 0;
  double minWidth = 0;
  double lineHeight = 0;
  LaidOutNode preprocessedDoc;
};

Json convertStringToTextNode(const std::string& text, const std::string& align = "left");
std::string convertTextNodeToString(const Json& node);
FontRecord getTextNodeFont(const Json& node, const FontRecord& base);
std::vector<std::string> splitWords(const std::string& text);
double stripUnit(const Json& value);
LaidOutNode preprocessTextNode(Canvas& canvas, const Json& node, const TextShape& shape, bool wordWrap,
                               double width, double indent);
TextMeasure measureText(Canvas& canvas, const TextShape& shape, const Json& doc);
void renderTextDocNode(DisplayListCanvas& target, const LaidOutNode& node, const TextShape& shape, double x,
                       double y, double width, double indent);
void renderTextShape(DisplayListCanvas& target, const TextShape& shape);
// The same with the text given apart (`shape.text` is not read).
void renderTextShape(DisplayListCanvas& target, const TextShape& shape, const Json& doc);
void visitTextNodes(const Json& node, const std::function<void(const Json&)>& visitor);
// Shapes that are not boxes are passed as nullptr.
std::string extractTextFromShapes(const std::vector<const TextShape*>& shapes);

// Trees from documents may nest without limit: deeper nodes are left out of layout and text.
inline constexpr int MAX_TEXT_DEPTH = 64;

}  // namespace velmo::textUtils
