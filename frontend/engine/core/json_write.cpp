/*
 * Writes Json values as text appended to the caller's string. appendJson reserves room for compact
 * output from a size estimate, then a Writer walks the value recursively, sending strings and keys
 * through appendJsonString and finite numbers through appendJsNumber. When the depth limit throws,
 * the text appended so far stays in the string. sameJsonText compares two values without writing
 * them, so its rules have to change together with those of Writer.
 */
#include "core/json_write.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/js_number.h"
#include "core/utf.h"

namespace velmo {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// 0: copy; 1: needs an escape; 2: start of a multi-byte sequence.
struct ByteClasses {
  unsigned char table[256];
  constexpr ByteClasses() : table() {
    // The table is filled at compile time. DEL (0x7F) is in class 0, since JSON requires escapes
    // only below 0x20 and for the quote and backslash.
    for (int c = 0; c < 256; ++c) table[c] = c < 0x20 || c == '"' || c == '\\' ? 1 : (c >= 0x80 ? 2 : 0);
  }
};
constexpr ByteClasses kByteClasses;

void appendUnicodeEscape(std::string& out, unsigned unit) {
  const char escape[6] = {
      '\\', 'u', kHex[(unit >> 12) & 15], kHex[(unit >> 8) & 15], kHex[(unit >> 4) & 15], kHex[unit & 15]};
  out.append(escape, 6);
}

void appendEscaped(std::string& out, unsigned char c) {
  switch (c) {
    case '"':
      out.append("\\\"");
      break;
    case '\\':
      out.append("\\\\");
      break;
    case '\b':
      out.append("\\b");
      break;
    case '\f':
      out.append("\\f");
      break;
    case '\n':
      out.append("\\n");
      break;
    case '\r':
      out.append("\\r");
      break;
    case '\t':
      out.append("\\t");
      break;
    default:
      appendUnicodeEscape(out, c);
  }
}

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

class Writer {
 public:
  // Indentation is held to 0 to 10 spaces, the range JSON.stringify uses; a negative value means
  // compact output.
  Writer(std::string& out, const JsonWriteOptions& options)
      : out_(out),
        indent_(static_cast<std::size_t>(std::clamp(options.indent, 0, 10))),
        maxDepth_(options.maxDepth) {}

  void write(const Json& value, std::size_t depth) {
    switch (value.type()) {
      case Json::Type::Null:
        out_.append("null");
        break;
      case Json::Type::Boolean:
        out_.append(value.asBool() ? "true" : "false");
        break;
      case Json::Type::Number: {
        const double number = value.asNumber();
        // JSON has no spelling for NaN or the infinities, and JSON.stringify writes null for them.
        if (std::isfinite(number)) {
          appendJsNumber(out_, number);
        } else {
          out_.append("null");
        }
        break;
      }
      case Json::Type::String:
        appendJsonString(out_, value.asString());
        break;
      case Json::Type::Array:
        writeArray(value.asArray(), depth + 1);
        break;
      case Json::Type::Object:
        writeObject(value.asObject(), depth + 1);
        break;
    }
  }

 private:
  void enter(std::size_t depth) const {
    // The outermost array or object has depth 1, and scalars do not count. Each level is a
    // recursive call, so the limit also bounds the stack.
    if (depth > maxDepth_)
      throw std::length_error("JSON value nested deeper than " + std::to_string(maxDepth_) + " levels");
  }

  void newLine(std::size_t depth) {
    out_.push_back('\n');
    out_.append(indent_ * depth, ' ');
  }

  void writeArray(const JsonArray& items, std::size_t depth) {
    enter(depth);
    out_.push_back('[');
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i > 0) out_.push_back(',');
      if (indent_) newLine(depth);
      write(items[i], depth);
    }
    // The closing bracket lines up with the line that opened it, one level out. With an indent of
    // 2, [1] puts two spaces before the 1 and none before the bracket; an empty array stays "[]".
    if (indent_ && !items.empty()) newLine(depth - 1);
    out_.push_back(']');
  }

  void writeObject(const JsonObject& members, std::size_t depth) {
    enter(depth);
    out_.push_back('{');
    bool first = true;
    for (const auto& [key, member] : members) {
      if (!first) out_.push_back(',');
      first = false;
      if (indent_) newLine(depth);
      appendJsonString(out_, key);
      out_.push_back(':');
      if (indent_) out_.push_back(' ');
      write(member, depth);
    }
    if (indent_ && !members.empty()) newLine(depth - 1);
    out_.push_back('}');
  }

  std::string& out_;
  std::size_t indent_;
  std::size_t maxDepth_;
};

}  // namespace

