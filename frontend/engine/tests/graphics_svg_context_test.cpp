// The SVG writer: every element under its full transform, markup built only from parsed values
// (colours, fonts, path text, picture addresses, texts), and documents a real XML parser reads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/context/css_color.h"
#include "graphics/context/recording_context.h"
#include "graphics/context/svg_context.h"
#include "graphics/context/svg_markup.h"
#include "graphics/painter/canvas.h"
#include "svg_xml_support.h"
#include "testkit/gallery/gallery.h"

namespace velmo {
namespace {

using test::devicePoints;
using test::drawn;
using test::expectOwnVocabulary;
using test::Node;
using test::numbersIn;
using test::parsed;

constexpr double kPi = std::numbers::pi;

// ---- Transforms ----

TEST(SvgContextTest, EveryElementCarriesTheFullTransform) {
  // Each case sets a transform and then draws the same three-point shape under it. An empty matrix
  // skips the comparison of the attribute text, because a rotation leaves rounding remains such as
  // cos(π/2) near 6e-17; the device points still check it within 1e-9.
  struct Case {
    const char* name;
    std::function<void(SvgContext&)> transform;
    std::string matrix;                             // expected "transform" attribute, "<absent>" for identity
    std::vector<std::pair<double, double>> device;  // where the path (0,0)-(10,0)-(10,5) lands
  };
  const std::vector<Case> cases = {
      {"identity", [](SvgContext&) {}, "<absent>", {{0, 0}, {10, 0}, {10, 5}}},
      {"translate",
       [](SvgContext& c) { c.translate(7, -3); },
       "matrix(1 0 0 1 7 -3)",
       {{7, -3}, {17, -3}, {17, 2}}},
      {"scale", [](SvgContext& c) { c.scale(2, 3); }, "matrix(2 0 0 3 0 0)", {{0, 0}, {20, 0}, {20, 15}}},
      {"rotate a quarter", [](SvgContext& c) { c.rotate(kPi / 2); }, "", {{0, 0}, {0, 10}, {-5, 10}}},
      {"origin, ratio and rotation as an export sets them",
       [](SvgContext& c) {
         // Calls apply from the last to the first. The point (10,5) turns to (-10,-5), moves by
         // (20,10) to (10,5), doubles to (20,10) and ends at (4,-6) after the shift by -16.
         c.translate(-16, -16);
         c.scale(2, 2);
         c.translate(20, 10);
         c.rotate(kPi);
       },
       "",
       {{24, 4}, {4, 4}, {4, -6}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The same geometry drawn three ways: a built path, path text, a rectangle fill.
    SvgContext context(100, 100);
    test.transform(context);
    context.beginPath();
    context.moveTo(0, 0);
    context.lineTo(10, 0);
    context.lineTo(10, 5);
    context.stroke();
    context.strokePath(Path2D{"M0 0 L10 0 L10 5"});
    context.fillPath(Path2D{"m0 0 h10 v5"}, FillRule::NonZero);
    context.fillRect(0, 0, 10, 5);
    const Node root = parsed(context);
    const std::vector<const Node*> elements = drawn(root);
    ASSERT_EQ(elements.size(), 4u);
    // The first three elements must agree point by point even though they came in as calls,
    // absolute text and relative text.
    for (int i = 0; i < 3; ++i) {
      const Node& path = *elements[static_cast<std::size_t>(i)];
      ASSERT_EQ(path.name, "path");
      if (!test.matrix.empty()) {
        EXPECT_EQ(path.attr("transform"), test.matrix);
      }
      const auto points = devicePoints(path);
      ASSERT_EQ(points.size(), test.device.size());
      for (std::size_t p = 0; p < points.size(); ++p) {
        EXPECT_NEAR(points[p].first, test.device[p].first, 1e-9) << "element " << i << " point " << p;
        EXPECT_NEAR(points[p].second, test.device[p].second, 1e-9) << "element " << i << " point " << p;
      }
    }
    EXPECT_EQ(elements[3]->name, "rect");
    // The rectangle has no path data to map, so it is enough that it carries the same transform as
    // the paths.
    EXPECT_EQ(elements[3]->attr("transform"), elements[0]->attr("transform"));
  }
}

TEST(SvgContextTest, APathKeepsWhereItWasBuiltAndStrokesUnderTheTransformAtStrokeTime) {
  // As on a canvas: points are fixed when added; the line width follows the stroke-time transform.
  SvgContext context(100, 100);
  context.beginPath();
  context.moveTo(0, 0);
  context.lineTo(10, 0);
  // The scale has to come after the points and before the stroke; set earlier it would move the
  // points and the test would show nothing.
  context.scale(2, 2);
  context.setLineWidth(3);
  context.stroke();
  const Node root = parsed(context);
  const std::vector<const Node*> elements = drawn(root);
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0]->attr("transform"), "matrix(2 0 0 2 0 0)");
  // The point was fixed at device x = 10. Under the element's scale of 2 it must be written as 10
  // / 2 = 5 to land there again, while the width stays 3 and is drawn 6 wide.
  EXPECT_EQ(elements[0]->attr("d"), "M0 0 L5 0");
  EXPECT_EQ(elements[0]->attr("stroke-width"), "3");
}

// Three equal rectangles show the state at three moments: inside the save, after its restore, and
// after a restore with nothing left to take back. The last two must show the initial black fill.
TEST(SvgContextTest, SaveAndRestoreBracketTheTransformAndStyles) {
  SvgContext context(10, 10);
  context.save();
  context.translate(5, 5);
  context.setFillStyle("#ff0000");
  context.fillRect(0, 0, 1, 1);
  context.restore();
  context.fillRect(0, 0, 1, 1);
  context.restore();  // one too many: ignored
  context.fillRect(0, 0, 1, 1);
  const Node root = parsed(context);
  const std::vector<const Node*> elements = drawn(root);
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[0]->attr("transform"), "matrix(1 0 0 1 5 5)");
  EXPECT_EQ(elements[0]->attr("fill"), "#ff0000");
  // Identity is expressed by leaving the attribute out, so absence proves that the translation is
  // gone.
  EXPECT_FALSE(elements[1]->has("transform"));
  EXPECT_EQ(elements[1]->attr("fill"), "#000000");
  EXPECT_EQ(elements[2]->attr("fill"), "#000000");
}

TEST(SvgContextTest, ArcsBecomeCurvesOnTheirCircle) {
  // The circle is given by cx, cy and r; first and last are the ends of the whole drawn path,
  // including any line that leads to the arc.
  struct Case {
    const char* name;
    std::function<void(SvgContext&)> draw;
    double cx, cy, r;
    std::pair<double, double> first, last;
  };
  // Between the same angles the direction decides the way: 0 to π/2 is a quarter turn clockwise
  // but three quarters counterclockwise. A sweep of 7 exceeds 2π, about 6.28, and stops after one
  // turn, where it began.
  const std::vector<Case> cases = {
      {"quarter",
       [](SvgContext& c) { c.arc(50, 50, 10, 0, kPi / 2, false); },
       50,
       50,
       10,
       {60, 50},
       {50, 60}},
      {"counterclockwise three quarters",
       [](SvgContext& c) { c.arc(0, 0, 4, 0, kPi / 2, true); },
       0,
       0,
       4,
       {4, 0},
       {0, 4}},
      {"more than a turn is a full circle",
       [](SvgContext& c) { c.arc(0, 0, 2, 0, 7, false); },
       0,
       0,
       2,
       {2, 0},
       {2, 0}},
      {"rounded corner",
       [](SvgContext& c) {
         c.moveTo(0, 0);
         c.arcTo(10, 0, 10, 10, 5);
       },
       5,
       5,
       5,
       {0, 0},
       {10, 5}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SvgContext context(100, 100);
    context.beginPath();
    test.draw(context);
    context.stroke();
    const Node root = parsed(context);
    const std::vector<const Node*> elements = drawn(root);
    ASSERT_EQ(elements.size(), 1u);
    const auto points = devicePoints(*elements[0]);
    // One move point and the three points of a single curve are the least an arc can give.
    ASSERT_GE(points.size(), 4u);
    EXPECT_NEAR(points.front().first, test.first.first, 1e-9);
    EXPECT_NEAR(points.front().second, test.first.second, 1e-9);
    EXPECT_NEAR(points.back().first, test.last.first, 1e-9);
    EXPECT_NEAR(points.back().second, test.last.second, 1e-9);
    // Every curve's end point lies on the circle (controls do not).
    const std::string d = elements[0]->attr("d");
    std::size_t curves = 0;
    for (std::size_t at = d.find('C'); at != std::string::npos; at = d.find('C', at + 1)) {
      // Takes the numbers between this C and the next command letter. For the last curve
      // find_first_of returns npos, and substr then simply runs to the end of the text. Six
      // numbers are required, so each curve must have its own letter.
      const std::vector<double> v = numbersIn(d.substr(at + 1, d.find_first_of("MLCZ", at + 1) - at - 1));
      ASSERT_EQ(v.size(), 6u);
      // No transform is set in these cases, so numbers from the path data can be measured against
      // the circle directly.
      EXPECT_NEAR(std::hypot(v[4] - test.cx, v[5] - test.cy), test.r, 1e-9);
      ++curves;
    }
    // Without this, path data with no curves at all would pass the loop unchecked.
    EXPECT_GE(curves, 1u);
  }
}

// Settings that can't be used leave the earlier value, and points that can't be used are left out.
// The first stroke must therefore look as if only the valid calls had been made: width 1, no
// transform, no opacity.
TEST(SvgContextTest, SingularTransformsAndNonFiniteNumbersDrawNothingOrAreIgnored) {
  SvgContext context(10, 10);
  context.translate(NAN, 1);  // ignored, as by a canvas
  context.setLineWidth(-1);   // ignored
  context.setLineWidth(INFINITY);
  context.setGlobalAlpha(2);  // ignored
  context.beginPath();
  context.moveTo(0, 0);
  context.lineTo(NAN, 3);  // ignored
  context.lineTo(4, 0);
  context.stroke();
  context.save();
  // A scale of 0 has no inverse, so the points fixed earlier can't be expressed under it. Both the
  // rectangle and the repeated stroke of the existing path must leave no element.
  context.scale(0, 1);
  context.fillRect(0, 0, 5, 5);
  context.stroke();
  context.restore();
  const Node root = parsed(context);
  const std::vector<const Node*> elements = drawn(root);
  // Just the stroke made before the singular scale remains.
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0]->attr("d"), "M0 0 L4 0");
  EXPECT_EQ(elements[0]->attr("stroke-width"), "1");
  EXPECT_FALSE(elements[0]->has("transform"));
  EXPECT_FALSE(elements[0]->has("stroke-opacity"));
}

