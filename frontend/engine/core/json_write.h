#pragma once
// Json value to text, equal to JavaScript's JSON.stringify of the same value: the objects' key
// order, shortest round-trip numbers ("-0" as 0, NaN and infinities as null), and its escapes
// (quote, backslash, \b \f \n \r \t, other controls and lone surrogates as lower-case \uXXXX;
// everything else, U+2028 included, as is). Text that is not well-formed WTF-8 is written as if
// decoded leniently (malformed bytes as U+FFFD).
#include <cstddef>
#include <string>

#include "core/json.h"

namespace velmo {

struct JsonWriteOptions {
  // JSON.stringify's third argument as a count of spaces (0 to 10); 0 writes compact text.
  int indent = 0;
  // Deepest nesting written; a deeper value throws std::length_error instead of exhausting the
  // stack. Parsed values are already bounded by the parser's limit.
  std::size_t maxDepth = 10000;
};

std::string writeJson(const Json& value, const JsonWriteOptions& options = {});
void appendJson(std::string& out, const Json& value, const JsonWriteOptions& options = {});

// The JSON text of a string (with its quotes), as JSON.stringify(text) gives.
void appendJsonString(std::string& out, std::string_view text);

// Whether JSON.stringify would give the same text for both values (so 0 and -0 agree, and NaN,
// the infinities and null agree), without writing either.
bool sameJsonText(const Json& a, const Json& b);

}  // namespace velmo
