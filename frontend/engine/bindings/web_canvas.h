#pragma once
// The drawing interface on a real 2D canvas context in the web build, two ways:
//  - "buffer": calls are encoded in C++ and replayed by one JavaScript call per frame;
//  - "direct": every call crosses into JavaScript through embind.
#include <emscripten/val.h>

#include <cstddef>
#include <functional>
#include <memory>

#include "graphics/painter/canvas.h"

namespace velmo::bindings {

// Runs `paint` on a Canvas over the context of `target` (a canvas element id, a canvas element or
// a 2D context) in the mode of `options` ({ mode: "buffer" | "direct", ratio }; buffer by
// default), then flushes what is still buffered. `flush` sends what is buffered so far.
void paintOnWebCanvas(emscripten::val target, emscripten::val options,
                      const std::function<void(Canvas& canvas, const std::function<void()>& flush)>& paint);

// A canvas's 2D context kept registered for as long as this lives, drawn through the command
// buffer (display lists as kept drawings, where the page has path objects): flush sends what is
// buffered in one call.
class WebContext {
 public:
  virtual ~WebContext() = default;
  virtual DrawingContext& context() = 0;
  virtual void flush() = 0;
};

// target: a canvas element id, a canvas element or a 2D context.
std::unique_ptr<WebContext> openWebContext(emscripten::val target);

// Whether the contexts opened above draw display lists as kept drawings (on by default where the
// page has path objects; the test kit compares both), and how many drawings the page keeps.
void setKeptDrawings(bool on);
std::size_t keptDrawingCount();

// Makes a picture or canvas drawable by handle (drawImage), until released.
int registerWebImage(emscripten::val image);
void releaseWebImage(int handle);

}  // namespace velmo::bindings
