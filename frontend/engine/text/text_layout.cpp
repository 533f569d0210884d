// Lays a node tree out into lines: word wrapping, justification, list indents and numbering.
#include <algorithm>
#include <cmath>

#include "core/js_string.h"
#include "graphics/painter/canvas.h"
#include "text/text_nodes.h"
#include "text/text_utils.h"

namespace velmo::textUtils {
namespace {

// Counts the plain space character, not tabs or non-breaking spaces, so those get no share when a
// line is justified.
int countSpaces(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), ' '));
}

void justify(LaidOutNode& line, double available) {
  // Taken before the trailing space is trimmed, from a width that still includes it. A line of
  // 86.4 in 100 has a gap of 13.6.
  line.gap = available - line.width;
  if (line.content.empty()) return;
  LaidOutNode& lastRun = line.content.back();
  std::string_view trimmed = jsTrimEnd(lastRun.text);
  if (trimmed.size() != lastRun.text.size()) {
    lastRun.text = std::string(trimmed);
    // The trimmed white space may have been a tab, which was not counted, so the count is kept
    // from going below zero.
    lastRun.spaces = std::max(0, lastRun.spaces - 1);
  }
  line.spaceSum = 0;
  for (const auto& run : line.content) line.spaceSum += run.spaces * run.spaceWidth;
  for (auto& run : line.content) {
    // Runs share the gap by the width of their spaces, since fonts can differ within a line. With
    // two spaces of 5 and one of 10, a gap of 12 splits into 6 and 6. A line without spaces has a
    // sum of 0 and must not be divided by.
    run.gap = line.spaceSum > 0 ? line.gap * (run.spaces * run.spaceWidth) / line.spaceSum : 0;
  }
}

// Builds the lines of one paragraph straight into the caller's node. Pieces of text gather in
// pending_, closeRun turns them into a run of line_, and finishLine moves line_ into the
// paragraph. Call finish once, after the last child, because it adds the remaining line and the
// spacing.
class ParagraphLayout {
 public:
  ParagraphLayout(Canvas& canvas, const TextShape& shape, RunFonts& fonts, bool wordWrap, double width,
                  LaidOutNode& paragraph)
      : canvas_(canvas),
        shape_(shape),
        fonts_(fonts),
        wordWrap_(wordWrap),
        width_(width),
        paragraph_(paragraph) {
    const Json* align = paragraph.attrs.find("textAlign");
    align_ = align && align->isString() && !align->asString().empty() ? align->asString() : "left";
  }

  void text(const Json& child) {
    const Json* value = child.find("text");
    if (!value || !value->isString() || value->asString().empty()) return;
    const Json* marks = child.find("marks");
    const RunFont& runFont = fonts_.of(marks);
    const double fontSize = runFont.record.fontSize;
    const std::string& fontText = runFont.css;
    pendingMarks_ = marks ? *marks : Json();
    pendingFont_ = fontText;
    canvas_.font = fontText;
    for (const std::string& piece : splitWords(value->asString())) {
      TextMetrics m = canvas_.textMetric(piece);
      // The trailing space of a piece counts too: at 9.6 per character ten fit into 100 and eleven
      // do not. The test is made once per piece, so one wider than the whole box goes on the new
      // line and runs over.
      if (wordWrap_ && line_.width + m.width > width_) {
        // The gathered text belongs to the line being ended, so it must be stored before that line
        // is moved away.
        closeRun();
        finishLine(false);
        canvas_.font = fontText;
        m = canvas_.textMetric(piece);
      }
      pending_ += piece;
      pendingSpaces_ += countSpaces(piece);
      line_.width += m.width;
      line_.height = std::max(line_.height, fontSize * shape_.lineHeight);
      line_.ascent = std::max(line_.ascent, m.ascent);
      line_.descent = std::max(line_.descent, m.descent);
    }
    // A run has one font and one set of marks, so it is closed with its text node even in the
    // middle of a line.
    closeRun();
  }

  // Nothing is pending at this point, since text closes its run before it returns. Passing true
  // marks the line as last, so it counts as the end of a block.
  void hardBreak() { finishLine(true); }

  void finish() {
    // A line with nothing on it is not added, so a hard break at the very end gives no extra line.
    if (line_.width > 0) finishLine(false);
    double oneLine = shape_.fontSize * shape_.lineHeight;
    // A paragraph without text still takes up one line of the shape's own font. The spacing is
    // added afterwards, or this minimum would swallow it.
    paragraph_.height = std::max(paragraph_.height, oneLine);
    paragraph_.height += shape_.paragraphSpacing * shape_.fontSize;
    if (!paragraph_.content.empty()) paragraph_.content.back().last = true;
  }

 private:
  void closeRun() {
    if (pending_.empty()) return;
    canvas_.font = pendingFont_;
    // Measured again as a whole, because the width of joined text can differ from the sum of its
    // pieces; line_.width keeps that sum.
    TextMetrics m = canvas_.textMetric(pending_);
    LaidOutNode run;
    run.type = "text";
    run.text = pending_;
    run.marks = pendingMarks_;
    run.width = m.width;
    run.height = m.height;
    run.ascent = m.ascent;
    run.descent = m.descent;
    run.spaces = pendingSpaces_;
    run.spaceWidth = canvas_.textMetric(" ").width;
    line_.content.push_back(std::move(run));
    pending_.clear();
    pendingSpaces_ = 0;
  }

