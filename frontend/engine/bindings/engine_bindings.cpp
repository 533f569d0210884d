#include <emscripten/bind.h>

#include "core/version.h"

EMSCRIPTEN_BINDINGS(velmo_engine) {
  emscripten::function("engineVersion", &velmo::engineVersion);
}
