// Constraints that set values: styles from the parent, a field from a property, sizes, straight
// lines and filler text.
#include <gtest/gtest.h>

#include "constraints_test_support.h"
#include "core/json_write.h"
#include "document/constraints/constraint_functions.h"
#include "document/constraints/filler_text.h"
#include "document/shapes/box.h"
#include "document/shapes/path_shape.h"
#include "model/geometry/geometry.h"
#include "text/text_utils.h"

namespace velmo {
namespace {

using test::ConstraintScene;
using test::LogCapture;
using test::rectangle;

// Starts with a comma because rectangle() appends its extra keys straight after "height".
std::string constraint(const std::string& record) { return R"(,"constraints":[)" + record + "]"; }

// The cast is to a reference, so a shape that is not a Box throws std::bad_cast instead of giving
// an empty text.
std::string plainText(Shape& shape) {
  return textUtils::convertTextNodeToString(dynamic_cast<Box&>(shape).text());
}

// Gives the node as JSON text, which serves both for splicing into a shape's record and for
// comparing with a field written by writeJson().
std::string textNode(const std::string& text, const std::string& align = "left") {
  return writeJson(textUtils::convertStringToTextNode(text, align));
}

TEST(ConstraintInheritStyles, CopiesTheChosenGroupsFromTheParent) {
  // Each value here has to differ from what a new rectangle has by default. The test detects a
  // copy by comparing child and parent, so a value equal to the default would look copied in the
  // cases that must leave it alone.
  const std::string parentStyle =
      R"(,"opacity":0.5,"strokeColor":"$red9","strokeWidth":3,"strokePattern":[4,2],"roughness":2,)"
      R"("fillColor":"$blue4","fillStyle":"cross-hatch","fontColor":"$green9","fontFamily":"Mono","fontSize":20,)"
      R"("fontStyle":"italic","fontWeight":700,"horzAlign":"left","vertAlign":"top","wordWrap":true,)"
      R"("lineHeight":2,"paragraphSpacing":1)";
  // Every field is checked in each case, so a flag that copies a field of another group fails just
  // as one that misses its own.
  const char* fields[] = {"opacity",    "strokeColor",     "strokeWidth", "strokePattern", "roughness",
                          "fillColor",  "fillStyle",       "fontColor",   "fontFamily",    "fontSize",
                          "fontStyle",  "fontWeight",      "horzAlign",   "vertAlign",     "wordWrap",
                          "lineHeight", "paragraphSpacing"};
  const struct {
    const char* flags;
    // The fields expected to equal the parent's afterwards. The last case expects none even with
    // "stroke" on: its query asks for an Ellipse and the parent is a Rectangle.
    std::vector<std::string> copied;
  } cases[] = {
      {R"("opacity":true)", {"opacity"}},
      {R"("stroke":true)", {"strokeColor", "strokeWidth", "strokePattern", "roughness"}},
      {R"("fill":true)", {"fillColor", "fillStyle"}},
      {R"("font":true)", {"fontColor", "fontFamily", "fontSize", "fontStyle", "fontWeight"}},
      {R"("textAlignment":true)", {"horzAlign", "vertAlign", "wordWrap", "lineHeight", "paragraphSpacing"}},
      {R"("stroke":true,"query":"@Ellipse")", {}},
  };
  for (const auto& c : cases) {
    ConstraintScene scene(rectangle(
        "p", 0, 0, 100, 100, parentStyle,
        rectangle("c", 0, 0, 10, 10, constraint(R"({"id":"inherit-styles",)" + std::string(c.flags) + "}"))));
    scene.resolve("c");
    Shape& parent = scene.shape("p");
    Shape& child = scene.shape("c");
    for (const char* field : fields) {
      // The list holds std::string, so the C string is compared by its characters and not by its
      // address.
      const bool copied = std::find(c.copied.begin(), c.copied.end(), field) != c.copied.end();
      EXPECT_EQ(*child.getField(field) == *parent.getField(field), copied) << c.flags << " " << field;
    }
  }
}

// The frame around p has an opacity too, so what p computes need not be the 0.5 in its own field.
// The child is therefore compared with computeOpacity() and not with the parent's field.
TEST(ConstraintInheritStyles, OpacityIsTheParentsComputedOpacity) {
  ConstraintScene scene(
      R"({"id":"f","type":"Frame","left":0,"top":0,"width":300,"height":300,"opacity":0.5,"children":[)" +
      rectangle("p", 0, 0, 100, 100, R"(,"opacity":0.5)",
                rectangle("c", 0, 0, 10, 10, constraint(R"({"id":"inherit-styles","opacity":true})"))) +
      "]}");
  scene.resolve("c");
  EXPECT_EQ(scene.shape("c").getField("opacity")->asNumber(), scene.shape("p").computeOpacity());
}

// In an expression, value is the property's value: size is 12, so (* value 2) gives 24. A result
// of the wrong type or outside the allowed values is logged and the target field keeps what it
// had, as padding does when given one number instead of four.
TEST(ConstraintSetStateFromProperty, Cases) {
  const struct {
    // An empty query and an absent one differ: "" picks the shape that holds the record, while a
    // record without the key changes nothing and logs nothing.
    const char* keys;   // the record's keys after its id
    // Either a field of "s" or "id.field" for another shape, such as "oval.height".
    const char* field;  // the field of the target read afterwards
    const char* value;  // its JSON text afterwards
    const char* log;    // the one line logged, or ""
  } cases[] = {
      {R"("property":"flag","query":"","state":"visible")", "visible", "false", ""},
      {R"("property":"word","query":"","state":"visible")", "visible", "true",
       "[set-state-from-property] The value should be boolean type for 'visible' state"},
      {R"x("property":"size","query":"","state":"width","expression":"(* value 2)")x", "width", "24", ""},
      {R"("property":"size","query":"","state":"padding","expression":"[value value value value]")",
       "padding", "[12,12,12,12]", ""},
      {R"("property":"size","query":"","state":"padding","expression":"[value]")", "padding", "[0,0,0,0]",
       "[set-state-from-property] The value should be number[4] type for 'padding' state"},
      {R"("property":"word","query":"","state":"fillStyle")", "fillStyle", R"("solid")",
       "[set-state-from-property] The value should be one of \"none\", \"solid\", \"hachure\", "
       "\"cross-hatch\" "
       "for 'fillStyle' state"},
      {R"("property":"style","query":"","state":"fillStyle")", "fillStyle", R"("hachure")", ""},
      // The first match in the subtree, the shape itself first.
      {R"("property":"size","query":"@Ellipse","state":"height")", "oval.height", "12", ""},
      {R"("property":"size","query":"nobody","state":"height")", "height", "10",
       "[set-state-from-property] No shape matched with query 'nobody'"},
      // Without a query nothing changes; a failed expression keeps the property's value.
      {R"("property":"size","state":"width")", "width", "10", ""},
      {R"x("property":"size","query":"","state":"width","expression":"(nope)")x", "width", "12",
       "[set-state-from-property] Script Error: 'nope' not found"},
      // Plain text becomes rich text.
      {R"("property":"word","query":"","state":"text")", "text", "", ""},
  };
  for (const auto& c : cases) {
    ConstraintScene scene(rectangle(
        "s", 0, 0, 10, 10,
        R"(,"properties":[{"name":"flag","value":false},{"name":"word","value":"yes"},{"name":"size","value":12},)"
        R"({"name":"style","value":"hachure"}])" +
            constraint(R"({"id":"set-state-from-property",)" + std::string(c.keys) + "}"),
        R"({"id":"oval","type":"Ellipse","left":0,"top":0,"width":10,"height":10})"));
    // Created after the scene, so that only what resolve() logs is compared.
    LogCapture log;
    scene.resolve("s");
    const std::string field = c.field;
    // Splits "oval.height" into the shape "oval" and the field "height". A name without a dot is
    // read from "s".
    const std::size_t dot = field.find('.');
    Shape& target = scene.shape(dot == std::string::npos ? "s" : field.substr(0, dot));
    const std::string name = dot == std::string::npos ? field : field.substr(dot + 1);
    // Rich text aligned as the box's text is (centred by default).
    const std::string expected = name == "text" ? textNode("yes", "center") : c.value;
    EXPECT_EQ(writeJson(*target.getField(name)), expected) << c.keys;
    // *c.log is the first character, so an empty string means that no line at all may be logged.
    EXPECT_EQ(log.lines, *c.log ? std::vector<std::string>{c.log} : std::vector<std::string>{}) << c.keys;
  }
}

TEST(ConstraintSetSize, Cases) {
  // The box: 100 × 50 with padding [4, 8, 4, 8], font size 10 (6 per character, lines 12 high),
  // the text "abcdefghij" (60 wide), in a parent whose inner box is 180 × 80; one visible child
  // box spans (20, 20)-(60, 50).
  const struct {
    const char* keys;
    // Left, top, width and height; the position stays at (20, 10) throughout. Text gives 60 + 8 +
    // 8 = 76 wide and 12 + 4 + 4 = 20 high. The children span 40 × 30, which with the padding
    // makes 56 × 38. For text-min the current 100 × 50 is larger than 76 × 20, so it stays.
    std::vector<double> expected;
  } cases[] = {
      {R"("width":"text")", {20, 10, 76, 50}},
      {R"("height":"text")", {20, 10, 100, 20}},
      // At least the current size.
      {R"("width":"text-min","height":"text-min")", {20, 10, 100, 50}},
      // Both axes from the children, whichever asked.
      {R"("width":"children","height":"ignore")", {20, 10, 56, 38}},
      {R"("width":"value","widthValue":120,"height":"value","heightValue":30)", {20, 10, 120, 30}},
      {R"("width":"parent","height":"parent")", {20, 10, 180, 80}},
      {R"("width":"ignore","height":"ignore")", {20, 10, 100, 50}},
  };
  const std::string text = R"(,"fontSize":10,"padding":[4,8,4,8],"text":)" + textNode("abcdefghij");
  for (const auto& c : cases) {
    // A new scene for each case, since the sizes are worked out from the box as it stands and one
    // case would feed into the next.
    ConstraintScene scene(rectangle(
        "parent", 0, 0, 200, 100, R"(,"padding":[10,10,10,10])",
        rectangle("s", 20, 10, 100, 50, text + constraint(R"({"id":"set-size",)" + std::string(c.keys) + "}"),
                  rectangle("child", 20, 20, 40, 30))));
    scene.resolve("s");
    EXPECT_EQ(scene.box("s"), c.expected) << c.keys;
  }
}

// A hidden child does not count, so there is no box to measure. The record then fails before it
// writes anything, and the transaction stays empty instead of the shape shrinking to its padding.
TEST(ConstraintSetSize, ChildrenSizeWithoutVisibleChildrenFails) {
  ConstraintScene scene(rectangle("s", 0, 0, 100, 50, constraint(R"({"id":"set-size","width":"children"})"),
                                  rectangle("hidden", 0, 0, 10, 10, R"(,"visible":false)")));
  LogCapture log;
  EXPECT_FALSE(scene.resolve("s"));
  EXPECT_TRUE(scene.tx->empty());
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{R"(Failed to resolve a constraint of "s": No visible children)"}));
}

