/*
 * Reads source text into script values in two layers: a tokenizer cuts views out of the source on
 * demand, and a recursive reader turns them into lists, vectors, maps and atoms. The reader holds
 * at most one token of lookahead, which lets it notice a closing bracket before it starts another
 * form. Quote-like prefixes become ordinary lists headed by a symbol, so they need no value type
 * of their own. The source text must stay alive while tokens are in use, and every nested form
 * counts against the depth budget.
 */
#include "script/script_reader.h"

#include <cstdlib>
#include <optional>

#include "core/js_string.h"
#include "core/utf.h"
#include "script/script_context.h"
#include "script/script_maps.h"

namespace velmo {

namespace {

bool isSpecialChar(char c) {
  switch (c) {
    case '(':
    case ')':
    case '[':
    case ']':
    case '{':
    case '}':
    case '\'':
    case '`':
    case '~':
    case '^':
    case '@':
      return true;
    default:
      return false;
  }
}

// Length of the white space (JavaScript's, commas included) starting at text[i], or 0.
std::size_t whiteSpaceAt(std::string_view text, std::size_t i) {
  // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and pass
  // the ASCII test below.
  unsigned char c = static_cast<unsigned char>(text[i]);
  if (c == ',') return 1;
  if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0d) ? 1 : 0;
  std::size_t next = i;
  char32_t codePoint = decodeWtf8(text, next);
  return isJsWhiteSpace(codePoint) ? next - i : 0;
}

// Not the same set as isSpecialChar: a double quote or semicolon ends a run here, while ~, ^ and @
// do not. So a~b is one symbol, but a'b splits into a, ' and b.
bool endsRun(std::string_view text, std::size_t i) {
  char c = text[i];
  if (whiteSpaceAt(text, i)) return true;
  switch (c) {
    case '[':
    case ']':
    case '{':
    case '}':
    case '(':
    case ')':
    case '\'':
    case '"':
    case '`':
    case ';':
      return true;
    default:
      return false;
  }
}

bool isIntegerToken(std::string_view t) {
  std::size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
  // A lone "-" has no digits and is left to become a symbol.
  if (i == t.size()) return false;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
  }
  return true;
}

bool isDecimalToken(std::string_view t) {
  std::size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
  std::size_t digitsBefore = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digitsBefore;
  // Digits are required on both sides of the point: -1.5 is a number, while .5 and 5. end up as
  // symbols.
  if (digitsBefore == 0 || i == t.size() || t[i] != '.') return false;
  ++i;
  std::size_t digitsAfter = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digitsAfter;
  return digitsAfter > 0 && i == t.size();
}

bool isCompleteString(std::string_view t) {
  if (t.size() < 2 || t[0] != '"') return false;
  std::size_t i = 1;
  while (i < t.size()) {
    if (t[i] == '\\') {
      // Steps over the escaped character, so a token whose last quote is escaped runs off the end
      // and counts as unfinished.
      i += 2;
    } else if (t[i] == '"') {
      return i == t.size() - 1;
    } else {
      ++i;
    }
  }
  return false;
}

std::string unescape(std::string_view body) {
  std::string out;
  out.reserve(body.size());
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '\\' && i + 1 < body.size()) {
      ++i;
      // Only n has a special meaning after a backslash; an escaped t is just the letter t.
      out.push_back(body[i] == 'n' ? '\n' : body[i]);
    } else {
      out.push_back(body[i]);
    }
  }
  return out;
}

