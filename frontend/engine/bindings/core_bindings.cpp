// Ids and the seed hash as seen from JavaScript. Texts that must keep lone surrogates cross as
// UTF-16 (std::u16string), which embind passes unit for unit.
#include <string>

#include "bindings/export.h"
#include "core/utf.h"
#include "model/object/ids.h"

namespace {

double hashString(const std::u16string& text) { return velmo::hashString(velmo::fromUtf16(text)); }
std::string newId() { return velmo::newId(); }

}  // namespace

VELMO_EXPORTS(core) {
  using velmo::bindings::exportFunction;
  exportFunction<&newId>("newId");
  exportFunction<&hashString>("hashString");
}