// The path's box runs from (0, 0) to (100, 40), so its centre is (50, 20). A horizontal line takes
// y = 20 and keeps the x of both ends.
TEST(ConstraintSetLine, StraightensThroughTheCentre) {
  const struct {
    const char* type;
    // The vertical line runs from y = 0 to 10, the heights of the first and last points, and not
    // to 40, the bottom of the box. Only "free" keeps the middle point.
    Path expected;
  } cases[] = {
      {"horizontal", {{0, 20}, {100, 20}}},
      {"vertical", {{50, 0}, {50, 10}}},
      {"free", {{0, 0}, {30, 40}, {100, 10}}},
  };
  for (const auto& c : cases) {
    ConstraintScene scene(R"({"id":"l","type":"Line","path":[[0,0],[30,40],[100,10]],"left":0,"top":0,)"
                          R"("width":100,"height":40,"constraints":[{"id":"set-line","type":")" +
                          std::string(c.type) + R"("}]})");
    // The result is not checked here because "free" has nothing to change.
    scene.resolve("l");
    EXPECT_EQ(dynamic_cast<PathShape&>(scene.shape("l")).path(), c.expected) << c.type;
    // The shape's box has to follow its new path. The horizontal line ends with the box (0, 20,
    // 100, 0), the vertical one with (50, 0, 0, 10).
    const Rect box = geometry::boundingRect(c.expected);
    EXPECT_EQ(scene.box("l"),
              (std::vector<double>{box.p1.x, box.p1.y, box.p2.x - box.p1.x, box.p2.y - box.p1.y}))
        << c.type;
  }
}

