#include "document/shapes/shape_query.h"

namespace velmo {
namespace {

// JavaScript's trim: white space and line terminators at both ends (the ASCII ones, which are
// all query texts hold in practice, plus no-break space and the BOM in UTF-8).
std::string_view trim(std::string_view text) {
  auto isSpaceAt = [&](std::size_t i, std::size_t& length) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    length = 1;
    if (c == ' ' || (c >= 0x09 && c <= 0x0d)) return true;
    if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xa0) {
      length = 2;
      return true;
    }
    if (c == 0xef && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xbb &&
        static_cast<unsigned char>(text[i + 2]) == 0xbf) {
      length = 3;
      return true;
    }
    return false;
  };
  std::size_t length = 0;
  while (!text.empty() && isSpaceAt(0, length)) text.remove_prefix(length);
  // Trailing: only single-byte blanks and no-break spaces.
  while (!text.empty()) {
    const unsigned char c = static_cast<unsigned char>(text.back());
    if (c == ' ' || (c >= 0x09 && c <= 0x0d)) {
      text.remove_suffix(1);
    } else if (c == 0xa0 && text.size() >= 2 && static_cast<unsigned char>(text[text.size() - 2]) == 0xc2) {
      text.remove_suffix(2);
    } else {
      break;
    }
  }
  return text;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

ShapeQuery parseQueryString(std::string_view text) {
  ShapeQuery query;
  for (std::string_view alternative : split(trim(text), '|')) {
    if (alternative.empty()) continue;  // only zero-length alternatives are dropped
    QueryAlternative parsed;
    for (std::string_view term : split(trim(alternative), '&')) {
      term = trim(term);
      if (!term.empty() && term.front() == '@') {
        parsed.type = std::string(term.substr(1));
      } else if (!term.empty() && term.front() == '#') {
        parsed.tag = std::string(term.substr(1));
      } else {
        parsed.name = std::string(term);
      }
    }
    query.push_back(std::move(parsed));
  }
  return query;
}

}  // namespace velmo