TEST(SvgContextTest, StrokeStyleAttributes) {
  SvgContext context(10, 10);
  context.setStrokeStyle("rgba(255, 0, 0, 0.5)");
  // Global alpha multiplies the alpha of the colour: 0.5 × 0.5 = 0.25, written as stroke-opacity
  // beside a plain six-digit colour.
  context.setGlobalAlpha(0.5);
  context.setLineWidth(2.5);
  context.setLineDash({3, 1, 2});  // odd: repeated, as by a canvas
  context.setLineDashOffset(1.5);
  context.setLineCap(LineCap::Round);
  context.setLineJoin(LineJoin::Bevel);
  context.beginPath();
  context.rect(1, 1, 2, 2);
  context.stroke();
  context.setLineDash({1, -1});  // refused: keeps the dash
  // The path survives stroke(), so the same rectangle is filled here without building it again.
  context.fill(FillRule::EvenOdd);
  const Node root = parsed(context);
  const std::vector<const Node*> elements = drawn(root);
  ASSERT_EQ(elements.size(), 2u);
  const Node& stroke = *elements[0];
  // After a rectangle the canvas starts a new subpath at its corner, which appears as the trailing
  // M1 1.
  EXPECT_EQ(stroke.attr("d"), "M1 1 L3 1 L3 3 L1 3 Z M1 1");
  EXPECT_EQ(stroke.attr("fill"), "none");
  EXPECT_EQ(stroke.attr("stroke"), "#ff0000");
  EXPECT_EQ(stroke.attr("stroke-opacity"), "0.25");
  EXPECT_EQ(stroke.attr("stroke-width"), "2.5");
  EXPECT_EQ(stroke.attr("stroke-dasharray"), "3 1 2 3 1 2");
  EXPECT_EQ(stroke.attr("stroke-dashoffset"), "1.5");
  EXPECT_EQ(stroke.attr("stroke-linecap"), "round");
  EXPECT_EQ(stroke.attr("stroke-linejoin"), "bevel");
  EXPECT_FALSE(stroke.has("paint-order"));
  const Node& fill = *elements[1];
  EXPECT_EQ(fill.attr("fill"), "#000000");
  // The default black is opaque, so global alpha alone remains: 1 × 0.5.
  EXPECT_EQ(fill.attr("fill-opacity"), "0.5");
  EXPECT_EQ(fill.attr("fill-rule"), "evenodd");
  EXPECT_FALSE(fill.has("stroke"));
}

