/*
 * Parses CSS colour text into 8-bit channels with a fractional alpha, and writes such a colour
 * back as #rrggbb. Text is trimmed and lower-cased once, so the later steps need to know lower
 * case only. Its form then picks the route: hex digits after `#`, a function whose arguments are
 * split into components and converted as rgb or hsl, or a name looked up in a sorted table.
 * Malformed text gives nullopt, while channel and alpha values out of range are clamped.
 */
#include "graphics/context/css_color.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace velmo {

namespace {

struct NamedColor {
  std::string_view name;
  std::uint32_t rgb;
};

// The CSS named colours, sorted by name for a binary search.
constexpr NamedColor kNamedColors[] = {
    {"aliceblue", 0xf0f8ff},
    {"antiquewhite", 0xfaebd7},
    {"aqua", 0x00ffff},
    {"aquamarine", 0x7fffd4},
    {"azure", 0xf0ffff},
    {"beige", 0xf5f5dc},
    {"bisque", 0xffe4c4},
    {"black", 0x000000},
    {"blanchedalmond", 0xffebcd},
    {"blue", 0x0000ff},
    {"blueviolet", 0x8a2be2},
    {"brown", 0xa52a2a},
    {"burlywood", 0xdeb887},
    {"cadetblue", 0x5f9ea0},
    {"chartreuse", 0x7fff00},
    {"chocolate", 0xd2691e},
    {"coral", 0xff7f50},
    {"cornflowerblue", 0x6495ed},
    {"cornsilk", 0xfff8dc},
    {"crimson", 0xdc143c},
    {"cyan", 0x00ffff},
    {"darkblue", 0x00008b},
    {"darkcyan", 0x008b8b},
    {"darkgoldenrod", 0xb8860b},
    {"darkgray", 0xa9a9a9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xa9a9a9},
    {"darkkhaki", 0xbdb76b},
    {"darkmagenta", 0x8b008b},
    {"darkolivegreen", 0x556b2f},
    {"darkorange", 0xff8c00},
    {"darkorchid", 0x9932cc},
    {"darkred", 0x8b0000},
    {"darksalmon", 0xe9967a},
    {"darkseagreen", 0x8fbc8f},
    {"darkslateblue", 0x483d8b},
    {"darkslategray", 0x2f4f4f},
    {"darkslategrey", 0x2f4f4f},
    {"darkturquoise", 0x00ced1},
    {"darkviolet", 0x9400d3},
    {"deeppink", 0xff1493},
    {"deepskyblue", 0x00bfff},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1e90ff},
    {"firebrick", 0xb22222},
    {"floralwhite", 0xfffaf0},
    {"forestgreen", 0x228b22},
    {"fuchsia", 0xff00ff},
    {"gainsboro", 0xdcdcdc},
    {"ghostwhite", 0xf8f8ff},
    {"gold", 0xffd700},
    {"goldenrod", 0xdaa520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xadff2f},
    {"grey", 0x808080},
    {"honeydew", 0xf0fff0},
    {"hotpink", 0xff69b4},
    {"indianred", 0xcd5c5c},
    {"indigo", 0x4b0082},
    {"ivory", 0xfffff0},
    {"khaki", 0xf0e68c},
    {"lavender", 0xe6e6fa},
    {"lavenderblush", 0xfff0f5},
    {"lawngreen", 0x7cfc00},
    {"lemonchiffon", 0xfffacd},
    {"lightblue", 0xadd8e6},
    {"lightcoral", 0xf08080},
    {"lightcyan", 0xe0ffff},
    {"lightgoldenrodyellow", 0xfafad2},
    {"lightgray", 0xd3d3d3},
    {"lightgreen", 0x90ee90},
    {"lightgrey", 0xd3d3d3},
    {"lightpink", 0xffb6c1},
    {"lightsalmon", 0xffa07a},
    {"lightseagreen", 0x20b2aa},
    {"lightskyblue", 0x87cefa},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xb0c4de},
    {"lightyellow", 0xffffe0},
    {"lime", 0x00ff00},
    {"limegreen", 0x32cd32},
    {"linen", 0xfaf0e6},
    {"magenta", 0xff00ff},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66cdaa},
    {"mediumblue", 0x0000cd},
    {"mediumorchid", 0xba55d3},
    {"mediumpurple", 0x9370db},
    {"mediumseagreen", 0x3cb371},
    {"mediumslateblue", 0x7b68ee},
    {"mediumspringgreen", 0x00fa9a},
    {"mediumturquoise", 0x48d1cc},
    {"mediumvioletred", 0xc71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xf5fffa},
    {"mistyrose", 0xffe4e1},
    {"moccasin", 0xffe4b5},
    {"navajowhite", 0xffdead},
    {"navy", 0x000080},
    {"oldlace", 0xfdf5e6},
    {"olive", 0x808000},
    {"olivedrab", 0x6b8e23},
    {"orange", 0xffa500},
    {"orangered", 0xff4500},
    {"orchid", 0xda70d6},
    {"palegoldenrod", 0xeee8aa},
    {"palegreen", 0x98fb98},
    {"paleturquoise", 0xafeeee},
    {"palevioletred", 0xdb7093},
    {"papayawhip", 0xffefd5},
    {"peachpuff", 0xffdab9},
    {"peru", 0xcd853f},
    {"pink", 0xffc0cb},
    {"plum", 0xdda0dd},
    {"powderblue", 0xb0e0e6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"red", 0xff0000},
    {"rosybrown", 0xbc8f8f},
    {"royalblue", 0x4169e1},
    {"saddlebrown", 0x8b4513},
    {"salmon", 0xfa8072},
    {"sandybrown", 0xf4a460},
    {"seagreen", 0x2e8b57},
    {"seashell", 0xfff5ee},
    {"sienna", 0xa0522d},
    {"silver", 0xc0c0c0},
    {"skyblue", 0x87ceeb},
    {"slateblue", 0x6a5acd},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xfffafa},
    {"springgreen", 0x00ff7f},
    {"steelblue", 0x4682b4},
    {"tan", 0xd2b48c},
    {"teal", 0x008080},
    {"thistle", 0xd8bfd8},
    {"tomato", 0xff6347},
    {"turquoise", 0x40e0d0},
    {"violet", 0xee82ee},
    {"wheat", 0xf5deb3},
    {"white", 0xffffff},
    {"whitesmoke", 0xf5f5f5},
    {"yellow", 0xffff00},
    {"yellowgreen", 0x9acd32},
};

