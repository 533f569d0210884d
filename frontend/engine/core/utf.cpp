/*
 * Converts between byte strings and UTF-16 by way of single code points. decodeWtf8 and appendWtf8
 * do the byte work, and the other functions loop over text with them. Each decodeWtf8 call moves
 * pos forward by at least one, so those loops also end on malformed input. normalizeWtf8 scans
 * first and rebuilds the text through UTF-16 only when the scan finds something to repair.
 */
#include "core/utf.h"

namespace velmo {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

// Needs pos < text.size(), since the lead byte is read unchecked.
char32_t decodeWtf8(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return kReplacementChar;
  }
  if (pos + length > text.size()) {
    ++pos;
    return kReplacementChar;
  }
  for (std::size_t i = 1; i < length; ++i) {
    // Only the lead byte is consumed, so a byte that broke the sequence is decoded again as a
    // possible lead of its own.
    if (!isContinuation(byte(pos + i))) {
      ++pos;
      return kReplacementChar;
    }
    value = (value << 6) | (byte(pos + i) & 0x3F);
  }
  // Rejects overlong forms and values past Unicode's end: E0 80 80 gives 0, below 0x800, and F4 90
  // 80 80 gives 0x110000. Surrogates such as ED A0 80 (0xD800) pass, as WTF-8 needs.
  if (value < minimum || value > 0x10FFFF) {
    ++pos;
    return kReplacementChar;
  }
  pos += length;
  return value;
}

void appendWtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::u16string toUtf16(std::string_view text) {
  std::u16string units;
  units.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t c = decodeWtf8(text, pos);
    if (c >= 0x10000) {
      // For U+1F600 the offset is 0xF600: its high bits 0x3D give D83D and its low ten bits 0x200
      // give DE00.
      units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(c));
    }
  }
  return units;
}

std::string fromUtf16(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (isHighSurrogate(c) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    }
    appendWtf8(out, c);
  }
  return out;
}

std::size_t utf16Length(std::string_view text) {
  std::size_t length = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
      ++pos, ++length;
      continue;
    }
    length += decodeWtf8(text, pos) >= 0x10000 ? 2 : 1;
  }
  return length;
}

std::string normalizeWtf8(std::string_view text) {
  bool canonical = true;
  std::size_t pos = 0;
  char32_t previous = 0;
  while (pos < text.size() && canonical) {
    const std::size_t start = pos;
    const char32_t c = decodeWtf8(text, pos);
    // A real U+FFFD takes three bytes (EF BF BD), while a malformed byte consumes one, so the
    // length tells them apart.
    if ((c == kReplacementChar && pos - start != 3) || (isHighSurrogate(previous) && isLowSurrogate(c))) {
      canonical = false;
    }
    previous = c;
  }
  if (canonical) return std::string(text);
  // Surrogates encoded separately become neighbouring units, which fromUtf16 joins: ED A0 BD ED B8
  // 80 comes back as F0 9F 98 80.
  return fromUtf16(toUtf16(text));
}

}  // namespace velmo
