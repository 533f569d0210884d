/*
 * Turns drawing calls into lines of text appended to `calls` in call order, so that a test can
 * compare them. Calls with plain numbers go through add(), which formats them with number(); those
 * carrying text, a fill rule or a dash list build their line themselves. Arguments are logged as
 * given, without checks. setFont also stores the font, from which measureText works out its sizes;
 * measureText and imageReady answer from the public fields and log nothing.
 */
#include "graphics/context/recording_context.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace velmo {

std::string RecordingContext::number(double value) {
  if (value == 0) value = 0;  // no "-0" in the call log
  char buffer[32];
  // Ten significant digits hide rounding noise: 0.1 + 0.2 is logged as 0.3.
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  return buffer;
}

double RecordingContext::fontPixelSize(const std::string& font) {
  // The size is the number right before the first "px".
  size_t px = font.find("px");
  if (px == std::string::npos) return 10;
  size_t start = px;
  // Walks back over digits and dots: in "bold 12.5px Arial" it stops at the space and yields 12.5.
  // The cast matters because isdigit is undefined for negative char values.
  while (start > 0 && (std::isdigit(static_cast<unsigned char>(font[start - 1])) || font[start - 1] == '.')) {
    --start;
  }
  // "px" with no number before it falls back to 10, the size in the default font.
  if (start == px) return 10;
  return std::strtod(font.substr(start, px - start).c_str(), nullptr);
}

// Takes the name by value and grows it into the line, so add("moveTo", {1, 2}) logs "moveTo 1 2".
void RecordingContext::add(std::string name, std::initializer_list<double> args) {
  for (double value : args) {
    name.push_back(' ');
    name += number(value);
  }
  calls.push_back(std::move(name));
}

void RecordingContext::save() { add("save", {}); }
void RecordingContext::restore() { add("restore", {}); }
void RecordingContext::translate(double dx, double dy) { add("translate", {dx, dy}); }
void RecordingContext::rotate(double radians) { add("rotate", {radians}); }
void RecordingContext::scale(double sx, double sy) { add("scale", {sx, sy}); }
void RecordingContext::beginPath() { add("beginPath", {}); }
void RecordingContext::moveTo(double x, double y) { add("moveTo", {x, y}); }
void RecordingContext::lineTo(double x, double y) { add("lineTo", {x, y}); }
void RecordingContext::bezierCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
  add("bezierCurveTo", {c1x, c1y, c2x, c2y, x, y});
}
void RecordingContext::arc(double x, double y, double r, double a0, double a1, bool ccw) {
  // The direction becomes a sixth number, 1 for counterclockwise.
  add("arc", {x, y, r, a0, a1, ccw ? 1.0 : 0.0});
}
void RecordingContext::arcTo(double x1, double y1, double x2, double y2, double r) {
  add("arcTo", {x1, y1, x2, y2, r});
}
void RecordingContext::rect(double x, double y, double w, double h) { add("rect", {x, y, w, h}); }
void RecordingContext::closePath() { add("closePath", {}); }
void RecordingContext::stroke() { add("stroke", {}); }
void RecordingContext::fill(FillRule rule) {
  calls.push_back(rule == FillRule::EvenOdd ? "fill evenodd" : "fill nonzero");
}
void RecordingContext::strokePath(const Path2D& path) { calls.push_back("strokePath " + path.pathData); }
void RecordingContext::fillPath(const Path2D& path, FillRule rule) {
  calls.push_back(std::string(rule == FillRule::EvenOdd ? "fillPath evenodd " : "fillPath nonzero ") +
                  path.pathData);
}
void RecordingContext::fillRect(double x, double y, double w, double h) { add("fillRect", {x, y, w, h}); }
void RecordingContext::clip(FillRule rule) {
  calls.push_back(rule == FillRule::EvenOdd ? "clip evenodd" : "clip nonzero");
}
void RecordingContext::setStrokeStyle(const std::string& color) { calls.push_back("strokeStyle " + color); }
void RecordingContext::setFillStyle(const std::string& color) { calls.push_back("fillStyle " + color); }
void RecordingContext::setLineWidth(double width) { add("lineWidth", {width}); }
void RecordingContext::setLineDash(const std::vector<double>& pattern) {
  // An empty pattern, which means a solid line, is logged as "lineDash" alone.
  std::string text = "lineDash";
  for (double value : pattern) {
    text.push_back(' ');
    text += number(value);
  }
  calls.push_back(text);
}
void RecordingContext::setLineDashOffset(double offset) { add("lineDashOffset", {offset}); }
void RecordingContext::setLineCap(LineCap cap) { calls.push_back(std::string("lineCap ") + cssName(cap)); }
void RecordingContext::setLineJoin(LineJoin join) {
  calls.push_back(std::string("lineJoin ") + cssName(join));
}
void RecordingContext::setGlobalAlpha(double alpha) { add("globalAlpha", {alpha}); }
void RecordingContext::setFont(const std::string& value) {
  font = value;
  calls.push_back("font " + value);
}
void RecordingContext::fillText(const std::string& text, double x, double y) {
  // The text is neither quoted nor escaped; the last two words of the line are the position.
  calls.push_back("fillText " + text + " " + number(x) + " " + number(y));
}

TextMetrics RecordingContext::measureText(const std::string& text) {
  double size = fontPixelSize(font);
  size_t codePoints = 0;
  for (unsigned char c : text) {
    // Bytes of the form 10xxxxxx continue a code point, so only the other bytes are counted.
    if ((c & 0xC0) != 0x80) ++codePoints;
  }
  TextMetrics metrics;
  metrics.provisional = lateFaces.count(font) > 0;
  // Three code points at 20px are 36 wide, or 30 while the face is late. The lookup in lateFaces
  // needs the exact font string given to setFont.
  metrics.width = (metrics.provisional ? 0.5 : 0.6) * size * static_cast<double>(codePoints);
  metrics.ascent = 0.8 * size;
  metrics.descent = 0.2 * size;
  metrics.height = metrics.ascent + metrics.descent;
  metrics.actualAscent = 0.7 * size;
  metrics.actualDescent = 0.1 * size;
  return metrics;
}

bool RecordingContext::imageReady(ImageHandle image) { return readyImages.count(image.id) > 0; }
void RecordingContext::drawImage(ImageHandle image, double x, double y, double w, double h) {
  add("drawImage", {static_cast<double>(image.id), x, y, w, h});
}

std::vector<std::string> RecordingContext::matching(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const auto& call : calls) {
    // A bare "fill" also finds fillRect, fillText and fillStyle lines; "fill " with a space finds
    // only fill() calls.
    if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
  }
  return found;
}

}  // namespace velmo
