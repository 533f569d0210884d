/*
 * Parses SVG path text into moves, lines, cubics and closes in absolute coordinates, so the
 * generator handles no other kinds. Tokens walks through the text, parseSvgPath picks the command
 * and resolves relative coordinates, and Builder appends segments while tracking the current
 * point. Quadratics and elliptical arcs are converted to cubics on the way. Parsing stops at the
 * first error and keeps the segments before it.
 */
#include "graphics/rough/svg_path.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace velmo::rough {
namespace {

// Holds a reference to the text, which must outlive it. The at...() tests skip separators but
// consume nothing else.
class Tokens {
 public:
  explicit Tokens(const std::string& text) : text_(text) {}

  void skipSeparators() {
    while (pos_ < text_.size() &&
           (std::isspace(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == ','))
      ++pos_;
  }
  bool atEnd() {
    skipSeparators();
    return pos_ >= text_.size();
  }
  // The letter e is excluded because it belongs to exponents and is no path command.
  bool atCommand() {
    skipSeparators();
    return pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_])) &&
           text_[pos_] != 'e' && text_[pos_] != 'E';
  }
  bool atNumber() {
    skipSeparators();
    if (pos_ >= text_.size()) return false;
    char c = text_[pos_];
    return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
  }
  // Does not check the position, so it may be called only after atCommand() returned true.
  char command() { return text_[pos_++]; }

  // A number in SVG's grammar: sign, digits, one dot, exponent. "1.5.5" reads 1.5 then .5.
  bool number(double& out) {
    skipSeparators();
    size_t start = pos_, i = pos_;
    if (i < text_.size() && (text_[i] == '-' || text_[i] == '+')) ++i;
    size_t digits = 0;
    while (i < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i]))) ++i, ++digits;
    if (i < text_.size() && text_[i] == '.') {
      ++i;
      while (i < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i]))) ++i, ++digits;
    }
    // A lone sign or dot is no number; the position stays at its start.
    if (digits == 0) return false;
    // An exponent counts only if digits follow: "2e3" is read whole, while "2e" gives 2 and leaves
    // the "e" behind.
    if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
      size_t j = i + 1;
      if (j < text_.size() && (text_[j] == '-' || text_[j] == '+')) ++j;
      size_t expDigits = 0;
      while (j < text_.size() && std::isdigit(static_cast<unsigned char>(text_[j]))) ++j, ++expDigits;
      if (expDigits > 0) i = j;
    }
    out = std::strtod(text_.substr(start, i - start).c_str(), nullptr);
    pos_ = i;
    // A number too large for a double, such as 1e999, fails here and ends the parse.
    return std::isfinite(out);
  }
  // Arc flags may be written without separators ("a1 1 0 00 5 5").
  bool flag(double& out) {
    skipSeparators();
    if (pos_ < text_.size() && (text_[pos_] == '0' || text_[pos_] == '1')) {
      out = text_[pos_++] - '0';
      return true;
    }
    return false;
  }

 private:
  const std::string& text_;
  size_t pos_ = 0;
};

// Keeps the current point, the start of the subpath and the last control point in step with the
// output. Segments should be added through its methods, since later commands build on all three.
struct Builder {
  std::vector<PathSegment> out;
  double x = 0, y = 0, startX = 0, startY = 0;
  double lastControlX = 0, lastControlY = 0;
  char lastKind = 0;  // 'C' or 'Q' when the previous command leaves a control point to reflect

