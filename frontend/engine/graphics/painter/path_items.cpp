/*
 * Turns a list of path commands into SVG path text in a single pass. toSvgPathData asks formOf how
 * a letter groups its numbers and how long its item must be, checks the length, then lets a helper
 * append exactly the numbers needed. Surplus numbers are ignored, unknown letters are dropped, and
 * an item that is too short throws, so no partial text is returned.
 */
#include "graphics/painter/path_items.h"

#include <cmath>
#include <stdexcept>

#include "core/js_number.h"
#include "core/json_write.h"

namespace velmo {
namespace {

// Serves the error message only: an M with one number gives ["M",10].
std::string itemJson(const PathItem& item) {
  std::string text = "[";
  appendJsonString(text, item.command);
  for (double value : item.values) {
    text += ",";
    text += std::isfinite(value) ? jsNumberToString(value) : "null";  // as JSON.stringify writes them
  }
  return text + "]";
}

// Least item length (letter included) and how the numbers are grouped.
enum class Form { Pair, Single, Pairs3, Pairs2, Arc, Close, Unknown };

// Sets `least` only for a known letter, so the caller initialises it and tests for Unknown first.
Form formOf(const std::string& command, size_t& least) {
  // Also guards command[0] below against an empty command.
  if (command.size() != 1) return Form::Unknown;
  switch (command[0]) {
    case 'M':
    case 'm':
    case 'L':
    case 'l':
    case 'T':
    case 't':
      least = 3;
      return Form::Pair;
    case 'H':
    case 'h':
    case 'V':
    case 'v':
      least = 2;
      return Form::Single;
    case 'C':
    case 'c':
      least = 7;
      return Form::Pairs3;
    case 'S':
    case 's':
    case 'Q':
    case 'q':
      least = 5;
      return Form::Pairs2;
    case 'A':
    case 'a':
      least = 8;
      return Form::Arc;
    case 'Z':
    case 'z':
      least = 1;
      return Form::Close;
    default:
      return Form::Unknown;
  }
}

std::string num(double value) { return jsNumberToString(value); }

// Appends " x y" pairs, the pairs separated by commas: " 1 2, 3 4".
void appendPairs(std::string& text, const std::vector<double>& v, int count) {
  // Reads 2 × count values unchecked and relies on the caller's length test: Pairs3 needs length
  // 7, hence indexes 0 to 5 exist.
  for (int i = 0; i < count; ++i) {
    text += i > 0 ? ", " : " ";
    text += num(v[2 * i]);
    text.push_back(' ');
    text += num(v[2 * i + 1]);
  }
}

void appendNumbers(std::string& text, const std::vector<double>& v, int count) {
  for (int i = 0; i < count; ++i) {
    text.push_back(' ');
    text += num(v[i]);
  }
}

}  // namespace

std::string toSvgPathData(const PathItems& items) {
  std::string out;
  for (const auto& item : items) {
    size_t least = 0;
    Form form = formOf(item.command, least);
    if (form == Form::Unknown) continue;
    // The 1 counts the letter: M with one number has length 2, below 3, and throws.
    if (item.values.size() + 1 < least) throw std::runtime_error("Invalid path item: " + itemJson(item));
    const auto& v = item.values;
    // Both z and Z are written as "Z", since closing has no relative form.
    std::string text = form == Form::Close ? "Z" : item.command;
    switch (form) {
      case Form::Pair:
        appendNumbers(text, v, 2);
        break;
      case Form::Single:
        appendNumbers(text, v, 1);
        break;
      case Form::Pairs3:
        appendPairs(text, v, 3);
        break;
      case Form::Pairs2:
        appendPairs(text, v, 2);
        break;
      case Form::Arc:
        appendNumbers(text, v, 7);
        break;
      case Form::Close:
      case Form::Unknown:
        break;
    }
    // Testing the output rather than the index avoids a leading space when the first items were
    // skipped.
    if (!out.empty()) out += " ";
    out += text;
  }
  return out;
}

}  // namespace velmo