// The order written depends on the call that made the element: strokes name fill first, fills name
// stroke first. Built paths and path text must behave alike, and an unpatched context writes no
// such attribute.
TEST(SvgContextTest, PaintOrderPatchMarksPathElements) {
  for (bool patched : {false, true}) {
    SCOPED_TRACE(patched ? "patched" : "plain");
    SvgContext context(10, 10);
    // Applied before anything is drawn, so that all four path elements below are covered.
    if (patched) patchSvgPaintOrder(context);
    context.beginPath();
    context.rect(0, 0, 2, 2);
    context.stroke();
    context.fill(FillRule::NonZero);
    context.strokePath(Path2D{"M0 0 L1 1"});
    context.fillPath(Path2D{"M0 0 L1 1 L0 1 Z"}, FillRule::NonZero);
    context.fillRect(0, 0, 1, 1);
    const Node root = parsed(context);
    const std::vector<const Node*> elements = drawn(root);
    ASSERT_EQ(elements.size(), 5u);
    const char* expected[] = {"fill stroke markers", "stroke fill markers", "fill stroke markers",
                              "stroke fill markers"};
    // The first four elements alternate stroke and fill, as in the table; the fifth is the
    // rectangle, which stays unmarked even when patched.
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(elements[i]->attr("paint-order"), patched ? expected[i] : "<absent>") << i;
    }
    EXPECT_FALSE(elements[4]->has("paint-order"));
  }
}