  void move(double nx, double ny) {
    out.push_back({PathSegment::Move, {nx, ny}});
    x = startX = nx;
    y = startY = ny;
    lastKind = 0;
  }
  void line(double nx, double ny) {
    out.push_back({PathSegment::Line, {nx, ny}});
    x = nx;
    y = ny;
    lastKind = 0;
  }
  void cubic(double c1x, double c1y, double c2x, double c2y, double nx, double ny) {
    out.push_back({PathSegment::Cubic, {c1x, c1y, c2x, c2y, nx, ny}});
    lastControlX = c2x;
    lastControlY = c2y;
    x = nx;
    y = ny;
    lastKind = 'C';
  }
  void quadratic(double qx, double qy, double nx, double ny) {
    // Raises the quadratic to an equal cubic by placing each control two thirds of the way from an
    // end to the quadratic's control: 0, 3, 6 gives controls 2 and 4. The original control is
    // stored after the call, because cubic() has just recorded its own.
    cubic(x + 2.0 / 3.0 * (qx - x), y + 2.0 / 3.0 * (qy - y), nx + 2.0 / 3.0 * (qx - nx),
          ny + 2.0 / 3.0 * (qy - ny), nx, ny);
    lastControlX = qx;
    lastControlY = qy;
    lastKind = 'Q';
  }
  // The current point returns to the subpath's start, so a relative command that follows is
  // measured from there.
  void close() {
    out.push_back({PathSegment::Close, {startX, startY}});
    x = startX;
    y = startY;
    lastKind = 0;
  }
  void arc(double rx, double ry, double rotationDegrees, bool largeArc, bool sweep, double x2, double y2) {
    double x1 = x, y1 = y;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if ((x1 == x2 && y1 == y2)) return;
    if (rx == 0 || ry == 0) return line(x2, y2);
    double phi = rotationDegrees * std::numbers::pi / 180, cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    // Works in a frame centred between the two ends and turned by the ellipse's rotation, where
    // the ends are mirror images of each other.
    double dx = (x1 - x2) / 2, dy = (y1 - y2) / 2;
    double x1p = cosPhi * dx + sinPhi * dy, y1p = -sinPhi * dx + cosPhi * dy;
    double lambda = x1p * x1p / (rx * rx) + y1p * y1p / (ry * ry);
    // Radii too small to reach both ends are enlarged just enough. From (0,0) to (10,0) with
    // radius 1, lambda is 25, so the radius becomes 5 and the arc a half circle.
    if (lambda > 1) {
      rx *= std::sqrt(lambda);
      ry *= std::sqrt(lambda);
    }
    double numerator = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
    double denominator = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
    // Rounding can push the numerator slightly below 0 when the radii only just fit, and its
    // square root would then be NaN.
    double coef = denominator == 0 ? 0 : std::sqrt(std::fmax(0.0, numerator / denominator));
    // Two ellipses pass through both ends; the sign picks the centre that matches the two flags.
    if (largeArc == sweep) coef = -coef;
    double cxp = coef * rx * y1p / ry, cyp = -coef * ry * x1p / rx;
    double cx = cosPhi * cxp - sinPhi * cyp + (x1 + x2) / 2;
    double cy = sinPhi * cxp + cosPhi * cyp + (y1 + y2) / 2;
    double theta1 = std::atan2((y1p - cyp) / ry, (x1p - cxp) / rx);
    double theta2 = std::atan2((-y1p - cyp) / ry, (-x1p - cxp) / rx);
    double delta = theta2 - theta1;
    // Brings the angle into the direction asked for: from 170 to -170 degrees the difference is
    // -340, which becomes 20 with the sweep flag set.
    if (sweep && delta < 0) delta += 2 * std::numbers::pi;
    if (!sweep && delta > 0) delta -= 2 * std::numbers::pi;
    if (!std::isfinite(delta) || !std::isfinite(cx) || !std::isfinite(cy)) return line(x2, y2);
    // A cubic covers at most a quarter turn, so a half turn takes 2. The small subtraction stops
    // rounding from adding a piece to an exact multiple.
    int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(delta) / (std::numbers::pi / 2) - 1e-9)));
    // k is the handle length on a unit circle that makes a cubic follow the arc, about 0.552 for a
    // quarter turn.
    double step = delta / pieces, k = 4.0 / 3.0 * std::tan(step / 4);
    auto map = [&](double ux, double uy, double& px, double& py) {
      px = cx + rx * cosPhi * ux - ry * sinPhi * uy;
      py = cy + rx * sinPhi * ux + ry * cosPhi * uy;
    };
    double a = theta1;
    for (int i = 0; i < pieces; ++i) {
      double b = a + step;
      double c1x, c1y, c2x, c2y, ex, ey;
      map(std::cos(a) - k * std::sin(a), std::sin(a) + k * std::cos(a), c1x, c1y);
      map(std::cos(b) + k * std::sin(b), std::sin(b) - k * std::cos(b), c2x, c2y);
      // The last piece ends on the given point itself, so rounding in the angles cannot shift the
      // commands that follow.
      if (i == pieces - 1) {
        ex = x2;
        ey = y2;
      } else {
        map(std::cos(b), std::sin(b), ex, ey);
      }
      cubic(c1x, c1y, c2x, c2y, ex, ey);
      a = b;
    }
    // The pieces were added through cubic(), which left a control point to reflect; an S after an
    // arc must not use it.
    lastKind = 0;
  }
};

}  // namespace