// Alternates between copying a run of plain bytes in one append and handling the single escape or
// multi-byte sequence that ended the run.
void appendJsonString(std::string& out, std::string_view text) {
  out.push_back('"');
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t runEnd = pos;
    while (runEnd < text.size() && kByteClasses.table[static_cast<unsigned char>(text[runEnd])] == 0)
      ++runEnd;
    out.append(text.data() + pos, runEnd - pos);
    pos = runEnd;
    if (pos >= text.size()) break;
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    if (kByteClasses.table[c] == 1) {
      appendEscaped(out, c);
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    const char32_t codePoint = decodeWtf8(text, pos);
    // A genuine U+FFFD takes three bytes and is copied below like other characters. A replacement
    // character decoded from another number of bytes stands for malformed input, whose bytes must
    // not reach the output.
    if (codePoint == kReplacementChar && pos - start != 3) {
      appendWtf8(out, kReplacementChar);
    } else if (!isSurrogate(codePoint)) {
      out.append(text.data() + start, pos - start);
    } else {
      // A WTF-8 high surrogate directly followed by a low one is one character in JS.
      std::size_t next = pos;
      // Only a high surrogate looks ahead. The second decode works on next, so pos stays put
      // unless a pair is found, and 0 fails the range test when there is nothing to pair with.
      const char32_t low = codePoint <= 0xDBFF && pos < text.size() ? decodeWtf8(text, next) : 0;
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // U+D83D and U+DE00 take three bytes each in the input and come out as the four bytes of
        // U+1F600.
        appendWtf8(out, 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00));
        pos = next;
      } else {
        appendUnicodeEscape(out, codePoint);
      }
    }
  }
  out.push_back('"');
}

namespace {

// A cheap guess of the compact text's size. Reserving it up front spares the output's repeated
// regrowth, which on large documents costs more than writing (each regrowth touches fresh pages).
std::size_t estimateSize(const Json& value, std::size_t depth) {
  switch (value.type()) {
    case Json::Type::Null:
    case Json::Type::Boolean:
      // Five is the length of "false", the longest of these words.
      return 5;
    case Json::Type::Number:
      return 8;
    case Json::Type::String:
      return value.asString().size() + 2;
    case Json::Type::Array: {
      if (depth > 64) return 2;  // a guess only: stay shallow
      // n items need two brackets and n - 1 commas, which is n + 1. For objects the 3 added per
      // member covers the quotes and colon of its key.
      std::size_t size = 1 + value.size();
      for (const Json& item : value.asArray()) size += estimateSize(item, depth + 1);
      return size;
    }
    case Json::Type::Object: {
      if (depth > 64) return 2;
      std::size_t size = 1 + value.size();
      for (const auto& [key, member] : value.asObject())
        size += key.size() + 3 + estimateSize(member, depth + 1);
      return size;
    }
  }
  return 0;
}

}  // namespace

void appendJson(std::string& out, const Json& value, const JsonWriteOptions& options) {
  // Indented output is not estimated, since the guess leaves out line breaks and spaces; there the
  // string grows as needed. The extra 64 bytes give some slack.
  if (options.indent == 0) out.reserve(out.size() + estimateSize(value, 0) + 64);
  Writer(out, options).write(value, 0);
}

std::string writeJson(const Json& value, const JsonWriteOptions& options) {
  std::string out;
  appendJson(out, value, options);
  return out;
}

bool sameJsonText(const Json& a, const Json& b) {
  const auto writesNull = [](const Json& v) {
    return v.isNull() || (v.isNumber() && !std::isfinite(v.asNumber()));
  };
  // Settled before the types are compared, because a null and a NaN differ in type but both write
  // null.
  if (writesNull(a) || writesNull(b)) return writesNull(a) && writesNull(b);
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Json::Type::Number:
      // == treats 0 and -0 as equal, which fits here because both are written as "0".
      return a.asNumber() == b.asNumber();
    case Json::Type::Array: {
      const JsonArray& x = a.asArray();
      const JsonArray& y = b.asArray();
      if (x.size() != y.size()) return false;
      for (std::size_t i = 0; i < x.size(); ++i) {
        if (!sameJsonText(x[i], y[i])) return false;
      }
      return true;
    }
    case Json::Type::Object: {
      const JsonObject& x = a.asObject();
      const JsonObject& y = b.asObject();
      if (x.size() != y.size()) return false;
      // Both objects are walked in step, which the equal sizes make possible. Key order counts:
      // the same members in another order give different text.
      auto yi = y.begin();
      for (const auto& [key, member] : x) {
        if (key != yi->first || !sameJsonText(member, yi->second)) return false;
        ++yi;
      }
      return true;
    }
    default:
      // Only booleans and strings get here; nulls were settled above.
      return a == b;
  }
}

}  // namespace velmo