// ---- Clips ----

TEST(SvgContextTest, ClipsBecomeNestedClipPathsThatRestoreEnds) {
  SvgContext context(100, 100);
  // This save precedes both clips, so the one restore below must end both of them.
  context.save();
  context.beginPath();
  context.rect(0, 0, 50, 50);
  context.clip(FillRule::NonZero);
  context.fillRect(0, 0, 100, 100);
  // The translation falls between the two clips, so only the second clip shape carries it, as
  // matrix(1 0 0 1 10 0).
  context.translate(10, 0);
  context.beginPath();
  context.rect(0, 0, 20, 20);
  context.clip(FillRule::EvenOdd);
  context.fillRect(0, 0, 100, 100);
  context.restore();
  context.fillRect(0, 0, 1, 1);
  const Node root = parsed(context);
  ASSERT_FALSE(root.children.empty());
  const Node& defs = root.children[0];
  ASSERT_EQ(defs.name, "defs");
  ASSERT_EQ(defs.children.size(), 2u);
  EXPECT_EQ(defs.children[0].name, "clipPath");
  EXPECT_EQ(defs.children[0].attr("id"), "clip1");
  EXPECT_FALSE(defs.children[0].has("clip-path"));
  // The second clip refers to the first, and in SVG that intersects them. An element then needs to
  // name only clip2 to be cut by both.
  EXPECT_EQ(defs.children[1].attr("clip-path"), "url(#clip1)");
  ASSERT_EQ(defs.children[1].children.size(), 1u);
  EXPECT_EQ(defs.children[1].children[0].attr("transform"), "matrix(1 0 0 1 10 0)");
  EXPECT_EQ(defs.children[1].children[0].attr("clip-rule"), "evenodd");
  // Body: a group per clip, then the unclipped rectangle at the top level.
  std::vector<const Node*> body;
  // Collects the painted top-level children in document order, leaving out the definitions.
  for (const Node& child : root.children) {
    if (child.name != "defs") body.push_back(&child);
  }
  // The two groups stand side by side rather than one inside the other, since clip2 already
  // includes clip1.
  ASSERT_EQ(body.size(), 3u);
  EXPECT_EQ(body[0]->name, "g");
  EXPECT_EQ(body[0]->attr("clip-path"), "url(#clip1)");
  EXPECT_EQ(body[1]->attr("clip-path"), "url(#clip2)");
  EXPECT_EQ(body[2]->name, "rect");
}

// ---- Escaping ----

