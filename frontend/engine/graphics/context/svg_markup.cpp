/*
 * Turns outside text into pieces that can stand inside SVG markup, and takes CSS font shorthands
 * apart. A font goes through parseCanvasFont, which reads style, weight and size token by token
 * and leaves the rest to readFamilies; fontFamilyValue later writes the plain names back as CSS.
 * CSS escapes and XML escapes are separate layers: the names are held unescaped in between, and
 * escapeXml has to come last. No state is kept between calls.
 */
#include "graphics/context/svg_markup.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/utf.h"

namespace velmo::svg {

std::string escapeXml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp = decodeWtf8(text, pos);
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = kReplacementChar;
    switch (cp) {
      case '&':
        out += "&#38;";
        continue;
      case '<':
        out += "&#60;";
        continue;
      case '>':
        out += "&#62;";
        continue;
      case '"':
        out += "&#34;";
        continue;
      case '\'':
        out += "&#39;";
        continue;
      case '\t':
        out += "&#9;";
        continue;
      case '\n':
        out += "&#10;";
        continue;
      case '\r':
        out += "&#13;";
        continue;
      default:
        break;
    }
    // Tab, line feed and carriage return have already left through the switch, so this drops only
    // the other C0 controls. They are dropped because XML 1.0 forbids them even as numeric
    // references.
    if (cp < 0x20 || cp == 0xFFFE || cp == 0xFFFF) continue;
    appendWtf8(out, cp);
  }
  return out;
}

