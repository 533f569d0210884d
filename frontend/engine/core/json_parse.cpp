/*
 * Reads JSON text by recursive descent in one pass over the bytes. The parse methods share pos_:
 * each value method starts on the first byte of its value and leaves pos_ just behind it, while
 * the document, array and object methods skip the white space around values. The nesting depth is
 * passed down by argument and checked on entering an array or object. Text that breaks the grammar
 * throws JsonParseError with the offset reached, so no partial value is returned.
 */
#include "core/json_parse.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/utf.h"

namespace velmo {
namespace {

// Each entry is exact as a double: 10^22 is 2^22 times 5^22, and 5^22 is below 2^53. The index is
// a number of fraction digits.
constexpr double kExactPowersOf10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Holds a view of the text and a reference to the options, so both must outlive it; parseJson uses
// it as a temporary within one call.
class Parser {
 public:
  Parser(std::string_view text, const JsonParseOptions& options) : text_(text), options_(options) {}

  Json parseDocument() {
    skipWhiteSpace();
    Json value = parseValue(0);
    skipWhiteSpace();
    // Only white space may follow the value: "1 2" fails at position 2.
    if (pos_ < text_.size()) fail("Unexpected non-whitespace character after JSON");
    return value;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw JsonParseError(what + " at position " + std::to_string(pos_), pos_);
  }

  [[noreturn]] void unexpected() const {
    if (pos_ >= text_.size()) throw JsonParseError("Unexpected end of JSON input", pos_);
    std::size_t end = pos_;
    // Decoding into a copy of the position finds the end of the whole code point, so a multi-byte
    // character is quoted complete while pos_ still marks its start for the message.
    decodeWtf8(text_, end);
    fail("Unexpected token '" + std::string(text_.substr(pos_, end - pos_)) + "' in JSON");
  }

  void skipWhiteSpace() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
      ++pos_;
    }
  }

  bool consume(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  // Letters are consumed as they match, so the error points at the first wrong one: "trux" fails
  // at position 3. What follows the word is left to the caller, which rejects the "x" of "truex".
  void expectWord(std::string_view word) {
    for (char c : word) {
      if (!consume(c)) unexpected();
    }
  }

  // depth is the number of arrays and objects already open around this value, 0 for the document
  // itself. Must be called with white space already skipped.
  Json parseValue(std::size_t depth) {
    if (pos_ >= text_.size()) unexpected();
    switch (text_[pos_]) {
      case '{':
        return parseObject(depth + 1);
      case '[':
        return parseArray(depth + 1);
      case '"':
        return Json(parseString());
      case 't':
        expectWord("true");
        return Json(true);
      case 'f':
        expectWord("false");
        return Json(false);
      case 'n':
        expectWord("null");
        return Json();
      default:
        if (text_[pos_] == '-' || (text_[pos_] >= '0' && text_[pos_] <= '9')) return Json(parseNumber());
        unexpected();
    }
  }

  void enter(std::size_t depth) {
    // Runs before the bracket is consumed, so the error position is that of the bracket that goes
    // too deep. With a limit of 2, "[[1]]" passes and "[[[" fails at position 2.
    if (depth > options_.maxDepth)
      fail("JSON nesting deeper than " + std::to_string(options_.maxDepth) + " levels");
  }

  Json parseArray(std::size_t depth) {
    enter(depth);
    ++pos_;
    JsonArray items;
    skipWhiteSpace();
    // An empty array is accepted only here. After a comma the loop goes straight to parseValue, so
    // "[1,]" fails at the bracket.
    if (consume(']')) return Json(std::move(items));
    for (;;) {
      skipWhiteSpace();
      items.push_back(parseValue(depth));
      skipWhiteSpace();
      if (consume(']')) return Json(std::move(items));
      if (!consume(',')) {
        // Text that simply stops is reported as an unexpected end, not as a missing comma.
        if (pos_ >= text_.size()) unexpected();
        fail("Expected ',' or ']' after array element in JSON");
      }
    }
  }

  Json parseObject(std::size_t depth) {
    enter(depth);
    ++pos_;
    std::vector<JsonObject::Entry> members;
    skipWhiteSpace();
    if (consume('}')) return Json(JsonObject());
    for (;;) {
      skipWhiteSpace();
      if (pos_ >= text_.size()) unexpected();
      // A closing brace after a comma lands here as well, so {"a":1,} is rejected.
      if (text_[pos_] != '"') fail("Expected property name or '}' in JSON");
      std::string key = parseString();
      skipWhiteSpace();
      if (!consume(':')) {
        if (pos_ >= text_.size()) unexpected();
        fail("Expected ':' after property name in JSON");
      }
      skipWhiteSpace();
      members.emplace_back(std::move(key), parseValue(depth));
      skipWhiteSpace();
      // Members are gathered as they come, repeated keys included; fromEntries resolves duplicates
      // and order in one go.
      if (consume('}')) return Json(JsonObject::fromEntries(std::move(members)));
      if (!consume(',')) {
        if (pos_ >= text_.size()) unexpected();
        fail("Expected ',' or '}' after property value in JSON");
      }
    }
  }

  unsigned readHex4() {
    if (pos_ + 4 > text_.size()) {
      // A cut-off escape is reported as the end of the input, so pos_ moves there first to make
      // unexpected choose that message.
      pos_ = text_.size();
      unexpected();
    }
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[pos_];
      unsigned digit = 0;
      if (c >= '0' && c <= '9')
        digit = static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        digit = static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        digit = static_cast<unsigned>(c - 'A' + 10);
      else
        fail("Bad Unicode escape in JSON");
      // Each digit shifts the value by four bits: "00e9" goes 0, 0, 14, 233. On a bad digit pos_
      // stays on it for the error.
      value = value * 16 + digit;
      ++pos_;
    }
    return value;
  }