TEST(SvgContextTest, ColoursAreReadAndWrittenAsNumbers) {
  // The struct pairs the text given to the setters with the attributes expected back. A refused
  // colour leaves opacity empty here, and the test doesn't look at it.
  struct Case {
    std::string input;
    std::string fill;     // "<kept>": refused, the previous colour (#0000ff) stays
    std::string opacity;  // fill-opacity, "<absent>" when opaque
  };
  // Short hex doubles each digit, so #F80 is #ff8800, and a trailing pair is alpha: 0x80 is 128,
  // and 128 / 255 = 0.5019607843. Transparent is still drawn, as black with opacity 0. Refusal
  // covers wrong digit counts, missing or surplus components and hsl parts without a percent sign.
  const std::vector<Case> cases = {
      {"#F80", "#ff8800", "<absent>"},
      {"#ff000080", "#ff0000", "0.5019607843"},
      {"  Red ", "#ff0000", "<absent>"},
      {"rebeccapurple", "#663399", "<absent>"},
      {"rgb(0, 128, 255)", "#0080ff", "<absent>"},
      {"rgb(0 128 255 / 50%)", "#0080ff", "0.5"},
      {"rgba(100%, 0%, 0%, 0.25)", "#ff0000", "0.25"},
      {"hsl(120, 100%, 50%)", "#00ff00", "<absent>"},
      {"hsla(240deg 100% 50% / 0.5)", "#0000ff", "0.5"},
      {"transparent", "#000000", "0"},
      {"red\" onload=\"alert(1)", "<kept>", ""},
      {"url(javascript:alert(1))", "<kept>", ""},
      {"expression(alert(1))", "<kept>", ""},
      {"currentcolor", "<kept>", ""},
      {"#12345", "<kept>", ""},
      {"rgb(1, 2)", "<kept>", ""},
      {"rgb(1 2 3 4)", "<kept>", ""},
      {"hsl(120, 100, 50)", "<kept>", ""},
      {"notacolour", "<kept>", ""},
      {"", "<kept>", ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.input);
    SvgContext context(10, 10);
    // Blue comes first so that a refusal can be seen as the colour staying #0000ff. The hsla case
    // also yields blue and is told apart by its opacity of 0.5.
    context.setFillStyle("blue");
    context.setFillStyle(test.input);
    // The same input goes through the stroke setter, so both setters must accept and refuse alike.
    context.setStrokeStyle("blue");
    context.setStrokeStyle(test.input);
    context.fillRect(0, 0, 1, 1);
    context.beginPath();
    context.rect(0, 0, 1, 1);
    context.stroke();
    const Node root = parsed(context);
    // Runs for refused inputs too, so text that is no colour must not appear as extra elements or
    // attributes.
    expectOwnVocabulary(root);
    const std::vector<const Node*> elements = drawn(root);
    ASSERT_EQ(elements.size(), 2u);
    const bool kept = test.fill == "<kept>";
    EXPECT_EQ(elements[0]->attr("fill"), kept ? "#0000ff" : test.fill);
    EXPECT_EQ(elements[1]->attr("stroke"), kept ? "#0000ff" : test.fill);
    if (!kept) {
      EXPECT_EQ(elements[0]->attr("fill-opacity"), test.opacity);
      EXPECT_EQ(elements[1]->attr("stroke-opacity"), test.opacity);
    }
  }
}

TEST(SvgContextTest, TextsAreEscapedAndKeepTheirCharacters) {
  // The field shown is compared after the XML reader has decoded the document, so it states what a
  // viewer would see, not how the characters are written.
  struct Case {
    const char* name;
    std::string text;
    std::string shown;  // the text content an XML reader sees
  };
  // Entities in the input are plain characters and must come back as typed, not decoded once more.
  // Tabs and line ends become spaces, and the bytes 0x01 and 0x1f, which XML 1.0 doesn't allow,
  // disappear while 0x7f stays. A byte that isn't valid UTF-8 becomes U+FFFD, the bytes ef bf bd.
  // Hex escapes end at a literal break so that a following b, c or d isn't read as a further
  // digit.
  const std::vector<Case> cases = {
      {"markup", "</text><script>alert(1)</script>", "</text><script>alert(1)</script>"},
      {"attribute breakout", "\" onload=\"alert(1)", "\" onload=\"alert(1)"},
      {"entities", "&amp; &lt; &#60; ]]> '", "&amp; &lt; &#60; ]]> '"},
      {"blanks become spaces", "a\tb\nc\rd", "a b c d"},
      {"control characters dropped",
       std::string("a\x01"
                   "b\x1f"
                   "c\x7f",
                   6) +
           "d",
       "abc\x7f"
       "d"},
      {"unicode", "Grüße → 日本 😀", "Grüße → 日本 😀"},
      {"malformed bytes",
       "a\xff"
       "b",
       "a\xef\xbf\xbd"
       "b"},
      {"leading and trailing spaces", "  x  ", "  x  "},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SvgContext context(10, 10);
    context.fillText(test.text, 1, 2);
    const Node root = parsed(context);
    expectOwnVocabulary(root);
    const std::vector<const Node*> texts = root.named("text");
    // More than one text element would mean that the input had closed its own element and opened
    // another.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, test.shown);
    // No child elements: tags in the input have to arrive as characters.
    EXPECT_TRUE(texts[0]->children.empty());
    EXPECT_EQ(texts[0]->attr("x"), "1");
    EXPECT_EQ(texts[0]->attr("y"), "2");
  }
}

