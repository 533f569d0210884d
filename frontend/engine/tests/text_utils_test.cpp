/*
 * Checks the text utilities in two ways: conversions are compared as strings and JSON, while
 * layout and drawing run on a recording display list whose records give the text, font and
 * position of what was drawn. The fixture describes a box of 200 by 100 at (10, 20), feeds a JSON
 * tree to renderTextShape and filters the records by kind. Expected coordinates are worked out
 * from fixed character metrics and the shape's default font size and line height, so a change to
 * those defaults moves many of them at once.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/json_parse.h"
#include "core/json_write.h"
#include "graphics_recording_fixture.h"
#include "text/text_utils.h"

using namespace velmo;
using namespace velmo::textUtils;

namespace {

// The recording context measures 0.6 × size per character: 9.6 per character at 16px.
constexpr double kChar = 9.6;

// The box edges are set separately, so innerBottom has to be kept equal to innerTop plus
// innerHeight: 20 + 100 = 120.
struct Fixture : velmo::test::RecordingDisplayList {
  TextShape shape;
  Fixture() {
    shape.innerLeft = 10;
    shape.innerTop = 20;
    shape.innerWidth = 200;
    shape.innerHeight = 100;
    shape.innerBottom = 120;
    shape.vertAlign = "top";
  }
  // Copies the text records in the order the list holds them; the tests pick them out by index.
  std::vector<display::FillText> texts() const {
    std::vector<display::FillText> out;
    for (const auto& r : list.records) {
      if (auto* t = std::get_if<display::FillText>(&r)) out.push_back(*t);
    }
    return out;
  }
  std::vector<display::Line> lines() const {
    std::vector<display::Line> out;
    for (const auto& r : list.records) {
      if (auto* t = std::get_if<display::Line>(&r)) out.push_back(*t);
    }
    return out;
  }
  // Earlier records are not cleared here, so a second render on the same Fixture would shift the
  // indexes the tests rely on.
  void render(const std::string& json) {
    shape.text = parseJson(json);
    renderTextShape(list, shape);
  }
};

// The text is pasted into the JSON unescaped, so it must not contain quotes, backslashes or
// control characters.
std::string paragraph(const std::string& text, const std::string& align = "left") {
  return R"({"type":"paragraph","attrs":{"textAlign":")" + align +
         R"("},"content":[{"type":"text","text":")" + text + R"("}]})";
}

// Takes one block or several; the caller puts the commas between them.
std::string doc(const std::string& blocks) { return R"({"type":"doc","content":[)" + blocks + "]}"; }

}  // namespace

TEST(TextConvert, PlainTextRoundTrips) {
  // The empty middle line becomes a paragraph without a content key, yet still reads back as a
  // blank line, because a paragraph adds its newline whether or not it has text.
  Json node = convertStringToTextNode("a\n\nb", "center");
  EXPECT_EQ(
      writeJson(node),
      R"({"type":"doc","content":[{"type":"paragraph","attrs":{"textAlign":"center"},"content":[{"type":"text","text":"a"}]},)"
      R"({"type":"paragraph","attrs":{"textAlign":"center"}},)"
      R"({"type":"paragraph","attrs":{"textAlign":"center"},"content":[{"type":"text","text":"b"}]}]})");
  EXPECT_EQ(convertTextNodeToString(node), "a\n\nb");
  // Wholly empty input takes another path and gives one paragraph with an empty content array.
  EXPECT_EQ(writeJson(convertStringToTextNode("")),
            R"({"type":"doc","content":[{"type":"paragraph","attrs":{"textAlign":"left"},"content":[]}]})");
  // A bare string is returned before the trimming that a doc gets, so its trailing space survives.
  EXPECT_EQ(convertTextNodeToString(Json("as it is ")), "as it is ");
}

TEST(TextConvert, ListsAndMalformedNodes) {
  Json lists = parseJson(
      doc(R"({"type":"bulletList","content":[{"type":"listItem","content":[)" + paragraph("x") +
          R"(]}]},{"type":"orderedList","attrs":{"start":5},"content":[{"type":"listItem","content":[)" +
          paragraph("y") + R"(]},{"type":"listItem","content":[)" + paragraph("z") + "]}]}"));
  // The plain text form numbers items by their position, so a list with start 5 still reads 1 and
  // 2.
  EXPECT_EQ(convertTextNodeToString(lists), "- x\n1 y\n2 z");
  const char* malformed[] = {
      R"({"type":"doc","content":"oops"})",
      R"({"type":"doc","content":[1,null,{"type":7},{"type":"text","text":5},{"type":"paragraph","content":{}}]})",
      R"({"content":[]})",
      "[]",
  };
  for (const char* text : malformed) EXPECT_NO_THROW(convertTextNodeToString(parseJson(text))) << text;
  // The number under "text" gives no text, and the newline from the paragraph is trimmed away by
  // the doc.
  EXPECT_EQ(convertTextNodeToString(parseJson(malformed[1])), "");
}

TEST(TextConvert, SplitWordsAndStripUnit) {
  EXPECT_EQ(splitWords("well-known text"), (std::vector<std::string>{"well-", "known ", "text"}));
  EXPECT_TRUE(splitWords("").empty());
  // A space or hyphen ends its piece and stays in it, so the second of two spaces becomes a piece
  // of its own.
  EXPECT_EQ(splitWords("a  b-"), (std::vector<std::string>{"a ", " ", "b-"}));
  EXPECT_EQ(stripUnit(Json("12px")), 12);
  EXPECT_EQ(stripUnit(Json(12)), 12);
  // Units other than px, and values that are neither numbers nor strings, give -1.
  EXPECT_EQ(stripUnit(Json("1em")), -1);
  EXPECT_EQ(stripUnit(Json()), -1);
}

TEST(TextFont, MarksOverrideTheBaseFont) {
  TextShape shape;
  // The link mark matches no case in the mark loop, so it leaves the font as it was.
  Json run = parseJson(
      R"({"type":"text","text":"x","marks":[{"type":"bold"},{"type":"italic"},{"type":"textStyle","attrs":{"fontSize":"24px","color":"$red9"}},{"type":"link"}]})");
  FontRecord font = getTextNodeFont(run, baseFont(shape));
  EXPECT_EQ(cssFont(font), "italic 700 24px \"Inter\"");
  EXPECT_EQ(font.fontColor, "$red9");
  // Marks that are not an array fall back to the base font.
  EXPECT_EQ(cssFont(getTextNodeFont(parseJson(R"({"marks":"bold"})"), baseFont(shape))),
            "normal 400 16px \"Inter\"");

  Fixture f;
  f.render(doc(
      R"({"type":"paragraph","content":[{"type":"text","text":"big","marks":[{"type":"bold"},{"type":"italic"},{"type":"textStyle","attrs":{"fontSize":"24px"}}]}]})"));
  ASSERT_EQ(f.texts().size(), 1u);
  EXPECT_EQ(f.texts()[0].font, "italic 700 24px \"Inter\"");
  EXPECT_EQ(f.element.context.font, "italic 700 24px \"Inter\"");  // and measured with it
}

TEST(TextLayout, WrapsAtTheAvailableWidthAndLetsLongWordsOverflow) {
  Fixture f;
  f.shape.innerWidth = 100;  // 10 characters fit
  TextMeasure m =
      measureText(f.canvas, f.shape, parseJson(doc(paragraph("aaa bbb ccc averyveryverylongword dd"))));
  const LaidOutNode& para = m.preprocessedDoc.content.at(0);
  std::vector<std::string> lines;
  for (const auto& line : para.content) {
    std::string text;
    for (const auto& run : line.content) text += run.text;
    lines.push_back(text);
  }
  // "aaa bbb " takes 8 × 9.6 = 76.8, and "ccc " would bring it to 115.2, past 100. The long word
  // cannot be split, so it gets a line to itself and runs over the edge.
  EXPECT_EQ(lines, (std::vector<std::string>{"aaa bbb ", "ccc ", "averyveryverylongword ", "dd"}));
  EXPECT_DOUBLE_EQ(m.minWidth, 22 * kChar);
  // The longest line, 22 characters with its space or 211.2, is wider than the box of 100, so both
  // widths come from it.
  EXPECT_DOUBLE_EQ(m.width, 22 * kChar);
  EXPECT_DOUBLE_EQ(m.height, 4 * 16 * 1.2);

  // The first word of a paragraph too wide for the box: an empty line of no height first.
  f.shape.innerWidth = 50;
  // With justify set, that empty line also passes through the justify step, which has to return
  // before it reaches for a last run.
  m = measureText(f.canvas, f.shape, parseJson(doc(paragraph("averyveryverylongword", "justify"))));
  ASSERT_EQ(m.preprocessedDoc.content[0].content.size(), 2u);
  EXPECT_EQ(m.preprocessedDoc.content[0].content[0].height, 0);

  f.shape.wordWrap = false;
  f.shape.innerWidth = 100;
  m = measureText(f.canvas, f.shape, parseJson(doc(paragraph("aaa bbb ccc ddd eee"))));
  EXPECT_EQ(m.preprocessedDoc.content[0].content.size(), 1u);
  // Without wrapping, the one line keeps its full 19 characters, 182.4 against a box of 100.
  EXPECT_DOUBLE_EQ(m.width, 19 * kChar);
  m = measureText(f.canvas, f.shape, parseJson(doc(paragraph("a"))));
  EXPECT_DOUBLE_EQ(m.width, 100);  // never narrower than the box
}

TEST(TextLayout, EmptyTextMeasuresOneLine) {
  Fixture f;
  f.shape.paragraphSpacing = 0.5;
  TextMeasure m = measureText(f.canvas, f.shape, convertStringToTextNode(""));
  // The spacing of 0.5 × 16 = 8 that the paragraph adds is taken off again because it is the last
  // block of the doc.
  EXPECT_DOUBLE_EQ(m.height, 16 * 1.2);
  EXPECT_DOUBLE_EQ(m.lineHeight, 16 * 1.2);
  // Two paragraphs: spacing after the first only.
  m = measureText(f.canvas, f.shape, convertStringToTextNode("a\nb"));
  // Two lines of 19.2 plus the 8 of spacing that stays after the first paragraph: 46.4.
  EXPECT_DOUBLE_EQ(m.height, 2 * 16 * 1.2 + 8);
}

TEST(TextLayout, JustifiedLinesSpreadTheirWordsButLastLinesDoNot) {
  Fixture f;
  f.shape.innerWidth = 100;
  // In the second paragraph the leading hard break closes a line that holds no runs, so
  // justification has nothing to spread there.
  f.render(doc(
      paragraph("aa bb cc dd ee ff gg", "justify") +
      R"(,{"type":"paragraph","attrs":{"textAlign":"justify"},"content":[{"type":"hardBreak"},{"type":"text","text":"xx yy"},{"type":"hardBreak"},{"type":"text","text":"zz"}]})"));
  auto texts = f.texts();
  // "aa bb cc " and "dd ee ff " are spread word by word, the gap shared by their two spaces
  // (the trailing space is trimmed): words advance by 2 chars + space + gap/2.
  ASSERT_GE(texts.size(), 6u);
  EXPECT_EQ(texts[0].text, "aa");
  // "aa bb cc " measures 86.4 with its trailing space, which leaves 13.6. Two spaces share it, so
  // a word starts 28.8 + 6.8 = 35.6 after the one before.
  double gap = 100 - 9 * kChar;
  EXPECT_DOUBLE_EQ(texts[1].x - texts[0].x, 3 * kChar + gap / 2);
  EXPECT_DOUBLE_EQ(texts[2].x - texts[0].x, 6 * kChar + gap);
  // The last line of each paragraph and a line ended by a hard break are drawn whole at the left.
  std::vector<std::string> whole;
  for (const auto& t : texts) {
    // The first word of a spread line also starts at x 10, so the checks below look for single
    // members instead of comparing the whole list.
    if (t.x == 10) whole.push_back(t.text);
  }
  EXPECT_NE(std::find(whole.begin(), whole.end(), "gg"), whole.end());
  EXPECT_NE(std::find(whole.begin(), whole.end(), "xx yy"), whole.end());
  EXPECT_NE(std::find(whole.begin(), whole.end(), "zz"), whole.end());
}

TEST(TextLayout, AlignmentPlacesLinesInTheBox) {
  Fixture f;
  f.render(
      doc(paragraph("abc", "right") + "," + paragraph("abc", "center") + "," + paragraph("abc", "weird")));
  auto texts = f.texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_DOUBLE_EQ(texts[0].x, 10 + 200 - 3 * kChar);
  // Three characters take 28.8, which leaves 171.2; half of that, 85.6, goes before the text.
  EXPECT_DOUBLE_EQ(texts[1].x, 10 + (200 - 3 * kChar) / 2);
  // An alignment the code does not know is drawn like "left".
  EXPECT_DOUBLE_EQ(texts[2].x, 10);
  // Baselines: glyph box (16) centred in the 19.2 line, ascent 12.8.
  EXPECT_DOUBLE_EQ(texts[0].y, 20 + (19.2 - 16) / 2 + 12.8);
  EXPECT_DOUBLE_EQ(texts[1].y, texts[0].y + 19.2);
}

TEST(TextLayout, VerticalAlignmentUsesTheMeasuredHeight) {
  // The text is one line of 19.2. In the middle it has 40.4 above it, so its top is at 60.4; at
  // the bottom its top is at 100.8.
  for (auto [align, top] :
       {std::pair{"top", 20.0}, {"middle", 20 + (100 - 19.2) / 2}, {"bottom", 120 - 19.2}}) {
    Fixture f;
    f.shape.vertAlign = align;
    f.render(doc(paragraph("abc")));
    // The 1.6 is half of what the 19.2 line has over its 16 glyph box, and 12.8 is the ascent down
    // to the baseline.
    EXPECT_DOUBLE_EQ(f.texts().at(0).y, top + 1.6 + 12.8) << align;
  }
}

TEST(TextLayout, ListsNumberFromTheirStartAndIndentTheirItems) {
  Fixture f;
  f.render(doc(R"({"type":"orderedList","attrs":{"start":3},"content":[{"type":"listItem","content":[)" +
               paragraph("one") + R"(]},{"type":"listItem","content":[)" + paragraph("two") +
               R"(]}]},{"type":"bulletList","content":[{"type":"listItem","content":[)" + paragraph("dot") +
               "]}]}"));
  auto texts = f.texts();
  // Three items give two records apiece: the marker first, then the item's text.
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0].text, "3.");
  EXPECT_DOUBLE_EQ(texts[0].x, 10 + 24 - 3 * kChar);  // indent 1.5 × 16, less the width of "3. "
  EXPECT_EQ(texts[1].text, "one");
  EXPECT_DOUBLE_EQ(texts[1].x, 34);
  EXPECT_EQ(texts[2].text, "4.");
  EXPECT_EQ(texts[4].text, "•");
  // The marker is placed by its width with the trailing space, so the bullet counts as two
  // characters and starts at 34 - 19.2 = 14.8.
  EXPECT_DOUBLE_EQ(texts[4].x, 34 - 2 * kChar);
  TextMeasure m = measureText(f.canvas, f.shape, f.shape.text);
  // Item text is wrapped at 200 - 24 = 176, and the indent is added back when the item's width is
  // reported.
  EXPECT_DOUBLE_EQ(m.width, 200);
  // The widest line is "one", "two" or "dot" at 28.8, which with the indent of 24 makes 52.8.
  EXPECT_DOUBLE_EQ(m.minWidth, 24 + 3 * kChar);
}

TEST(TextLayout, UnderlineAndStrikeFollowTheRun) {
  Fixture f;
  f.shape.seed = 9;
  f.list.roughness = 0;
  f.render(doc(
      R"({"type":"paragraph","content":[{"type":"text","text":"ab","marks":[{"type":"underline"},{"type":"strike"},{"type":"textStyle","attrs":{"color":"#ff0000"}}]}]})"));
  auto lines = f.lines();
  // One run with both marks gives two lines, the underline first and the strike second.
  ASSERT_EQ(lines.size(), 2u);
  double baseline = f.texts().at(0).y;
  EXPECT_DOUBLE_EQ(lines[0].y1, baseline + 1.6);
  EXPECT_DOUBLE_EQ(lines[0].x2 - lines[0].x1, 2 * kChar);
  EXPECT_DOUBLE_EQ(lines[0].stroke.strokeWidth, 1.6);
  EXPECT_EQ(lines[0].stroke.strokeColor, "#ff0000");
  EXPECT_DOUBLE_EQ(lines[1].y1, baseline - 12.8 / 3);
  // The style of the recorder is restored afterwards.
  EXPECT_EQ(f.list.strokeWidth, 1);
  EXPECT_EQ(f.list.font, "13px sans-serif");
}

TEST(TextLayout, MalformedTreesAreSkippedSafely) {
  const char* trees[] = {
      R"({"type":"doc","content":[{"type":"paragraph","content":[{"type":"text","text":null},{"type":"text","marks":"x","text":"ok"},{"type":"image"},7]},{"type":"orderedList","attrs":{"start":"x"},"content":[{"type":"listItem"}]},{"type":"mystery","content":[1]}]})",
      R"({"type":"doc"})",
      R"({"type":"paragraph","content":[{"type":"text","text":"bare paragraph"}]})",
      R"("just text")",
      "null",
  };
  for (const char* tree : trees) {
    Fixture f;
    EXPECT_NO_THROW(f.render(tree)) << tree;
  }
  Fixture f;
  f.render(trees[0]);
  // The run with a null text, the image and the bare 7 draw nothing, and the list item without
  // content gets no number either. The "ok" run is kept although its marks are not an array.
  ASSERT_EQ(f.texts().size(), 1u);
  EXPECT_EQ(f.texts()[0].text, "ok");
  // Nesting beyond the limit is left out instead of recursing without end.
  std::string deep = paragraph("deep");
  for (int i = 0; i < 200; ++i)
    deep = R"({"type":"bulletList","content":[{"type":"listItem","content":[)" + deep + "]}]}";
  Fixture g;
  JsonParseOptions options;
  // A round of the loop adds a list and an item, which is four levels of JSON, so 200 rounds pass
  // 800 levels; the limit must let the parser get through them for the text code to see the tree.
  options.maxDepth = 2000;
  g.shape.text = parseJson(doc(deep), options);
  EXPECT_NO_THROW(renderTextShape(g.list, g.shape));
  EXPECT_NO_THROW(convertTextNodeToString(g.shape.text));
}

TEST(TextUtils, VisitsPreOrderAndExtractsBoxText) {
  Json tree = parseJson(doc(paragraph("a") + "," + paragraph("b")));
  std::vector<std::string> seen;
  // A parent is seen before its children, and the children in their order.
  visitTextNodes(tree, [&](const Json& node) {
    const Json* type = node.find("type");
    seen.push_back(type && type->isString() ? type->asString() : "?");
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"doc", "paragraph", "text", "paragraph", "text"}));
  TextShape one, two, blank;
  one.text = convertStringToTextNode("  first ");
  two.text = convertStringToTextNode("second");
  blank.text = convertStringToTextNode("   ");
  // The null pointer and the blank text are passed over without leaving a second space between the
  // words.
  EXPECT_EQ(extractTextFromShapes({&one, nullptr, &blank, &two}), "first second");
}
