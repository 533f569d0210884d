/*
 * Trims JavaScript white space by decoding one code point at a time from either end, and returns
 * views that share the caller's bytes.
 */
#include "core/js_string.h"

#include "core/utf.h"

namespace velmo {

bool isJsWhiteSpace(char32_t c) {
  switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

std::string_view jsTrimStart(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t next = pos;
    // decodeWtf8 advances next, so pos moves on only once the code point has proved to be white
    // space.
    if (!isJsWhiteSpace(decodeWtf8(text, next))) break;
    pos = next;
  }
  return text.substr(pos);
}

std::string_view jsTrimEnd(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0) {
    // Step back to the start of the last code point.
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    std::size_t pos = start;
    const char32_t c = decodeWtf8(text, pos);
    // If the bytes from start do not decode to exactly the bytes up to end, they count as text and
    // trimming stops.
    if (pos != end || !isJsWhiteSpace(c)) break;
    end = start;
  }
  return text.substr(0, end);
}

std::string_view jsTrim(std::string_view text) { return jsTrimEnd(jsTrimStart(text)); }

}  // namespace velmo