TEST(SvgContextTest, FontNamesAreQuotedAndEscaped) {
  // Size, style and weight are compared only for accepted fonts; refused rows leave them empty.
  struct Case {
    std::string font;
    std::string family;  // "<kept>": refused, the previous font stays
    std::string size, style, weight;
  };
  // Points become pixels at 96 to 72, so 12pt is 16. Family names are written in single quotes
  // with quotes and backslashes escaped, while generic names such as serif stay bare. A line feed
  // given as the CSS escape \a is written back as that escape. A font needs both a size in a known
  // unit and a family, and one unknown word refuses the whole text.
  const std::vector<Case> cases = {
      {"13px sans-serif", "sans-serif", "13", "<absent>", "<absent>"},
      {"normal 400 13px \"Virgil\"", "'Virgil'", "13", "<absent>", "400"},
      {"italic bold 20px Comic Sans MS, cursive", "'Comic Sans MS', cursive", "20", "italic", "bold"},
      {"12pt 'Times New Roman', serif", "'Times New Roman', serif", "16", "<absent>", "<absent>"},
      {"10px \"it's\", \"back\\\\slash\"", "'it\\'s', 'back\\\\slash'", "10", "<absent>", "<absent>"},
      {"10px \"A\\\"><script>alert(1)</script>\"", "'A\\\"><script>alert(1)</script>'", "10", "<absent>",
       "<absent>"},
      {"10px \"new\\a line\"", "'new\\a line'", "10", "<absent>", "<absent>"},
      {"10px url(x)", "<kept>", "", "", ""},
      {"10px \"unterminated", "<kept>", "", "", ""},
      {"10em serif", "<kept>", "", "", ""},
      {"onload=x 10px serif", "<kept>", "", "", ""},
      {"10px", "<kept>", "", "", ""},
      {"", "<kept>", "", "", ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.font);
    SvgContext context(10, 10);
    // A recognisable font is set first, so a refusal shows as 7px monospace instead of a default.
    context.setFont("7px monospace");
    context.setFont(test.font);
    context.fillText("x", 0, 0);
    const Node root = parsed(context);
    expectOwnVocabulary(root);
    const std::vector<const Node*> texts = root.named("text");
    ASSERT_EQ(texts.size(), 1u);
    if (test.family == "<kept>") {
      EXPECT_EQ(texts[0]->attr("font-family"), "monospace");
      EXPECT_EQ(texts[0]->attr("font-size"), "7");
      continue;
    }
    EXPECT_EQ(texts[0]->attr("font-family"), test.family);
    EXPECT_EQ(texts[0]->attr("font-size"), test.size);
    // The keyword normal leaves the style attribute out, whereas a weight of 400 is written
    // because the text names it.
    EXPECT_EQ(texts[0]->attr("font-style"), test.style);
    EXPECT_EQ(texts[0]->attr("font-weight"), test.weight);
  }
}

