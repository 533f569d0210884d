#pragma once
// Text in the engine is UTF-8 in std::string. JavaScript strings are UTF-16 and may hold lone
// surrogates; those are kept as WTF-8: a surrogate code point encoded like any other 3-byte
// sequence (ED A0..BF xx). A well-formed pair is always stored as the 4-byte UTF-8 sequence, so
// every JS string has exactly one engine form and converting back gives the same code units.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmo {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes one code point (WTF-8 surrogates included) starting at text[pos] and advances pos.
// Malformed or truncated bytes decode as U+FFFD, consuming one byte, as a lenient decoder does.
char32_t decodeWtf8(std::string_view text, std::size_t& pos);

// Appends a code point (a surrogate is written as its WTF-8 form).
void appendWtf8(std::string& out, char32_t codePoint);

// UTF-16 code units of the text, as a JS string would hold them.
std::u16string toUtf16(std::string_view text);

// The engine form of UTF-16 code units: pairs join, lone surrogates stay as WTF-8.
std::string fromUtf16(std::u16string_view units);

// JS `length`: the number of UTF-16 code units.
std::size_t utf16Length(std::string_view text);

// Rewrites the text into the canonical engine form: malformed bytes become U+FFFD and a WTF-8
// high surrogate directly followed by a WTF-8 low surrogate (from concatenation) becomes one
// 4-byte sequence. Returns the text unchanged when it already is canonical.
std::string normalizeWtf8(std::string_view text);

}  // namespace velmo
