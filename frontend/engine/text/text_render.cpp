// Draws laid-out text into a display list: list markers, aligned and justified lines, runs
// with underline and strike.
#include <cmath>

#include "core/js_number.h"
#include "graphics/painter/display_list_canvas.h"
#include "text/text_nodes.h"
#include "text/text_utils.h"

namespace velmo::textUtils {
namespace {

// Marks that aren't an array count as no marks. An entry without a string type reads as "" through
// typeOf and so matches no real mark name.
bool hasMark(const Json& marks, const char* type) {
  if (!marks.isArray()) return false;
  for (const auto& mark : marks.asArray()) {
    if (typeOf(mark) == type) return true;
  }
  return false;
}

void renderRun(DisplayListCanvas& target, const LaidOutNode& run, const TextShape& shape, RunFonts& fonts,
               double x, double baseline, double width, double gap) {
  // This reference stays valid only until the next fonts.of call, so a run must be drawn
  // completely before the next run's font is looked up.
  const RunFont& runFont = fonts.of(&run.marks);
  const FontRecord& font = runFont.record;
  target.font = runFont.css;
  target.fontColor = font.fontColor;
  // A justified run is drawn word by word so that its gap can be spread over its spaces; without a
  // gap one fillText call is enough.
  if (gap > 0) {
    std::vector<std::string> words;
    size_t start = 0;
    // Splitting at every single space keeps empty words for leading, trailing and doubled spaces,
    // so there is always one more word than there are spaces. " a b" gives "", "a", "b".
    while (true) {
      size_t space = run.text.find(' ', start);
      words.push_back(run.text.substr(start, space == std::string::npos ? std::string::npos : space - start));
      if (space == std::string::npos) break;
      start = space + 1;
    }
    double spaceWidth = target.textMetric(" ").width;
    // With a gap of 12, "a b c d" has three spaces and each grows by 4. A run without spaces has
    // one word, and the check avoids dividing by zero.
    double extra = words.size() > 1 ? gap / static_cast<double>(words.size() - 1) : 0;
    double cx = x;
    for (const auto& word : words) {
      target.fillText(cx, baseline, word);
      cx += target.textMetric(word).width + spaceWidth + extra;
    }
  } else {
    target.fillText(x, baseline, run.text);
  }
  bool underline = hasMark(run.marks, "underline"), strike = hasMark(run.marks, "strike");
  if (!underline && !strike) return;
  // Line thickness and the underline's offset follow the shape's base size, not the run's own: 1.6
  // for a size of 16. The strike sits a third of the run's ascent above the baseline.
  double t = shape.fontSize * 0.1;
  target.strokeWidth = t;
  target.strokeColor = font.fontColor;
  target.strokePattern.clear();
  if (underline) target.line(x, baseline + t, x + width, baseline + t, shape.seed);
  if (strike) target.line(x, baseline - run.ascent / 3, x + width, baseline - run.ascent / 3, shape.seed);
}

void renderLine(DisplayListCanvas& target, const LaidOutNode& line, const TextShape& shape, RunFonts& fonts,
                double x, double y, double width) {
  double cx = x;
  // For a width of 200 and a line of 120, "right" starts 80 in and "center" 40 in; any other value
  // starts at x.
  if (line.align == "right")
    cx = x + (width - line.width);
  else if (line.align == "center")
    cx = x + (width - line.width) / 2;
  // Centres the ascent and descent within the line height: with height 20, ascent 12 and descent
  // 4, the spare 4 is halved and the baseline lands at y + 14. All runs of the line share it.
  double baseline = y + (line.height - (line.ascent + line.descent)) / 2 + line.ascent;
  for (const auto& run : line.content) {
    double gap = line.last ? 0 : run.gap;
    double runWidth = run.width + gap;
    renderRun(target, run, shape, fonts, cx, baseline, runWidth, gap);
    cx += runWidth;
  }
}

void renderNode(DisplayListCanvas& target, const LaidOutNode& node, const TextShape& shape, RunFonts& fonts,
                double x, double y, double width, double indent) {
  // Skipping a node here also skips everything below it.
  if (!node.laidOut) return;
  if (node.type == "doc" || node.type == "bulletList" || node.type == "orderedList" ||
      node.type == "paragraph") {
    double cy = y;
    for (const auto& child : node.content) {
      if (child.type == "line")
        renderLine(target, child, shape, fonts, x, cy, width);
      else
        renderNode(target, child, shape, fonts, x, cy, width, indent);
      cy += child.height;
    }
    return;
  }
  if (node.type != "listItem") return;
  // With the default indent of 1.5 and a font size of 16, the item's text moves in by 24.
  double inset = indent * shape.fontSize;
  // The marker shares the baseline of the first line in the item's first block. If that block is
  // empty or starts with something other than a line, such as a nested list, no marker is drawn.
  if (!node.content.empty() && !node.content.front().content.empty() &&
      node.content.front().content.front().type == "line") {
    const LaidOutNode& line = node.content.front().content.front();
    target.font = fonts.base().css;
    target.fontColor = fonts.base().record.fontColor;
    double baseline = y + (line.height - (line.ascent + line.descent)) / 2 + line.ascent;
    // The measured width includes a trailing space that isn't drawn, so the marker ends one space
    // before the text and longer numbers grow to the left.
    if (node.list == "bullet") {
      target.fillText(x + inset - target.textMetric("• ").width, baseline, "•");
    } else if (node.list == "ordered") {
      std::string number = jsNumberToString(node.order);
      target.fillText(x + inset - target.textMetric(number + ". ").width, baseline, number + ".");
    }
  }
  double cy = y;
  for (const auto& block : node.content) {
    // Insets add up through nested lists while the width shrinks by the same amount, which keeps
    // the right edge fixed for alignment.
    renderNode(target, block, shape, fonts, x + inset, cy, width - inset, indent);
    cy += block.height;
  }
}

}  // namespace

void renderTextDocNode(DisplayListCanvas& target, const LaidOutNode& node, const TextShape& shape, double x,
                       double y, double width, double indent) {
  RunFonts fonts(shape);
  if (node.type == "line") return renderLine(target, node, shape, fonts, x, y, width);
  renderNode(target, node, shape, fonts, x, y, width, indent);
}

void renderTextShape(DisplayListCanvas& target, const TextShape& shape) {
  renderTextShape(target, shape, shape.text);
}

void renderTextShape(DisplayListCanvas& target, const TextShape& shape, const Json& doc) {
  if (!target.canvas) return;
  TextMeasure measure = measureText(*target.canvas, shape, doc);
  double top = shape.innerTop;
  // A text 40 high in a box of 100 starts 30 down. Text taller than the box gives a negative
  // offset and overflows evenly at both ends.
  if (shape.vertAlign == "middle")
    top = shape.innerTop + (shape.innerHeight - measure.height) / 2;
  else if (shape.vertAlign == "bottom")
    top = shape.innerBottom - measure.height;
  // Drawing runs changes the target's font, colours and stroke settings, so the state is saved
  // here and restored afterwards to keep them from reaching later drawing.
  target.storeState();
  renderTextDocNode(target, measure.preprocessedDoc, shape, shape.innerLeft, top, shape.innerWidth,
                    LIST_INDENT);
  target.restoreState();
}

}  // namespace velmo::textUtils