std::string number(double value) {
  if (!std::isfinite(value)) return "0";
  // The longest result is a sign, ten digits, a point and a three-digit exponent, 17 characters,
  // so 32 bytes cannot overflow. Large values come out with an exponent, 1e10 as "1e+10", which
  // SVG numbers allow.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  std::string out(buffer);
  if (out == "-0") return "0";
  return out;
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes from 0x80 up become where char is signed.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool isGeneric(const std::string& name) {
  static const char* const generic[] = {"serif",        "sans-serif", "monospace", "cursive",
                                        "fantasy",      "system-ui",  "ui-serif",  "ui-sans-serif",
                                        "ui-monospace", "ui-rounded", "emoji",     "math"};
  const std::string l = lower(name);
  for (const char* g : generic) {
    if (l == g) return true;
  }
  return false;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a CSS string body up to the closing quote at text[pos - 1]'s kind; pos ends after it.
std::optional<std::string> readCssString(std::string_view text, std::size_t& pos, char quote) {
  std::string out;
  while (pos < text.size()) {
    const char c = text[pos++];
    if (c == quote) return out;
    if (c == '\n') return std::nullopt;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (pos >= text.size()) return out;
    // A hex escape takes at most six digits, so cp cannot overflow, and swallows one blank after
    // them: "\41 b" reads as "Ab".
    if (hexValue(text[pos]) >= 0) {
      char32_t cp = 0;
      int digits = 0;
      while (pos < text.size() && digits < 6 && hexValue(text[pos]) >= 0) {
        cp = cp * 16 + static_cast<char32_t>(hexValue(text[pos++]));
        ++digits;
      }
      if (pos < text.size() && isBlank(text[pos])) ++pos;
      if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
      appendWtf8(out, cp);
    } else if (text[pos] == '\n') {
      // A backslash before a line feed continues the string on the next line; neither character
      // becomes part of the name.
      ++pos;
    } else {
      // Only one byte is taken here. If it starts a multi-byte character, the following turns of
      // the loop copy the remaining bytes unchanged.
      out += text[pos++];
    }
  }
  return std::nullopt;  // unterminated
}

// Splits the family list at commas into plain names. One bad entry refuses the whole list, and so
// does an empty one: "Arial," fails because nothing follows the comma.
std::optional<std::vector<std::string>> readFamilies(std::string_view text) {
  std::vector<std::string> families;
  std::size_t pos = 0;
  while (true) {
    while (pos < text.size() && isBlank(text[pos])) ++pos;
    if (pos >= text.size()) return std::nullopt;
    std::string name;
    if (text[pos] == '"' || text[pos] == '\'') {
      const char quote = text[pos++];
      std::optional<std::string> body = readCssString(text, pos, quote);
      if (!body) return std::nullopt;
      name = std::move(*body);
      while (pos < text.size() && isBlank(text[pos])) ++pos;
    } else {
      // Unquoted: identifiers separated by blanks, joined by one space.
      while (pos < text.size() && text[pos] != ',') {
        const char c = text[pos];
        if (isBlank(c)) {
          if (!name.empty() && name.back() != ' ') name += ' ';
          ++pos;
          continue;
        }
        // Bytes from 0x80 up pass, so names outside ASCII can stand unquoted; other punctuation
        // refuses the list.
        const bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ||
                        static_cast<unsigned char>(c) >= 0x80;
        if (!ok) return std::nullopt;
        name += c;
        ++pos;
      }
      while (!name.empty() && name.back() == ' ') name.pop_back();
      if (name.empty()) return std::nullopt;
    }
    families.push_back(std::move(name));
    if (pos >= text.size()) return families;
    // After a quoted name only blanks may come before the comma or the end, so "'A' b" is refused.
    if (text[pos] != ',') return std::nullopt;
    ++pos;
  }
}

}  // namespace

// Words before the size may come in any order, and a later one replaces an earlier one of its
// kind. The size ends the loop, since what follows it must be the families. For example, italic
// 700 12pt/1.2 "A B", serif gives style italic, weight 700, 16 px and the families A B and serif.
std::optional<CanvasFont> parseCanvasFont(std::string_view font) {
  CanvasFont out;
  std::size_t pos = 0;
  while (true) {
    while (pos < font.size() && isBlank(font[pos])) ++pos;
    std::size_t end = pos;
    while (end < font.size() && !isBlank(font[end])) ++end;
    // The text ran out before a size was found, and a canvas font needs one.
    if (end == pos) return std::nullopt;
    // Only the token is lowered; the families are cut from the original text later and keep their
    // case.
    const std::string token = lower(font.substr(pos, end - pos));
    pos = end;
    const char first = token[0];
    if ((first >= '0' && first <= '9') || first == '.') {
      // The line height after a slash is cut off: "13px/1.5" leaves "13px".
      const std::string size = token.substr(0, token.find('/'));
      char* unitStart = nullptr;
      const double value = std::strtod(size.c_str(), &unitStart);
      const std::string unit(unitStart);
      // A bare number of 1..1000 before the size is a weight.
      if (unit.empty() && value >= 1 && value <= 1000 && value == std::floor(value)) {
        out.weight = size;
        continue;
      }
      if (!std::isfinite(value) || value < 0) return std::nullopt;
      if (unit == "px") {
        out.sizePx = value;
      } else if (unit == "pt") {
        out.sizePx = value * 4 / 3;
      } else {
        return std::nullopt;
      }
      std::optional<std::vector<std::string>> families = readFamilies(font.substr(pos));
      if (!families) return std::nullopt;
      out.families = std::move(*families);
      return out;
    }
    if (token == "normal") continue;
    if (token == "italic" || token == "oblique") {
      out.style = token;
    } else if (token == "bold" || token == "bolder" || token == "lighter") {
      out.weight = token;
    } else if (token == "small-caps") {
      // Not carried into the picture.
    } else {
      return std::nullopt;
    }
  }
}

// Rebuilds the list so that reading it as CSS gives the same characters back, with quotes and
// backslashes escaped by a backslash.
std::string fontFamilyValue(const std::vector<std::string>& families) {
  std::string out;
  for (const std::string& family : families) {
    if (!out.empty()) out += ", ";
    if (isGeneric(family)) {
      out += lower(family);
      continue;
    }
    out += '\'';
    std::size_t pos = 0;
    while (pos < family.size()) {
      const char32_t cp = decodeWtf8(family, pos);
      if (cp == '\\' || cp == '\'' || cp == '"') {
        out += '\\';
        out += static_cast<char>(cp);
      } else if (cp < 0x20 || cp == 0x7F) {
        // A control character is written as a CSS escape, never raw.
        static constexpr char digits[] = "0123456789abcdef";
        out += '\\';
        if (cp >= 16) out += digits[cp >> 4];
        out += digits[cp & 15];
        // The blank ends the escape. Without it a line feed followed by "b" would become "\ab",
        // which reads as the single character U+00AB.
        out += ' ';
      } else {
        appendWtf8(out, cp);
      }
    }
    out += '\'';
  }
  return out;
}

}  // namespace velmo::svg