  void finishLine(bool last) {
    line_.type = "line";
    line_.align = align_;
    if (align_ == "justify") justify(line_, width_);
    if (last) line_.last = true;
    paragraph_.height += line_.height;
    // The available width is a floor for the paragraph's width but not for minWidth, which is the
    // width of its widest line.
    paragraph_.width = std::max({paragraph_.width, line_.width, width_});
    paragraph_.minWidth = std::max(paragraph_.minWidth, line_.width);
    paragraph_.content.push_back(std::move(line_));
    // The moved-from line has no dependable contents, and the next one must start from zero width
    // and height.
    line_ = LaidOutNode();
  }

  Canvas& canvas_;
  const TextShape& shape_;
  RunFonts& fonts_;
  bool wordWrap_;
  // The width open to the lines, with the indents of enclosing lists already taken off.
  double width_;
  LaidOutNode& paragraph_;
  std::string align_;
  LaidOutNode line_;
  std::string pending_;
  std::string pendingFont_;
  Json pendingMarks_;
  int pendingSpaces_ = 0;
};

// Lays out a node and, through recursion, its children: heights add up and the largest width wins.
// The available width shrinks on the way down by the indent of a list item, and the parent adds
// that indent back to the item's result.
LaidOutNode layout(Canvas& canvas, const Json& node, const TextShape& shape, RunFonts& fonts, bool wordWrap,
                   double width, double indent, int depth) {
  LaidOutNode out;
  const std::string& type = typeOf(node);
  out.type = type;
  out.attrs = attrsOf(node);
  const JsonArray* children = contentOf(node);
  bool container = type == "doc" || type == "bulletList" || type == "orderedList" || type == "listItem";
  if (depth > MAX_TEXT_DEPTH || !(container || type == "paragraph")) {
    out.laidOut = false;  // kept as it is; it has no size and draws nothing
    return out;
  }
  if (type == "paragraph") {
    ParagraphLayout paragraph(canvas, shape, fonts, wordWrap, width, out);
    if (children) {
      for (const auto& child : *children) {
        const std::string& childType = typeOf(child);
        if (childType == "text")
          paragraph.text(child);
        else if (childType == "hardBreak")
          paragraph.hardBreak();
      }
    }
    paragraph.finish();
    return out;
  }
  // The indent is a multiple of the font size: 1.5 × 16 = 24 turns 200 into 176.
  if (type == "listItem") width -= indent * shape.fontSize;
  double start = 1;
  // A start that is missing, not a number or not finite leaves the count at 1. With start 3 the
  // items get 3 and 4.
  if (const Json* s = out.attrs.find("start"); s && s->isNumber() && std::isfinite(s->asNumber()))
    start = s->asNumber();
  if (children) {
    for (size_t i = 0; i < children->size(); ++i) {
      LaidOutNode child = layout(canvas, (*children)[i], shape, fonts, wordWrap, width, indent, depth + 1);
      if (type == "bulletList") child.list = "bullet";
      if (type == "orderedList") {
        child.list = "ordered";
        child.order = static_cast<double>(i) + start;
      }
      // Takes off the spacing that finish put after the last paragraph, so the doc does not end in
      // a gap. When the last child is a list, that spacing sits inside the list's height.
      if (type == "doc" && i + 1 == children->size()) child.height -= shape.paragraphSpacing * shape.fontSize;
      if (child.type == "listItem" && child.laidOut) {
        child.width += indent * shape.fontSize;
        child.minWidth += indent * shape.fontSize;
      }
      out.height += child.height;
      out.width = std::max(out.width, child.width);
      out.minWidth = std::max(out.minWidth, child.minWidth);
      out.content.push_back(std::move(child));
    }
  }
  return out;
}

}  // namespace

LaidOutNode preprocessTextNode(Canvas& canvas, const Json& node, const TextShape& shape, bool wordWrap,
                               double width, double indent) {
  // One font cache serves the whole tree, so it must outlive the recursive layout call.
  RunFonts fonts(shape);
  return layout(canvas, node, shape, fonts, wordWrap, width, indent, 0);
}

TextMeasure measureText(Canvas& canvas, const TextShape& shape, const Json& doc) {
  TextMeasure result;
  result.preprocessedDoc =
      preprocessTextNode(canvas, doc, shape, shape.wordWrap, shape.innerWidth, LIST_INDENT);
  const LaidOutNode& laid = result.preprocessedDoc;
  // The last line counts at least as tall as its glyphs, so they are never cut.
  const LaidOutNode* last = &laid;
  while (!(last->type == "line" && last->last) && !last->content.empty()) last = &last->content.back();
  // The walk has stopped at the final line, or at a node without content where there is no such
  // line, as in an empty paragraph.
  double h = last->height, a = last->ascent + last->descent;
  result.width = laid.width;
  // Replaces the last line's height by the larger of itself and what its centred glyphs need. With
  // h 19.2 and a 16 the second value is 17.6 and nothing changes; with h 8 and a 16 it is 12,
  // because half of the excess of 8 hangs below the line.
  result.height = laid.height - h + std::max(h, a + (h - a) / 2);
  result.minWidth = laid.minWidth;
  result.lineHeight = shape.fontSize * shape.lineHeight;
  return result;
}

}  // namespace velmo::textUtils
