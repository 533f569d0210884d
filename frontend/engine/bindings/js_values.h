#pragma once
// Small conversions between the page's values and the engine's, shared by the binding files.
#include <emscripten/val.h>

#include "editor/selection_model.h"
#include "model/object/obj.h"

namespace velmo::bindings {

// `options[key]` when it is a number; the fallback when it is not or there are no options.
inline double numberOption(const emscripten::val& options, const char* key, double fallback) {
  if (options.isUndefined() || options.isNull()) return fallback;
  emscripten::val value = options[key];
  return value.isNumber() ? value.as<double>() : fallback;
}

// The shapes' ids as an array.
inline emscripten::val idsOf(const ShapeList& shapes) {
  emscripten::val out = emscripten::val::array();
  for (const ShapePtr& shape : shapes) out.call<void>("push", shape->id());
  return out;
}

inline emscripten::val idOrNull(const Obj* object) {
  return object ? emscripten::val(object->id()) : emscripten::val::null();
}

}  // namespace velmo::bindings
