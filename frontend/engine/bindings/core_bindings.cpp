// Ids and the seed hash as seen from JavaScript. Texts that must keep lone surrogates cross as
// UTF-16 (std::u16string), which embind passes unit for unit. Number text takes the shortest
// digits of a many-decimal number from the JS engine (core/js_number.h says why).
#include <emscripten.h>

#include <cstddef>
#include <string>

#include "bindings/export.h"
#include "core/js_number.h"
#include "core/utf.h"
#include "model/object/ids.h"

// The shortest digits of a number as the JS engine writes them (ASCII only).
EM_JS(int, velmo_shortest_exponent, (double value, char* out, int size), {
  const text = value.toExponential();
  if (text.length >= size) return 0;
  for (let i = 0; i < text.length; i++) HEAPU8[out + i] = text.charCodeAt(i);
  HEAPU8[out + text.length] = 0;
  return text.length;
});

namespace {

std::size_t shortestExponent(double value, char* out, std::size_t size) {
  return static_cast<std::size_t>(velmo_shortest_exponent(value, out, static_cast<int>(size)));
}

double hashString(const std::u16string& text) { return velmo::hashString(velmo::fromUtf16(text)); }
std::string newId() { return velmo::newId(); }

}  // namespace

VELMO_EXPORTS(core) {
  using velmo::bindings::exportFunction;
  velmo::setShortestExponentWriter(&shortestExponent);
  exportFunction<&newId>("newId");
  exportFunction<&hashString>("hashString");
}
