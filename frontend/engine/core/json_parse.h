#pragma once
// JSON text to a Json value with JSON.parse's grammar: only space, tab, line feed and carriage
// return between tokens; numbers read as the nearest double (too large ones become infinities,
// as in JS); "\u" escapes of lone surrogates give WTF-8; a duplicate key keeps its first place
// and its last value. Malformed UTF-8 inside strings is read as U+FFFD, as a lenient decoder
// would have read the file.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/json.h"

namespace velmo {

class JsonParseError : public std::runtime_error {
 public:
  JsonParseError(const std::string& message, std::size_t position)
      : std::runtime_error(message), position_(position) {}
  // Byte offset in the text where the problem was found.
  std::size_t position() const { return position_; }

 private:
  std::size_t position_;
};

struct JsonParseOptions {
  // Deepest nesting of arrays and objects accepted. Input controls the depth and the parser
  // recurses, so this bounds the stack (in wasm an overflow corrupts memory instead of failing).
  std::size_t maxDepth = 1000;
};

// Throws JsonParseError, e.g. "Unexpected end of JSON input" or
// "Unexpected token '}' in JSON at position 12".
Json parseJson(std::string_view text, const JsonParseOptions& options = {});

}  // namespace velmo
