/*
 * Turns shapes or text into one clipboard entry, and clipboard entries back into shapes, a picture
 * or text. On a read, each text entry is searched line by line for a tagged shape payload, which
 * passes through Base64 decoding, UTF-8 repair and record parsing before copies are made in the
 * store. Text without a payload is searched for an SVG, and what is left stays plain text. The
 * search functions return views into the caller's string, so that string must outlive them.
 */
#include "editor/clipboard/shape_clipboard.h"

#include <array>
#include <cstdint>
#include <stdexcept>

#include "core/utf.h"
#include "document/edit/clipboard_shapes.h"

namespace velmo {
namespace {

constexpr std::string_view kOpen = "<vzk>";
constexpr std::string_view kClose = "</vzk>";

// Builds the lookup from character to 6-bit value at compile time. -1 marks a character the
// decoder skips, so 0 stays free for 'A'.
constexpr std::array<std::int8_t, 256> base64Values() {
  std::array<std::int8_t, 256> values{};
  for (auto& value : values) value = -1;
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i)
    values[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
  // The URL-safe '-' and '_' share the values of '+' and '/', which lets one table read both
  // alphabets, even mixed in one text.
  values[static_cast<unsigned char>('-')] = 62;
  values[static_cast<unsigned char>('_')] = 63;
  return values;
}
constexpr auto kBase64Values = base64Values();

// Length of the line break at pos (LF, CR, U+2028 or U+2029), 0 when there is none.
std::size_t lineBreakAt(std::string_view text, std::size_t pos) {
  const char c = text[pos];
  if (c == '\n' || c == '\r') return 1;
  // U+2028 and U+2029 are the bytes E2 80 A8 and E2 80 A9 in UTF-8. The length test keeps a text
  // cut off after E2 from being read past its end.
  if (c == '\xE2' && pos + 2 < text.size() && text[pos + 1] == '\x80' &&
      (text[pos + 2] == '\xA8' || text[pos + 2] == '\xA9'))
    return 3;
  return 0;
}

// Calls match(line) for each line until it gives a value.
template <class Match>
auto firstLineMatch(std::string_view text, Match match) -> decltype(match(text)) {
  std::size_t start = 0;
  // pos runs up to and including text.size(), where the end counts as a break, so a last line
  // without a line break is matched too. CR LF counts as two breaks with an empty line between
  // them.
  for (std::size_t pos = 0; pos <= text.size(); ++pos) {
    const std::size_t breakLength = pos < text.size() ? lineBreakAt(text, pos) : 1;
    if (breakLength == 0) continue;
    if (auto found = match(text.substr(start, pos - start))) return found;
    // Moves to the last byte of the break; the loop's own increment then steps past it.
    pos += breakLength - 1;
    start = pos + 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ClipboardEntry> clipboardWriteEntry(const ClipboardWriteRequest& request) {
  if (!request.objs.empty())
    return ClipboardEntry{std::string(kClipboardText), shapesToClipboardText(request.objs)};
  if (!request.text.empty()) return ClipboardEntry{std::string(kClipboardText), request.text};
  return std::nullopt;
}

std::string decodeLenientBase64(std::string_view text) {
  std::string bytes;
  // Four characters make three bytes; the extra 3 covers a last incomplete group.
  bytes.reserve(text.size() / 4 * 3 + 3);
  std::uint32_t bits = 0;
  int bitCount = 0;
  for (const char c : text) {
    const std::int8_t value = kBase64Values[static_cast<unsigned char>(c)];
    if (value < 0) continue;
    // Older bits shift out at the top harmlessly, as only the lowest bitCount bits are still
    // unread. For "TW" the values 19 and 22 give 1238 in 12 bits; shifted right by 4 that is 77,
    // the byte 'M', and 4 bits wait for the next character.
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    bitCount += 6;
    if (bitCount >= 8) {
      bitCount -= 8;
      bytes.push_back(static_cast<char>((bits >> bitCount) & 0xFF));
    }
  }
  return bytes;
}

std::string decodeUtf8Replacing(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t start = pos;
    const char32_t codePoint = decodeWtf8(bytes, pos);
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
      // One replacement for each byte consumed, so an encoded surrogate of three bytes yields
      // three U+FFFD.
      for (std::size_t i = start; i < pos; ++i) appendWtf8(text, kReplacementChar);
    } else if (codePoint < 0x80) {
      text.push_back(bytes[start]);
    } else {
      appendWtf8(text, codePoint);
    }
  }
  return text;
}

std::optional<std::string_view> findShapePayload(std::string_view text) {
  return firstLineMatch(text, [](std::string_view line) -> std::optional<std::string_view> {
    const std::size_t open = line.find(kOpen);
    const std::size_t close = line.rfind(kClose);
    // Also refuses a closing tag that stands before the opening one. Tags directly next to each
    // other pass and give an empty payload, not nullopt.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open + kOpen.size())
      return std::nullopt;
    return line.substr(open + kOpen.size(), close - open - kOpen.size());
  });
}

std::optional<std::string_view> findSvgText(std::string_view text) {
  constexpr std::string_view start = "<svg";
  constexpr std::string_view end = "</svg>";
  return firstLineMatch(text, [&](std::string_view line) -> std::optional<std::string_view> {
    const std::size_t open = line.find(start);
    const std::size_t close = line.rfind(end);
    if (open == std::string_view::npos || close == std::string_view::npos || close < open + start.size())
      return std::nullopt;
    // Unlike the shape payload, the result keeps both tags, because the picture data must be a
    // whole SVG element.
    return line.substr(open, close + end.size() - open);
  });
}

ClipboardReadResult readClipboardItems(ObjectStore& store, const std::vector<ClipboardItem>& items,
                                       const CollectReferenced& collect) {
  // Every size first, so an oversized entry refuses the read before any decoding.
  for (const ClipboardItem& item : items) {
    for (const ClipboardEntry& entry : item) {
      if (entry.type == kClipboardText && entry.data.size() > kMaxClipboardTextBytes)
        throw std::invalid_argument("Cannot paste: the clipboard text is larger than " +
                                    std::to_string(kMaxClipboardTextBytes / (1024 * 1024)) + " MB");
    }
  }
  ClipboardReadResult result;
  for (const ClipboardItem& item : items) {
    for (const ClipboardEntry& entry : item) {
      if (entry.type == kClipboardPng) {
        // PNG and SVG share this one field, so whichever entry comes later in the items is the
        // picture returned.
        result.image = ClipboardImage{std::string(kClipboardPng), entry.data};
      } else if (entry.type == kClipboardText) {
        if (const auto payload = findShapePayload(entry.data)) {
          // Parsing finishes before copiesToPaste runs, so a rejected payload ends the read with
          // an exception and does not fall back to plain text.
          const JsonArray records = parseClipboardRecords(decodeUtf8Replacing(decodeLenientBase64(*payload)));
          result.objs = copiesToPaste(store, records, collect);
        } else if (const auto svg = findSvgText(entry.data)) {
          result.image = ClipboardImage{std::string(kClipboardSvg), std::string(*svg)};
        } else {
          result.text = entry.data;
        }
      }
    }
  }
  return result;
}

}  // namespace velmo