// Only the ends are trimmed; blanks inside stay, since they separate the arguments when there are
// no commas.
std::string lowerTrimmed(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
  std::size_t start = 0, end = text.size();
  while (start < end && blank(text[start])) ++start;
  while (end > start && blank(text[end - 1])) --end;
  std::string out(text.substr(start, end - start));
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF, and bytes above 127 are negative where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Gives -1 for anything else, upper case included, as the text is already lower-cased.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Collects the digit values first, then lets their count choose the form: 3 or 4 digits are each
// doubled, so f80 becomes 255, 136, 0, while 6 or 8 are read in pairs. An alpha is scaled to 0..1,
// so a last pair of 80 gives 128 / 255, about 0.5. Other counts, none included, are refused.
std::optional<Rgba> parseHex(std::string_view digits) {
  std::vector<int> v;
  for (char c : digits) {
    const int d = hexDigit(c);
    if (d < 0) return std::nullopt;
    v.push_back(d);
  }
  auto byte = [](int high, int low) { return static_cast<std::uint8_t>(high * 16 + low); };
  if (v.size() == 3 || v.size() == 4) {
    Rgba c{byte(v[0], v[0]), byte(v[1], v[1]), byte(v[2], v[2]), 1};
    if (v.size() == 4) c.a = byte(v[3], v[3]) / 255.0;
    return c;
  }
  if (v.size() == 6 || v.size() == 8) {
    Rgba c{byte(v[0], v[1]), byte(v[2], v[3]), byte(v[4], v[5]), 1};
    if (v.size() == 8) c.a = byte(v[6], v[7]) / 255.0;
    return c;
  }
  return std::nullopt;
}

// One argument of rgb()/hsl(): a number, optionally followed by "%" or (hue) "deg".
struct Component {
  double value = 0;
  std::string unit;
};

// Splits "a, b, c[, d]" or "a b c[ / d]" into components; nullopt when malformed.
std::optional<std::vector<Component>> components(std::string_view body) {
  std::vector<Component> out;
  // One comma anywhere puts the whole body in comma form, where a slash or a lone blank no longer
  // separates: `1, 2 3` and `1, 2, 3 / 4` are refused.
  bool commas = body.find(',') != std::string_view::npos;
  bool slash = false;
  std::size_t i = 0;
  auto skipBlank = [&] {
    while (i < body.size() && body[i] == ' ') ++i;
  };
  while (true) {
    // Kept to tell whether a blank was skipped: `1-2 3` would otherwise read as 1, -2 and 3.
    const std::size_t before = i;
    skipBlank();
    if (i >= body.size()) break;
    if (!out.empty()) {
      if (commas) {
        if (body[i] != ',') return std::nullopt;
        ++i;
        skipBlank();
      } else if (body[i] == '/') {
        // The slash introduces the alpha, so it may appear once and only after three components.
        if (slash || out.size() != 3) return std::nullopt;
        slash = true;
        ++i;
        skipBlank();
      } else if (i == before) {
        return std::nullopt;  // two numbers with nothing between them
      }
    }
    // strtod needs a terminated string, which a string_view does not promise, so the remainder is
    // copied.
    const std::string rest(body.substr(i));
    char* end = nullptr;
    const double value = std::strtod(rest.c_str(), &end);
    const std::size_t used = static_cast<std::size_t>(end - rest.c_str());
    // Nothing read means a missing number, as after a trailing comma; the finite test refuses
    // `inf`, `nan` and overflows such as 1e999.
    if (used == 0 || !std::isfinite(value)) return std::nullopt;
    i += used;
    Component component{value, ""};
    while (i < body.size() && std::isalpha(static_cast<unsigned char>(body[i]))) component.unit += body[i++];
    if (i < body.size() && body[i] == '%') {
      if (!component.unit.empty()) return std::nullopt;
      component.unit.push_back('%');  // unit is empty here
      ++i;
    }
    out.push_back(component);
    if (out.size() > 4) return std::nullopt;
  }
  if (slash && out.size() != 4) return std::nullopt;
  // Without commas the alpha needs its slash: `1 2 3 4` is refused, `1 2 3 / 4` is read.
  if (!commas && out.size() == 4 && !slash) return std::nullopt;
  if (out.size() != 3 && out.size() != 4) return std::nullopt;
  return out;
}

std::uint8_t channel(double value) {
  // Clamped before the cast, which would otherwise wrap: 300 gives 255, -5 gives 0, and 127.5
  // rounds to 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

// A missing fourth component means opaque. Nullopt is kept for a unit other than `%`, so that a
// bad alpha refuses the whole colour; 50% and 0.5 both give 0.5, and 3 is clamped to 1.
std::optional<double> alphaOf(const std::vector<Component>& parts) {
  if (parts.size() < 4) return 1.0;
  const Component& a = parts[3];
  if (a.unit == "%") return std::clamp(a.value / 100, 0.0, 1.0);
  if (!a.unit.empty()) return std::nullopt;
  return std::clamp(a.value, 0.0, 1.0);
}

// Relies on `components` returning at least three parts. Each channel is judged by its own unit,
// so percentages and numbers can mix: 20% gives 51, the same as a plain 51.
std::optional<Rgba> parseRgb(const std::vector<Component>& parts) {
  Rgba c;
  std::uint8_t* out[3] = {&c.r, &c.g, &c.b};
  for (int k = 0; k < 3; ++k) {
    const Component& part = parts[static_cast<std::size_t>(k)];
    if (part.unit == "%") {
      *out[k] = channel(part.value * 2.55);
    } else if (part.unit.empty()) {
      *out[k] = channel(part.value);
    } else {
      return std::nullopt;
    }
  }
  const std::optional<double> alpha = alphaOf(parts);
  if (!alpha) return std::nullopt;
  c.a = *alpha;
  return c;
}

std::optional<Rgba> parseHsl(const std::vector<Component>& parts) {
  const Component& hue = parts[0];
  double h = hue.value;
  // Other units are brought to degrees, which a bare number already is: 0.5turn becomes 180.
  if (hue.unit == "rad") {
    h = h * 180 / 3.14159265358979323846;
  } else if (hue.unit == "turn") {
    h *= 360;
  } else if (!hue.unit.empty() && hue.unit != "deg") {
    return std::nullopt;
  }
  if (parts[1].unit != "%" || parts[2].unit != "%") return std::nullopt;
  // fmod keeps the sign of its first argument, so -30 stays -30 and is then lifted to 330.
  h = std::fmod(h, 360);
  if (h < 0) h += 360;
  const double s = std::clamp(parts[1].value / 100, 0.0, 1.0);
  const double l = std::clamp(parts[2].value / 100, 0.0, 1.0);
  // Computes one channel as a fraction, with offset 0 for red, 8 for green and 4 for blue. For
  // hsl(120, 100%, 50%) `a` is 0.5: f(0) has k = 4 and gives 0, f(8) has k = 0 and gives 1, f(4)
  // has k = 8 and gives 0, so the result is 0, 255, 0.
  auto f = [&](double n) {
    const double k = std::fmod(n + h / 30, 12);
    const double a = s * std::min(l, 1 - l);
    return l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
  };
  const std::optional<double> alpha = alphaOf(parts);
  if (!alpha) return std::nullopt;
  return Rgba{channel(f(0) * 255), channel(f(8) * 255), channel(f(4) * 255), *alpha};
}

}  // namespace

std::optional<Rgba> parseCssColor(std::string_view text) {
  const std::string color = lowerTrimmed(text);
  if (color.empty()) return std::nullopt;
  if (color[0] == '#') return parseHex(std::string_view(color).substr(1));
  // Handled apart because the table's entries carry no alpha.
  if (color == "transparent") return Rgba{0, 0, 0, 0};
  const std::size_t open = color.find('(');
  if (open != std::string::npos) {
    // Also guarantees that a bracket follows the opening one, so `size - open - 2` below cannot
    // wrap around; `rgb()` gives an empty body, which `components` refuses.
    if (color.back() != ')') return std::nullopt;
    const std::string name = color.substr(0, open);
    const std::string_view body = std::string_view(color).substr(open + 1, color.size() - open - 2);
    const std::optional<std::vector<Component>> parts = components(body);
    if (!parts) return std::nullopt;
    if (name == "rgb" || name == "rgba") return parseRgb(*parts);
    if (name == "hsl" || name == "hsla") return parseHsl(*parts);
    return std::nullopt;
  }
  const auto* end = std::end(kNamedColors);
  // Finds the first name not below the text, so equality must still be checked: `blu` lands on
  // `blue` and is refused. A table entry out of order could be missed.
  const auto* found =
      std::lower_bound(std::begin(kNamedColors), end, color,
                       [](const NamedColor& entry, const std::string& name) { return entry.name < name; });
  if (found == end || found->name != color) return std::nullopt;
  return Rgba{static_cast<std::uint8_t>(found->rgb >> 16),
              static_cast<std::uint8_t>((found->rgb >> 8) & 0xff),
              static_cast<std::uint8_t>(found->rgb & 0xff), 1};
}

// Alpha is dropped, so colours that differ only in it give the same text. Each byte becomes two
// digits, high half first: 10 is written as 0a.
std::string hexRgb(const Rgba& color) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out = "#";
  for (std::uint8_t v : {color.r, color.g, color.b}) {
    out += digits[v >> 4];
    out += digits[v & 15];
  }
  return out;
}

}  // namespace velmo