TEST(SvgContextTest, OnlyDataAddressesOfPicturesAreWritten) {
  // The flag written stands both for imageReady and for whether an element appears; the two must
  // agree for each address.
  struct Case {
    std::string address;
    bool written;
  };
  // Accepted addresses begin with data: and a listed picture type, followed directly by ; or a
  // comma. That refuses image/pngx, an address without data after the type, the upper-case scheme
  // and one containing a line break. Markup inside an accepted address must come back from the
  // reader as part of href.
  const std::vector<Case> cases = {
      {"data:image/png;base64,iVBORw0KGgo=", true},
      {"data:image/jpeg;base64,/9j/4AAQ", true},
      {"data:image/webp;base64,UklGRg==", true},
      {"data:image/gif,GIF89a", true},
      {"data:image/svg+xml,%3Csvg%3E\"><script>alert(1)</script>", true},
      {"javascript:alert(1)", false},
      {"http://example.com/a.png", false},
      {"file:///etc/passwd", false},
      {"data:text/html,<script>alert(1)</script>", false},
      {"data:image/pngx;base64,AAAA", false},
      {"data:image/png", false},
      {"DATA:image/png;base64,AAAA", false},
      {"data:image/png;base64,AA\nAA", false},
      {"", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.address);
    SvgContext context(10, 10);
    // Only handle 3 has an address. Any other gets an empty string, which must count as not ready,
    // as handle 4 shows below.
    context.imageSource = [&](ImageHandle image) { return image.id == 3 ? test.address : std::string(); };
    EXPECT_EQ(context.imageReady(ImageHandle{3}), test.written);
    EXPECT_FALSE(context.imageReady(ImageHandle{4}));
    context.setGlobalAlpha(0.5);
    context.translate(1, 2);
    // The rectangle runs from 4 to 4 - 2 = 2, so it is written with x = 2 and width 2, because SVG
    // doesn't allow a negative width.
    context.drawImage(ImageHandle{3}, 4, 5, -2, 3);  // negative width: the same rectangle, normalised
    const Node root = parsed(context);
    expectOwnVocabulary(root);
    const std::vector<const Node*> images = root.named("image");
    // A refused address leaves no image element at all, not one with an empty href.
    ASSERT_EQ(images.size(), test.written ? 1u : 0u);
    if (!test.written) continue;
    EXPECT_EQ(images[0]->attr("href"), test.address);
    EXPECT_EQ(images[0]->attr("x"), "2");
    EXPECT_EQ(images[0]->attr("width"), "2");
    EXPECT_EQ(images[0]->attr("height"), "3");
    EXPECT_EQ(images[0]->attr("transform"), "matrix(1 0 0 1 1 2)");
    // A picture has neither fill nor stroke, so global alpha is written as its plain opacity.
    EXPECT_EQ(images[0]->attr("opacity"), "0.5");
  }
}

TEST(SvgContextTest, PathTextIsRewrittenFromNumbers) {
  struct Case {
    std::string input;
    std::string d;  // "" when nothing is drawn
  };
  // Path text is parsed and written again from the numbers: relative commands turn absolute, so l3
  // 4 from (1,2) becomes L4 6, and h or v becomes a full line. Reading stops at the first
  // character that isn't path syntax and keeps the commands before it.
  const std::vector<Case> cases = {
      {"M1 2 L3 4", "M1 2 L3 4"},
      {"m1 2 l3 4 z", "M1 2 L4 6 Z"},
      {"M0 0 H5 V5", "M0 0 L5 0 L5 5"},
      {"M0 0 L5 5 \"/><script>alert(1)</script>", "M0 0 L5 5"},
      {"\"/><script>", ""},
      {"", ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.input);
    SvgContext context(10, 10);
    context.strokePath(Path2D{test.input});
    const Node root = parsed(context);
    expectOwnVocabulary(root);
    const std::vector<const Node*> paths = root.named("path");
    // Text that yields no commands must produce no element, rather than a path with empty data.
    ASSERT_EQ(paths.size(), test.d.empty() ? 0u : 1u);
    if (!test.d.empty()) {
      EXPECT_EQ(paths[0]->attr("d"), test.d);
    }
  }
}

// The style and the clip both need a defs element and have to share one, with the style in first
// place. The second text tries to close the style element early and must come back unchanged as
// its content.
TEST(SvgContextTest, StyleTextGoesIntoTheFirstDefsEscaped) {
  for (const std::string& css :
       {std::string("@font-face { font-family: \"Virgil\"; src: url(data:font/woff2;base64,AA); }"),
        std::string("</style><script>alert(1)</script><style>")}) {
    SCOPED_TRACE(css);
    SvgContext context(10, 10);
    context.setStyleText(css);
    context.beginPath();
    context.rect(0, 0, 1, 1);
    // The clip is here to put a second kind of definition into the document beside the style.
    context.clip(FillRule::NonZero);
    context.fillRect(0, 0, 1, 1);
    const Node root = parsed(context);
    expectOwnVocabulary(root);
    ASSERT_FALSE(root.children.empty());
    ASSERT_EQ(root.children[0].name, "defs");
    EXPECT_EQ(root.named("defs").size(), 1u);
    ASSERT_EQ(root.named("style").size(), 1u);
    const Node& style = root.children[0].children.at(0);
    EXPECT_EQ(style.name, "style");
    EXPECT_EQ(style.attr("type"), "text/css");
    // Equality with the input shows that escaping is undone exactly by the reader, so the quotes
    // and addresses in a font rule survive.
    EXPECT_EQ(style.text, css);
  }
  SvgContext plain(10, 10);
  // A context without style text must not write an empty style element.
  EXPECT_TRUE(parsed(plain).named("style").empty());
}