  std::string parseString() {
    // Skips the opening quote, which the caller has already seen.
    ++pos_;
    std::string out;
    for (;;) {
      // Copy the run of plain ASCII in one go.
      std::size_t runEnd = pos_;
      while (runEnd < text_.size()) {
        const unsigned char c = static_cast<unsigned char>(text_[runEnd]);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++runEnd;
      }
      out.append(text_.data() + pos_, runEnd - pos_);
      pos_ = runEnd;
      if (pos_ >= text_.size()) fail("Unterminated string in JSON");
      const unsigned char c = static_cast<unsigned char>(text_[pos_]);
      if (c == '"') {
        ++pos_;
        return out;
      }
      if (c < 0x20) fail("Bad control character in string literal in JSON");
      if (c >= 0x80) {
        // Decoding and encoding again, rather than copying the bytes, is what turns malformed
        // UTF-8 into U+FFFD. decodeWtf8 also advances pos_.
        appendWtf8(out, decodeWtf8(text_, pos_));
        continue;
      }
      ++pos_;  // the backslash
      if (pos_ >= text_.size()) fail("Unterminated string in JSON");
      const char escape = text_[pos_++];
      switch (escape) {
        case '"':
          out.push_back('"');
          break;
        case '\\':
          out.push_back('\\');
          break;
        case '/':
          out.push_back('/');
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'u': {
          char32_t unit = readHex4();
          if (unit >= 0xD800 && unit <= 0xDBFF && pos_ + 1 < text_.size() && text_[pos_] == '\\' &&
              text_[pos_ + 1] == 'u') {
            const std::size_t save = pos_;
            pos_ += 2;
            const char32_t low = readHex4();
            if (low >= 0xDC00 && low <= 0xDFFF) {
              unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            } else {
              pos_ = save;  // a lone high surrogate; the next escape stands on its own
            }
          }
          appendWtf8(out, unit);
          break;
        }
        default:
          // Steps back so that the error position is that of the character after the backslash.
          --pos_;
          fail("Bad escaped character in JSON");
      }
    }
  }

  double parseNumber() {
    const std::size_t start = pos_;
    const bool negative = consume('-');
    const std::size_t integerStart = pos_;
    if (pos_ >= text_.size()) unexpected();
    // A zero ends the integer part, so "012" yields 0 and the caller then rejects the "1".
    if (text_[pos_] == '0') {
      ++pos_;
    } else if (text_[pos_] >= '1' && text_[pos_] <= '9') {
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    } else {
      fail("No number after minus sign in JSON");
    }
    const std::size_t integerDigits = pos_ - integerStart;
    std::size_t fractionDigits = 0;
    bool plain = true;
    if (consume('.')) {
      const std::size_t fractionStart = pos_;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
      fractionDigits = pos_ - fractionStart;
      if (fractionDigits == 0) fail("Unterminated fractional number in JSON");
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      // An exponent rules out the fast path, however few digits there are.
      plain = false;
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      const std::size_t exponentStart = pos_;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
      if (pos_ == exponentStart) fail("Exponent part is missing a number in JSON");
    }
    // Exact fast path: at most 15 digits make an exact integer, and dividing it by an exact
    // power of ten rounds once, as a correct decimal reader does.
    if (plain && integerDigits + fractionDigits <= 15) {
      // For "12.5" the mantissa is 125 with one fraction digit, and 125 / 10 gives 12.5. Fifteen
      // digits stay below 2^53, so the conversion to double is exact.
      std::uint64_t mantissa = 0;
      for (std::size_t i = integerStart; i < pos_; ++i) {
        if (text_[i] != '.') mantissa = mantissa * 10 + static_cast<std::uint64_t>(text_[i] - '0');
      }
      const double magnitude = static_cast<double>(mantissa) / kExactPowersOf10[fractionDigits];
      // The sign is applied to the double because an integer zero has none: "-0" must give -0.
      return negative ? -magnitude : magnitude;
    }
    // strtod reads the locale's decimal point; the engine never changes the "C" locale.
    const std::string literal(text_.substr(start, pos_ - start));
    // strtod needs a terminated string, which a view does not promise, hence the copy. The copy
    // includes the minus sign.
    return std::strtod(literal.c_str(), nullptr);
  }

  std::string_view text_;
  const JsonParseOptions& options_;
  std::size_t pos_ = 0;
};

}  // namespace

Json parseJson(std::string_view text, const JsonParseOptions& options) {
  return Parser(text, options).parseDocument();
}

}  // namespace velmo
