#pragma once
// Large texts (documents, clipboard JSON) cross the wasm boundary with the platform's
// TextEncoder/TextDecoder in one call each, instead of embind's per-character std::string
// conversion. Only for texts that are well-formed UTF-8 / free of lone surrogates: JSON written
// by the engine always is (lone surrogates are escaped), and a lone surrogate coming in becomes
// U+FFFD, as it would in any UTF-8 file.
#include <emscripten/val.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace velmo::bindings {

inline emscripten::val utf8ToJsString(std::string_view text) {
  static const emscripten::val decoder = emscripten::val::global("TextDecoder").new_(std::string("utf-8"));
  return decoder.call<emscripten::val>(
      "decode", emscripten::val(emscripten::typed_memory_view(
                    text.size(), reinterpret_cast<const unsigned char*>(text.data()))));
}

inline std::string jsStringToUtf8(const emscripten::val& text) {
  static const emscripten::val encoder = emscripten::val::global("TextEncoder").new_();
  // A UTF-16 code unit never takes more than 3 bytes of UTF-8.
  std::string out(text["length"].as<std::size_t>() * 3, '\0');
  // Fetched after the allocation above: growing memory replaces the heap view.
  const emscripten::val heap = emscripten::val::module_property("HEAPU8");
  const auto begin = reinterpret_cast<std::uintptr_t>(out.data());
  const emscripten::val target = heap.call<emscripten::val>("subarray", begin, begin + out.size());
  const emscripten::val result = encoder.call<emscripten::val>("encodeInto", text, target);
  out.resize(result["written"].as<std::size_t>());
  return out;
}

// The bytes as a Uint8Array of their own (copied out of the heap): file contents go to the host
// as they are, without a round through a JS string.
inline emscripten::val bytesToJs(std::string_view bytes) {
  return emscripten::val(emscripten::typed_memory_view(bytes.size(),
                                                       reinterpret_cast<const unsigned char*>(bytes.data())))
      .call<emscripten::val>("slice");
}

// A Uint8Array's bytes, copied into the heap in one call.
inline std::string jsBytesToString(const emscripten::val& bytes) {
  std::string out(bytes["length"].as<std::size_t>(), '\0');
  // Fetched after the allocation above: growing memory replaces the heap view.
  const emscripten::val heap = emscripten::val::module_property("HEAPU8");
  const auto begin = reinterpret_cast<std::uintptr_t>(out.data());
  heap.call<void>("set", bytes, begin);
  return out;
}

}  // namespace velmo::bindings