// Produces tokens on demand: only the first form is read, so text after it is never scanned, and
// a huge source costs no token list.
class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : text_(text) {}

  std::optional<std::string_view> next() {
    const std::string_view text = text_;
    const std::size_t n = text.size();
    // A reference, so each advance is kept in pos_ for the next call.
    std::size_t& i = pos_;
    while (true) {
      while (i < n) {
        std::size_t ws = whiteSpaceAt(text, i);
        if (!ws) break;
        i += ws;
      }
      if (i >= n) return std::nullopt;
      std::size_t start = i;
      char c = text[i];
      // Tested before the single characters, or ~@ would come out as two tokens.
      if (c == '~' && i + 1 < n && text[i + 1] == '@') {
        i += 2;
      } else if (isSpecialChar(c)) {
        i += 1;
      } else if (c == '"') {
        ++i;
        while (i < n && text[i] != '"') i += (text[i] == '\\') ? 2 : 1;
        // Takes in the closing quote. In an unfinished string the two-character step may overshoot
        // the end, so the position is brought back to n and readAtom reports the failure.
        i = i < n ? i + 1 : n;
      } else if (c == ';') {
        while (i < n && text[i] != '\n' && text[i] != '\r') ++i;
        continue;  // comments are dropped
      } else {
        while (i < n && !endsRun(text, i)) ++i;
      }
      return text.substr(start, i - start);
    }
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

class Reader {
 public:
  Reader(ScriptContext& ctx, std::string_view source) : ctx_(ctx), tokens_(source) {}

  ScriptValue* readForm() {
    ScriptContext::DepthGuard guard(ctx_);
    std::string_view token = next();
    if (token == "(") return ctx_.heap.list(readItems(")"));
    if (token == "[") return ctx_.heap.vector(readItems("]"));
    if (token == "{") return buildScriptMap(ctx_, readItems("}"));
    if (token == "'") return wrap("quote");
    if (token == "`") return wrap("quasiquote");
    if (token == "~") return wrap("unquote");
    if (token == "~@") return wrap("splice-unquote");
    if (token == "@") return wrap("deref");
    if (token == "^") {
      // The metadata comes first in the source but last in the list: ^{:a 1} [2] reads as
      // (with-meta [2] {:a 1}).
      ScriptValue* meta = readForm();
      ScriptValue* form = readForm();
      return ctx_.heap.list({ctx_.heap.symbol("with-meta"), form, meta});
    }
    return readAtom(token);
  }

 private:
  std::string_view next() {
    std::string_view token = peek();
    peeked_.reset();
    return token;
  }

  ScriptItems readItems(std::string_view close) {
    ScriptContext::DepthGuard guard(ctx_);  // one nesting level takes this frame and readForm's
    ScriptItems items;
    while (true) {
      // Only peeks, so a token that is not the closer is still there for readForm. String tokens
      // keep their quotes, so a string holding a bracket never matches.
      if (peek() == close) {
        peeked_.reset();
        return items;
      }
      items.push_back(readForm());
    }
  }

  // Reads the form after the prefix and puts the named symbol in front: 'x becomes (quote x).
  ScriptValue* wrap(std::string_view name) {
    ScriptValue* form = readForm();
    return ctx_.heap.list({ctx_.heap.symbol(name), form});
  }

  ScriptValue* readAtom(std::string_view token) {
    if (isIntegerToken(token) || isDecimalToken(token)) {
      // strtod needs a terminated string, and the token is only a view into the source, so it is
      // copied first.
      return ctx_.heap.number(std::strtod(std::string(token).c_str(), nullptr));
    }
    // Indexing is valid because the tokenizer never yields an empty token.
    if (token[0] == '"') {
      if (!isCompleteString(token)) throw ScriptError("expected '\"', got EOF");
      return ctx_.heap.string(unescape(token.substr(1, token.size() - 2)));
    }
    if (token[0] == ':') return ctx_.heap.keyword(token.substr(1));
    if (token == "nil") return ctx_.heap.nil();
    if (token == "true") return ctx_.heap.boolean(true);
    if (token == "false") return ctx_.heap.boolean(false);
    return ctx_.heap.symbol(token);
  }

  ScriptContext& ctx_;
  // Fetches a token only when none is held, so repeated peeks return the same one. Running out of
  // tokens fails here, which covers both an empty source and an unclosed bracket.
  std::string_view peek() {
    if (!peeked_) peeked_ = tokens_.next();
    if (!peeked_) throw ScriptError("unexpected EOF");
    return *peeked_;
  }

  Tokenizer tokens_;
  std::optional<std::string_view> peeked_;
};

}  // namespace

// Scans the whole text, unlike readScript. An unfinished string is no failure here; it comes out
// as the last token.
std::vector<std::string_view> tokenizeScript(std::string_view text) {
  std::vector<std::string_view> tokens;
  Tokenizer tokenizer(text);
  while (std::optional<std::string_view> token = tokenizer.next()) tokens.push_back(*token);
  return tokens;
}

ScriptValue* readScript(ScriptContext& ctx, std::string_view source) {
  Reader reader(ctx, source);
  return reader.readForm();
}

}  // namespace velmo