// The words a box takes when they are added one at a time, each candidate measured whole.
std::string fillOneWordAtATime(Canvas& canvas, Box& box, const std::vector<std::string>& words,
                               std::size_t cap) {
  // A plain slow way to the answer, against which the constraint's own result is checked. It
  // starts over with the first word when the words run out, and cap bounds the loop for boxes that
  // never fill.
  std::string line;
  for (std::size_t k = 0; k < cap; ++k) {
    const std::string candidate =
        line.empty() ? words[k % words.size()] : line + " " + words[k % words.size()];
    const auto m =
        textUtils::measureText(canvas, box.textShape(), textUtils::convertStringToTextNode(candidate));
    // Wrapping cannot help a word wider than the box, so minWidth is tested besides the height.
    // The candidate that fails is dropped and line keeps the last one that fitted, or stays empty
    // if the first word was too big.
    if (m.minWidth > box.width() || m.height > box.height()) break;
    line = candidate;
  }
  return line;
}

// In the 100 × 40 box a line holds 10 characters and there is room for two lines. "Lorem ipsum"
// has 11, so each word takes a line and a third would need 57.6. Of "to be" repeated, "to be to"
// and "be to be" fill the two lines, which makes six words.
TEST(ConstraintFillText, FillsWhatFitsAndSettles) {
  const std::string& filler = fillerText();
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(filler.rfind("Lorem ipsum dolor sit amet, consectetur adipiscing elit. ", 0), 0u);
  // Counts words as spaces plus one, which holds only while words are separated by single spaces;
  // the next check covers that.
  EXPECT_EQ(std::count(filler.begin(), filler.end(), ' ') + 1, 488);
  EXPECT_EQ(filler.find("  "), std::string::npos);

  std::vector<std::string> fillerWords;
  // The header has no step because start moves in the body. After the last word it becomes size +
  // 1, which ends the loop.
  for (std::size_t start = 0; start < filler.size();) {
    std::size_t end = filler.find(' ', start);
    if (end == std::string::npos) end = filler.size();
    fillerWords.push_back(filler.substr(start, end - start));
    start = end + 1;
  }
  const struct {
    double width, height;
    // An empty string stands for the filler text. The spaces around and between given words do not
    // reach the result, as "  to be " shows.
    const char* text;      // the record's words
    const char* expected;  // the plain text afterwards; null: as one word at a time gives it
  } cases[] = {
      // Wrapped 16 px text (9.6 per character, lines 19.2 high): two lines of one word each.
      {100, 40, "", "Lorem ipsum"},
      {300, 200, "", nullptr},
      {1000, 100, "", nullptr},
      // Given words repeat as often as they fit.
      {100, 40, "  to be ", "to be to be to be"},
      // Not even one word fits: the text is emptied.
      {20, 40, "", ""},
  };
  for (const auto& c : cases) {
    // Word wrap has to be on, or the text would stay on one line and the expected two-line results
    // would not hold.
    ConstraintScene scene(rectangle(
        "s", 0, 0, c.width, c.height,
        R"(,"wordWrap":true)" + constraint(R"({"id":"fill-text","text":")" + std::string(c.text) + R"("})")));
    Box& box = dynamic_cast<Box&>(scene.shape("s"));
    const std::string expected = c.expected ? c.expected
                                            : fillOneWordAtATime(scene.surface.canvas, box, fillerWords,
                                                                 constraints::kFillTextMaxWords);
    const bool changed = scene.resolve("s");
    // The box starts without text, so a fill that ends up empty, as in the box 20 wide, is no
    // change and resolve() returns false.
    EXPECT_EQ(changed, plainText(box) != "") << c.width << "x" << c.height;
    EXPECT_EQ(plainText(box), expected) << c.width << "x" << c.height;
    // Filling again must give the same text, or resolving a page would use up its passes without
    // settling.
    EXPECT_FALSE(scene.resolve("s")) << "a second pass changes nothing";
  }
}

