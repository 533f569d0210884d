/*
 * Converts byte strings to Base64 text and back. Both directions rest on one alphabet string:
 * encoding indexes it, and decoding looks symbols up in its inverse, a table built at compile
 * time. The decoder streams symbols through a bit buffer and judges length and padding counts only
 * once the input ends.
 */
#include "core/base64.h"

#include <array>
#include <cstdint>

namespace velmo {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Bytes outside the alphabet stay -1, '=' and white space included, so the decoder handles those
// two before its lookup.
constexpr std::array<int, 256> decodeTable() {
  std::array<int, 256> table{};
  for (int& entry : table) entry = -1;
  for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  return table;
}

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

std::string encodeBase64(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const std::uint32_t n = (static_cast<unsigned char>(bytes[i]) << 16) |
                            (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                            static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // A lone "M" (0x4D) gives n = 0x4D0000, sextets 19 and 16, hence "TQ==".
    std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> decodeBase64(std::string_view text) {
  static constexpr std::array<int, 256> table = decodeTable();
  std::string out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t buffer = 0;
  int bits = 0;
  std::size_t symbols = 0;
  std::size_t padding = 0;
  for (const char c : text) {
    if (isSpace(c)) continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    const int value = table[static_cast<unsigned char>(c)];
    // Nothing may follow padding.
    if (value < 0 || padding > 0) return std::nullopt;
    ++symbols;
    // Bits already written out stay above the pending ones until shifted off the top; the 0xFF
    // mask below hides them.
    buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xFF);
    }
  }
  const std::size_t total = symbols + padding;
  // Padding is mandatory: "TQ" totals 2 and fails, "TQ==" totals 4. Empty text passes and yields
  // an empty string.
  if (total % 4 != 0 || padding > 2 || symbols % 4 == 1) return std::nullopt;
  if (padding > 0 && (4 - symbols % 4) % 4 != padding) return std::nullopt;
  return out;
}

}  // namespace velmo
