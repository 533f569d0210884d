#include "model/coords/canvas_utils.h"

#include <cctype>

#include "model/colors/palette.h"
#include "core/js_number.h"

namespace velmo::canvasUtils {

namespace {
bool isLettersAndDigits(std::string_view name) {
  for (const char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

void appendPoint(std::string& out, double x, double y) {
  appendJsFixed(out, x, 2);
  out += ',';
  appendJsFixed(out, y, 2);
}
}  // namespace

std::string toCssColor(std::string_view color) {
  if (color.empty() || color.front() != '$') return std::string(color);
  const std::string_view name = color.substr(1);
  // A token's name lands inside a style text: anything but letters and digits could close the
  // var() and inject further declarations, so such a token shows as an unknown colour.
  if (!isLettersAndDigits(name)) return std::string(UNKNOWN_COLOR);
  return "var(--colors-" + std::string(name) + ")";
}

std::string CssValue::text(std::string_view unit) const {
  if (const double* number = std::get_if<double>(&value_))
    return jsNumberToString(*number) + std::string(unit);
  return std::get<std::string>(value_);
}

namespace {

// A font style from a document is used only when it is made of plain keyword characters
// ("italic", "oblique 10deg"); anything else could end the font text and add to it.
bool plainStyle(std::string_view style) {
  for (char c : style) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == ' ';
    if (!plain) return false;
  }
  return true;
}

// The family as the inside of a CSS string: backslashes, quotes and control characters escaped.
void appendCssStringBody(std::string& out, std::string_view text) {
  static const char* hex = "0123456789abcdef";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      out += '\\';
      if (byte >= 0x10) out += hex[byte >> 4];
      out += hex[byte & 0xf];
      out += ' ';
    } else {
      out += c;
    }
  }
}

}  // namespace

std::string toCssFont(std::string_view style, const CssValue& weight, const CssValue& size,
                      std::string_view family) {
  std::string out(plainStyle(style) ? style : std::string_view("normal"));
  out += ' ';
  out += weight.text();
  out += ' ';
  out += size.text("px");
  out += " \"";
  appendCssStringBody(out, family);
  out += '"';
  return out;
}

std::string getSvgPathFromStroke(const Path& points, bool closed) {
  const std::size_t n = points.size();
  if (n < 4) return "";
  const auto avg = [&](std::size_t i) {
    return Point{(points[i].x + points[i + 1].x) / 2, (points[i].y + points[i + 1].y) / 2};
  };
  std::string out;
  out.reserve(n * 16);  // "-123.45,-67.89 " per point, most of the time
  out += 'M';
  appendPoint(out, points[0].x, points[0].y);
  out += " Q";
  appendPoint(out, points[1].x, points[1].y);
  out += ' ';
  const Point first = avg(1);
  appendPoint(out, first.x, first.y);
  out += " T";
  for (std::size_t a = 2; a + 2 <= n; ++a) {
    const Point m = avg(a);
    appendPoint(out, m.x, m.y);
    out += ' ';
  }
  if (closed) out += 'Z';
  return out;
}

}  // namespace velmo::canvasUtils