std::vector<PathSegment> parseSvgPath(const std::string& text) {
  Tokens tokens(text);
  Builder b;
  char command = 0;
  bool haveMove = false;
  while (!tokens.atEnd()) {
    // Without a new letter the previous command repeats with further numbers. A close takes no
    // numbers, so repeating it would consume nothing and loop forever.
    if (tokens.atCommand()) {
      command = tokens.command();
    } else if (command == 0 || command == 'Z' || command == 'z') {
      break;  // numbers without a command: malformed
    }
    bool relative = std::islower(static_cast<unsigned char>(command));
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
    if (!haveMove && upper != 'M') break;  // a path must start with a move
    // The base is fixed before the command runs, so all points of a relative curve are measured
    // from where the curve starts.
    double ox = relative ? b.x : 0, oy = relative ? b.y : 0;
    double n[7];
    auto read = [&](int count) {
      for (int i = 0; i < count; ++i) {
        if (!tokens.number(n[i])) return false;
      }
      return true;
    };
    bool ok = true;
    switch (upper) {
      case 'M':
        if ((ok = read(2))) {
          b.move(ox + n[0], oy + n[1]);
          haveMove = true;
          command = relative ? 'l' : 'L';  // further pairs are lines
        }
        break;
      case 'L':
        if ((ok = read(2))) b.line(ox + n[0], oy + n[1]);
        break;
      case 'H':
        if ((ok = read(1))) b.line(ox + n[0], b.y);
        break;
      case 'V':
        if ((ok = read(1))) b.line(b.x, oy + n[0]);
        break;
      case 'C':
        if ((ok = read(6))) b.cubic(ox + n[0], oy + n[1], ox + n[2], oy + n[3], ox + n[4], oy + n[5]);
        break;
      case 'S':
        if ((ok = read(4))) {
          // Mirrors the previous control through the current point: at (10,0) with control (8,3)
          // the new one is (12,-3). After anything but a cubic, the current point itself is used.
          double c1x = b.lastKind == 'C' ? 2 * b.x - b.lastControlX : b.x;
          double c1y = b.lastKind == 'C' ? 2 * b.y - b.lastControlY : b.y;
          b.cubic(c1x, c1y, ox + n[0], oy + n[1], ox + n[2], oy + n[3]);
        }
        break;
      case 'Q':
        if ((ok = read(4))) b.quadratic(ox + n[0], oy + n[1], ox + n[2], oy + n[3]);
        break;
      case 'T':
        if ((ok = read(2))) {
          // The mirrored point is stored by quadratic() in turn, so a chain of T commands keeps
          // reflecting.
          double qx = b.lastKind == 'Q' ? 2 * b.x - b.lastControlX : b.x;
          double qy = b.lastKind == 'Q' ? 2 * b.y - b.lastControlY : b.y;
          b.quadratic(qx, qy, ox + n[0], oy + n[1]);
        }
        break;
      case 'A':
        // The chain of && fixes the reading order and stops at the first failure. The flags are
        // read as single digits, so "00" gives two of them.
        ok = tokens.number(n[0]) && tokens.number(n[1]) && tokens.number(n[2]) && tokens.flag(n[3]) &&
             tokens.flag(n[4]) && tokens.number(n[5]) && tokens.number(n[6]);
        if (ok) b.arc(n[0], n[1], n[2], n[3] != 0, n[4] != 0, ox + n[5], oy + n[6]);
        break;
      case 'Z':
        b.close();
        break;
      default:
        ok = false;
    }
    // A command adds its segments only after all its numbers were read, so "M0 0 L5 5 L9" still
    // yields the move and the first line.
    if (!ok) break;
  }
  return b.out;
}

}  // namespace velmo::rough
