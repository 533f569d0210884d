// Probes of the value layer for the wasm tests (number text, JSON text round trips) and the
// benchmark hooks of bench/core_json_node.mjs: parse into a kept value, write it back, and the cost
// of passing a text in, each timed on its own.
#include <emscripten/val.h>

#include <string>

#include "bindings/export.h"
#include "bindings/js_text.h"
#include "core/js_number.h"
#include "core/json_parse.h"
#include "core/json_write.h"
#include "core/utf.h"

namespace {

std::string numberToString(double value) { return velmo::jsNumberToString(value); }
std::string toFixed(double value, int digits) { return velmo::jsToFixed(value, digits); }
double mathRound(double value) { return velmo::jsMathRound(value); }

// JSON.stringify(JSON.parse(text)) done by the engine.
std::u16string jsonRoundTrip(const std::u16string& text) {
  return velmo::toUtf16(velmo::writeJson(velmo::parseJson(velmo::fromUtf16(text))));
}
std::string jsonRoundTripUtf8(const std::string& text) { return velmo::writeJson(velmo::parseJson(text)); }

velmo::Json& benchValue() {
  static velmo::Json value;
  return value;
}
std::size_t benchJsonLoad(const std::string& text) {
  benchValue() = velmo::parseJson(text);
  return benchValue().size();
}
std::string benchJsonWrite() { return velmo::writeJson(benchValue()); }
std::size_t benchJsonWriteLength() { return velmo::writeJson(benchValue()).size(); }
std::size_t benchTextLength(const std::string& text) { return text.size(); }
// The same through TextEncoder/TextDecoder (bindings/js_text.h).
std::size_t benchJsonLoadEncoded(const emscripten::val& text) {
  benchValue() = velmo::parseJson(velmo::bindings::jsStringToUtf8(text));
  return benchValue().size();
}
emscripten::val benchJsonWriteDecoded() {
  return velmo::bindings::utf8ToJsString(velmo::writeJson(benchValue()));
}
std::size_t benchTextLengthEncoded(const emscripten::val& text) {
  return velmo::bindings::jsStringToUtf8(text).size();
}

}  // namespace

VELMO_EXPORTS(core_probes) {
  using velmo::bindings::exportFunction;
  exportFunction<&numberToString>("jsNumberToString");
  exportFunction<&toFixed>("jsToFixed");
  exportFunction<&mathRound>("jsMathRound");
  exportFunction<&jsonRoundTrip>("jsonRoundTrip");
  exportFunction<&jsonRoundTripUtf8>("jsonRoundTripUtf8");
  exportFunction<&benchJsonLoad>("benchJsonLoad");
  exportFunction<&benchJsonWrite>("benchJsonWrite");
  exportFunction<&benchJsonWriteLength>("benchJsonWriteLength");
  exportFunction<&benchTextLength>("benchTextLength");
  exportFunction<&benchJsonLoadEncoded>("benchJsonLoadEncoded");
  exportFunction<&benchJsonWriteDecoded>("benchJsonWriteDecoded");
  exportFunction<&benchTextLengthEncoded>("benchTextLengthEncoded");
}
