#pragma once
// The drawing interface on a real 2D canvas context in the web build, two ways:
//  - "buffer": calls are encoded in C++ and replayed by one JavaScript call per frame;
//  - "direct": every call crosses into JavaScript through embind.
#include <emscripten/val.h>

#include <functional>

#include "graphics/painter/canvas.h"

namespace velmo::bindings {

// Runs `paint` on a Canvas over the context of `target` (a canvas element id, a canvas element or
// a 2D context) in the mode of `options` ({ mode: "buffer" | "direct", ratio }; buffer by
// default), then flushes what is still buffered. `flush` sends what is buffered so far.
void paintOnWebCanvas(emscripten::val target, emscripten::val options,
                      const std::function<void(Canvas& canvas, const std::function<void()>& flush)>& paint);

}  // namespace velmo::bindings
