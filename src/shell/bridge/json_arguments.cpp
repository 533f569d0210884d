/*
 * Scans the text once before parsing, to bound its nesting and replace lone surrogate escapes. The
 * scan tracks only strings, brackets and escapes; all other syntax errors are left to the JSON
 * library.
 */
#include "shell/bridge/json_arguments.h"

namespace velmo::shell {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code unit of the "\uXXXX" escape starting at `at` (the backslash), or -1.
int escapedUnit(std::string_view text, size_t at) {
  // Also gives -1 when fewer than six characters remain, so callers may look past the end of the
  // text.
  if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
  int unit = 0;
  for (size_t i = at + 2; i < at + 6; ++i) {
    int digit = hexDigit(text[i]);
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

// Both tests are false for -1, so a result that is no escape can be passed straight in.
bool isHigh(int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::optional<Json> parseJsonArguments(std::string_view text, std::string& error) {
  // One pass: depth outside strings, surrogate escapes inside them. The text is copied only when
  // an escape has to be replaced.
  std::string repaired;
  size_t copiedUpTo = 0;
  size_t depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (!inString) {
      if (c == '"') {
        inString = true;
      } else if (c == '[' || c == '{') {
        // Level 512 is accepted and the 513th opening bracket is refused.
        if (++depth > kMaxJsonDepth) {
          error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
          return std::nullopt;
        }
      } else if ((c == ']' || c == '}') && depth > 0) {
        --depth;
      }
      continue;
    }
    if (c == '"') {
      inString = false;
    } else if (c == '\\' && i + 1 < text.size()) {
      int unit = escapedUnit(text, i);
      if (unit < 0) {
        ++i;  // a two-character escape
        continue;
      }
      size_t length = 6;
      bool lone = isLow(unit);
      if (isHigh(unit)) {
        // A full pair is stepped over as 12 characters. After a lone half only 6 are, so an escape
        // behind it is examined on its own.
        if (isLow(escapedUnit(text, i + 6)))
          length = 12;
        else
          lone = true;
      }
      if (lone) {
        repaired.append(text.substr(copiedUpTo, i - copiedUpTo));
        repaired.append("\\ufffd");
        copiedUpTo = i + 6;
      }
      i += length - 1;
    }
  }
  if (copiedUpTo > 0) {
    repaired.append(text.substr(copiedUpTo));
    text = repaired;
  }
  // The last argument turns exceptions off; bad text comes back as a discarded value.
  Json value = Json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) {
    error = "not JSON";
    return std::nullopt;
  }
  return value;
}

}  // namespace velmo::shell
