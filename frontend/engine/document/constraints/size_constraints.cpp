// Constraints that size a shape: to its content or parent, a line straightened, a box filled
// with words.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "document/constraints/constraint_args.h"
#include "document/constraints/constraint_functions.h"
#include "document/edit/macros.h"
#include "document/constraints/filler_text.h"
#include "document/shapes/box.h"
#include "document/shapes/path_shape.h"
#include "model/store/transaction.h"
#include "text/text_utils.h"

namespace velmo::constraints {

namespace {

namespace edits = macro;

// Text of nothing but whitespace gives an empty string, which fillText takes as no words given.
// The end index is inclusive, hence the + 1: for "  ab " start is 2, end is 3 and the length is 2.
std::string trimmed(const std::string& text) {
  const std::size_t start = text.find_first_not_of(" \t\n\r\f\v");
  if (start == std::string::npos) return "";
  const std::size_t end = text.find_last_not_of(" \t\n\r\f\v");
  return text.substr(start, end - start + 1);
}

}  // namespace

// Resolves the two modes into one target size in steps, from fixed values through content to the
// parent, and resizes once at the end, so a failure on the way leaves the box as it was.
bool setSize(Transaction& tx, Page&, Shape& shape, Canvas& canvas, const Json& record) {
  auto* box = dynamic_cast<Box*>(&shape);
  if (!box) return false;
  const std::string width = constraint_args::text(record, "width", "ignore");
  const std::string height = constraint_args::text(record, "height", "ignore");
  const auto padding = box->padding();  // top, right, bottom, left
  // Starting from the current size means that "ignore", or a mode not known here, keeps it.
  double w = box->width(), h = box->height();

  if (width == "value") w = constraint_args::number(record, "widthValue", 0);
  if (height == "value") h = constraint_args::number(record, "heightValue", 0);
  if (width == "children" || height == "children") {
    // Throws when no child is visible: the constraint fails and changes nothing.
    const Rect children = box->getChildrenBoundingRect();
    w = (children.p2.x - children.p1.x) + padding[1] + padding[3];
    h = (children.p2.y - children.p1.y) + padding[0] + padding[2];
  }
  const bool measureWidth = width == "text" || width == "text-min";
  const bool measureHeight = height == "text" || height == "text-min";
  if (measureWidth || measureHeight) {
    const textUtils::TextMeasure text = textUtils::measureText(canvas, box->textShape(), box->text());
    if (width == "text") w = std::ceil(text.minWidth + padding[1] + padding[3]);
    // The "-min" modes only let the box grow. A text width of 80.2 with padding 5 and 5 gives 91
    // after rounding up: a box of 60 becomes 91, one of 120 stays.
    if (width == "text-min") w = std::max(box->width(), std::ceil(text.width + padding[1] + padding[3]));
    if (height == "text") h = std::ceil(text.height + padding[0] + padding[2]);
    if (height == "text-min") h = std::max(box->height(), std::ceil(text.height + padding[0] + padding[2]));
  }
  // When the parent is not a box, "parent" leaves the size found so far.
  if (const auto* parent = dynamic_cast<const Box*>(box->parentShape())) {
    if (width == "parent") w = parent->innerWidth();
    if (height == "parent") h = parent->innerHeight();
  }
  if (!std::isfinite(w) || !std::isfinite(h)) return false;
  return edits::resizeShape(tx, *box, w, h);
}

// Straightens a line to two points: the ends keep their own coordinate along the line and share
// the centre's across it, and points between them are dropped. Ends at x 0 and 100 with the centre
// at y 20 become (0, 20) and (100, 20). For another type the path is handed to setPath as it is.
bool setLine(Transaction& tx, Page&, Shape& shape, Canvas&, const Json& record) {
  auto* line = dynamic_cast<PathShape*>(&shape);
  if (!line) return false;
  Path path = line->path();
  if (path.empty()) return false;
  const std::string type = constraint_args::text(record, "type", "free");
  const Point c = line->getCenter();
  if (type == "horizontal") {
    path = {{path.front().x, c.y}, {path.back().x, c.y}};
  } else if (type == "vertical") {
    path = {{c.x, path.front().y}, {c.x, path.back().y}};
  }
  return edits::setPath(tx, *line, path);
}

// Finds the largest number of words that fits the box at its present size and stores them as rich
// text. Only the count is searched for; the words come in order from the record or the filler
// passage.
bool fillText(Transaction& tx, Page&, Shape& shape, Canvas& canvas, const Json& record) {
  auto* box = dynamic_cast<Box*>(&shape);
  if (!box) return false;
  const std::string given = trimmed(constraint_args::text(record, "text"));
  std::vector<std::string> words;
  const std::string& source = given.empty() ? fillerText() : given;
  // Runs of blanks give empty pieces, which are skipped. The last word sets end to the source
  // size, so start passes it and the loop stops.
  for (std::size_t start = 0; start <= source.size();) {
    std::size_t end = source.find(' ', start);
    if (end == std::string::npos) end = source.size();
    if (end > start) words.push_back(source.substr(start, end - start));
    start = end + 1;
  }
  if (words.empty()) return false;

  const TextShape textShape = box->textShape();
  const std::string align = box->stringField(Box::boxFields().horzAlign);
  const double width = box->width(), height = box->height();
  // The first n words (repeating the list as often as needed).
  auto candidate = [&](std::size_t n) {
    std::string text;
    for (std::size_t k = 0; k < n; ++k) {
      if (k) text += ' ';
      text += words[k % words.size()];
    }
    return text;
  };
  auto measure = [&](std::size_t n) {
    return textUtils::measureText(canvas, textShape, textUtils::convertStringToTextNode(candidate(n), align));
  };
  // Negated comparisons make a NaN measure count as fitting; the word limit still ends the search.
  auto fits = [&](const textUtils::TextMeasure& m) { return !(m.minWidth > width) && !(m.height > height); };

  // Lines of no measurable height (font size or line height 0) never fill the box: leave it.
  if (!(textShape.fontSize * textShape.lineHeight > 0)) return false;
  const textUtils::TextMeasure first = measure(1);
  if (!(first.height > 0)) return false;
  // Measures only grow as words are added, so the last count that fits is found by doubling and
  // then halving instead of measuring the text once per word; at most kFillTextMaxWords words.
  std::size_t fitting = 0, failing = 0;
  // If not even one word fits, fitting stays 0 and the box receives an empty text.
  if (fits(first)) {
    fitting = 1;
    std::size_t n = 2;
    while (true) {
      // Clipping to the limit lets the limit itself be tried before the loop ends.
      const std::size_t tried = std::min(n, kFillTextMaxWords);
      if (!fits(measure(tried))) {
        failing = tried;
        break;
      }
      fitting = tried;
      if (tried == kFillTextMaxWords) break;
      n *= 2;
    }
    // Keeps fitting as a count that fits and failing as one that does not, until they are
    // neighbours. If 11 words fit, 2, 4 and 8 pass and 16 fails, then 12 fails, 10 and 11 pass. A
    // failing of 0 means the limit was reached, with nothing to halve.
    while (failing && failing - fitting > 1) {
      const std::size_t middle = fitting + (failing - fitting) / 2;
      (fits(measure(middle)) ? fitting : failing) = middle;
    }
  }
  const Json result = textUtils::convertStringToTextNode(candidate(fitting), align);
  // Compares plain text, so a box that already holds these words keeps its rich text and reports
  // no change, which lets the passes settle.
  if (trimmed(textUtils::convertTextNodeToString(box->text())) ==
      trimmed(textUtils::convertTextNodeToString(result))) {
    return false;
  }
  return tx.assign(*box, "text", result);
}

}  // namespace velmo::constraints