// With a font size or line height of 0 the text takes no height, so no number of words would ever
// fill the box. Such boxes keep their text, and the word limit ends the fill in a box that is
// merely huge.
TEST(ConstraintFillText, HostileBoxesEndQuickly) {
  const struct {
    const char* keys;
    std::size_t words;  // words in the text afterwards; 0: the text is left as it was
  } cases[] = {
      {R"("width":100,"height":100,"fontSize":0)", 0},
      {R"("width":100,"height":100,"lineHeight":0)", 0},
      // A huge box takes the most words there are.
      {R"("width":1e9,"height":1e9)", constraints::kFillTextMaxWords},
  };
  for (const auto& c : cases) {
    // Written out by hand because the keys of each case already hold the width and height that
    // rectangle() would add. The record has no "text", so the filler words are used.
    ConstraintScene scene(R"({"id":"s","type":"Rectangle","left":0,"top":0,)" + std::string(c.keys) +
                          R"(,"text":)" + textNode("kept") + constraint(R"({"id":"fill-text"})") + "}");
    // The result is not checked, as it differs between the cases: two leave "kept" alone and the
    // third replaces it.
    scene.resolve("s");
    const std::string text = plainText(scene.shape("s"));
    if (c.words == 0) {
      EXPECT_EQ(text, "kept") << c.keys;
    } else {
      // Words are joined by single spaces, so spaces plus one gives their number; the cast matches
      // the unsigned type of c.words.
      EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), ' ') + 1), c.words) << c.keys;
    }
  }
}

}  // namespace
}  // namespace velmo