TEST(SvgContextTest, TheDocumentHasTheGivenSizeAndUsesNumericReferencesOnly) {
  SvgContext context(116, 66.5);
  context.fillText("a & b < c", 0, 10);
  // The raw text is kept as well, because after parsing &amp; and &#38; look the same and the
  // spelling could no longer be told.
  const std::string text = context.serialize();
  const Node root = parsed(context);
  EXPECT_EQ(root.name, "svg");
  EXPECT_EQ(root.attr("width"), "116");
  EXPECT_EQ(root.attr("height"), "66.5");
  // The view box repeats the size from origin 0, so one user unit is one pixel, and the half pixel
  // of the height isn't rounded away.
  EXPECT_EQ(root.attr("viewBox"), "0 0 116 66.5");
  EXPECT_EQ(text.find("&amp;"), std::string::npos);
  EXPECT_EQ(text.find("&lt;"), std::string::npos);
  EXPECT_NE(text.find("&#38;"), std::string::npos);
}

// Paints one scene twice, as SVG and as a call log, and matches the counts by kind. A painting
// call the writer loses, or an element it adds, makes the numbers differ without any need to list
// the scene here.
TEST(SvgContextTest, TheGallerySceneIsWellFormedSvgWithAnElementForEveryPaintingCall) {
  SvgContext context(GALLERY_WIDTH, GALLERY_HEIGHT);
  // Handle 1 is the only picture with an address, and it is the one given to the gallery.
  context.imageSource = [](ImageHandle image) {
    return image.id == 1 ? std::string("data:image/png;base64,iVBORw0KGgo=") : std::string();
  };
  ContextElement element(context);
  Canvas canvas(element, 1);
  drawGallery(canvas, ImageHandle{1});
  const Node root = parsed(context);
  expectOwnVocabulary(root);

  // The same scene on the call log: one element per call that paints.
  RecordingElement recording;
  // The recording context must also take picture 1 as ready; otherwise the two canvases could take
  // different branches for it and the counts would not be comparable.
  recording.context.readyImages.insert(1);
  Canvas logged(recording, 1);
  drawGallery(logged, ImageHandle{1});
  std::size_t paths = 0, rects = 0, texts = 0, images = 0;
  for (const std::string& call : recording.context.calls) {
    // The name is the text before the first space, or the whole call if there is none. Comparing
    // it in full keeps fillRect, fillText and fillStyle from being counted as fill.
    const std::string name = call.substr(0, call.find(' '));
    if (name == "stroke" || name == "fill" || name == "strokePath" || name == "fillPath") ++paths;
    if (name == "fillRect") ++rects;
    if (name == "fillText") ++texts;
    if (name == "drawImage") ++images;
  }
  // Guards against a scene that paints no paths, for which equal counts of 0 would prove nothing.
  EXPECT_GT(paths, 0u);
  std::size_t drawnPaths = 0;
  for (const Node* node : drawn(root)) drawnPaths += node->name == "path" ? 1 : 0;
  EXPECT_EQ(drawnPaths, paths);
  std::size_t clips = 0;
  for (const std::string& call : recording.context.calls) clips += call.rfind("clip", 0) == 0 ? 1 : 0;
  // Each clip call must have made its own clipPath definition, whether or not anything was painted
  // under it.
  EXPECT_EQ(root.named("clipPath").size(), clips);
  EXPECT_EQ(root.named("rect").size(), rects);
  EXPECT_EQ(root.named("text").size(), texts);
  // ASSERT, together with the check that follows, makes sure that the loop over the pictures
  // really runs.
  ASSERT_EQ(root.named("image").size(), images);
  ASSERT_GT(images, 0u);
  for (const Node* image : root.named("image"))
    EXPECT_EQ(image->attr("href"), "data:image/png;base64,iVBORw0KGgo=");
}

// ---- Parts ----

TEST(SvgMarkupTest, Numbers) {
  struct Case {
    double value;
    const char* text;
  };
  // Values are written without trailing zeros and rounded: 1/3 ends after ten digits, and
  // 99.99999999999 becomes 100. Negative zero loses its sign. NaN and infinity have no form in SVG
  // and are written as 0, so an attribute built from them can still be read.
  const Case cases[] = {{0, "0"},
                        {-0.0, "0"},
                        {1.5, "1.5"},
                        {-2, "-2"},
                        {1.0 / 3, "0.3333333333"},
                        {99.99999999999, "100"},
                        {NAN, "0"},
                        {INFINITY, "0"},
                        {123456.75, "123456.75"}};
  for (const Case& test : cases) EXPECT_EQ(svg::number(test.value), test.text) << test.value;
}

}  // namespace
}  // namespace velmo
