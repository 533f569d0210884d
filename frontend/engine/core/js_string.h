#pragma once
// String helpers with JavaScript's rules, over the engine's UTF-8 (WTF-8) text.
#include <string_view>

namespace velmo {

// JS WhiteSpace or LineTerminator: what `trim` removes and `Number(text)` skips.
bool isJsWhiteSpace(char32_t codePoint);

// `String.prototype.trim`, `trimStart`, `trimEnd`: views into the given text.
std::string_view jsTrim(std::string_view text);
std::string_view jsTrimStart(std::string_view text);
std::string_view jsTrimEnd(std::string_view text);

}  // namespace velmo
