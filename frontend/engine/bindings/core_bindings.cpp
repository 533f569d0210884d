// The value layer as seen from JavaScript: number formatting, JSON text round trips, ids and
// the seed hash. Texts that
// must keep lone surrogates cross as UTF-16 (std::u16string), which embind passes unit for unit.
#include <emscripten/bind.h>

#include <string>

#include "core/js_number.h"
#include "core/json_parse.h"
#include "core/json_write.h"
#include "core/utf.h"
#include "bindings/js_error.h"
#include "bindings/js_text.h"
#include "model/object/ids.h"

namespace {

using velmo::bindings::callRethrowingAsJsError;

std::string numberToString(double value) { return velmo::jsNumberToString(value); }
std::string toFixed(double value, int digits) {
  return callRethrowingAsJsError([&] { return velmo::jsToFixed(value, digits); });
}

// JSON.stringify(JSON.parse(text)) done by the engine.
std::u16string jsonRoundTrip(const std::u16string& text) {
  return callRethrowingAsJsError(
      [&] { return velmo::toUtf16(velmo::writeJson(velmo::parseJson(velmo::fromUtf16(text)))); });
}
std::string jsonRoundTripUtf8(const std::string& text) {
  return callRethrowingAsJsError([&] { return velmo::writeJson(velmo::parseJson(text)); });
}

double hashString(const std::u16string& text) { return velmo::hashString(velmo::fromUtf16(text)); }
std::string newId() {
  return callRethrowingAsJsError([] { return velmo::newId(); });
}

// Benchmark hooks (bench/core_json_node.mjs): parse into a kept value, write it back, and the
// cost of passing a text in, each timed on its own.
velmo::Json& benchValue() {
  static velmo::Json value;
  return value;
}
std::size_t benchJsonLoad(const std::string& text) {
  return callRethrowingAsJsError([&] {
    benchValue() = velmo::parseJson(text);
    return benchValue().size();
  });
}
std::string benchJsonWrite() { return velmo::writeJson(benchValue()); }
std::size_t benchJsonWriteLength() { return velmo::writeJson(benchValue()).size(); }
std::size_t benchTextLength(const std::string& text) { return text.size(); }
// The same through TextEncoder/TextDecoder (bindings/js_text.h).
std::size_t benchJsonLoadEncoded(const emscripten::val& text) {
  return callRethrowingAsJsError([&] {
    benchValue() = velmo::parseJson(velmo::bindings::jsStringToUtf8(text));
    return benchValue().size();
  });
}
emscripten::val benchJsonWriteDecoded() { return velmo::bindings::utf8ToJsString(velmo::writeJson(benchValue())); }
std::size_t benchTextLengthEncoded(const emscripten::val& text) { return velmo::bindings::jsStringToUtf8(text).size(); }

}  // namespace

EMSCRIPTEN_BINDINGS(velmo_core) {
  emscripten::function("jsNumberToString", &numberToString);
  emscripten::function("jsToFixed", &toFixed);
  emscripten::function("jsMathRound", &velmo::jsMathRound);
  emscripten::function("jsonRoundTrip", &jsonRoundTrip);
  emscripten::function("jsonRoundTripUtf8", &jsonRoundTripUtf8);
  emscripten::function("newId", &newId);
  emscripten::function("hashString", &hashString);
  emscripten::function("benchJsonLoad", &benchJsonLoad);
  emscripten::function("benchJsonWrite", &benchJsonWrite);
  emscripten::function("benchJsonWriteLength", &benchJsonWriteLength);
  emscripten::function("benchTextLength", &benchTextLength);
  emscripten::function("benchJsonLoadEncoded", &benchJsonLoadEncoded);
  emscripten::function("benchJsonWriteDecoded", &benchJsonWriteDecoded);
  emscripten::function("benchTextLengthEncoded", &benchTextLengthEncoded);
}
