// Object ids in the web build draw their bytes from crypto.getRandomValues in one call per few
// hundred ids. (The toolchain's getentropy asks JavaScript for one byte per call: opening a
// document of 10,000 shapes spent over a second making ids that its records then replaced.)
#include <emscripten/val.h>

#include <cstddef>
#include <cstring>

#include "bindings/export.h"
#include "model/object/ids.h"

namespace {

void pooledWebRandomBytes(unsigned char* buffer, std::size_t size) {
  static unsigned char pool[4096];
  static std::size_t used = sizeof pool;
  static const emscripten::val crypto = emscripten::val::global("crypto");
  while (size > 0) {
    if (used == sizeof pool) {
      crypto.call<void>("getRandomValues", emscripten::val(emscripten::typed_memory_view(sizeof pool, pool)));
      used = 0;
    }
    const std::size_t take = size < sizeof pool - used ? size : sizeof pool - used;
    std::memcpy(buffer, pool + used, take);
    std::memset(pool + used, 0, take);  // each byte is handed out once
    used += take;
    buffer += take;
    size -= take;
  }
}

}  // namespace

// Runs when the module starts; registers no export.
VELMO_EXPORTS(random_source) { velmo::setIdRandomSource(pooledWebRandomBytes); }
