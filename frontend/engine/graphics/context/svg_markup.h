#pragma once
// Pieces of SVG markup that carry outside text: escaped character data, numbers and CSS fonts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmo::svg {

// Text as XML character data or attribute value: &, <, >, " and ' as numeric references,
// characters XML cannot carry (C0 controls, U+FFFE/U+FFFF) dropped, lone surrogates and
// malformed bytes as U+FFFD. Tabs and line ends become references so attributes keep them.
std::string escapeXml(std::string_view text);

// A finite number in the shortest form up to ten significant digits; "0" for anything else.
std::string number(double value);

// A canvas font ("italic bold 13px \"Virgil\", sans-serif") taken apart; nullopt when the text is
// not a font the canvas accepts in the forms the engine writes (size in px or pt).
struct CanvasFont {
  std::string style = "normal";   // normal, italic, oblique
  std::string weight = "normal";  // normal, bold, bolder, lighter, 1..1000
  double sizePx = 10;
  std::vector<std::string> families;  // unescaped names; generic names stay unquoted on output
};
std::optional<CanvasFont> parseCanvasFont(std::string_view font);

// The font-family value: generic families as keywords, every other name as a quoted, escaped CSS
// string ("'Virgil', sans-serif"). Still needs escapeXml for an attribute.
std::string fontFamilyValue(const std::vector<std::string>& families);

}  // namespace velmo::svg
