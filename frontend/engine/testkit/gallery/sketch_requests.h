#pragma once
#include <functional>
#include <string>
#include <vector>

#include "graphics/rough/generator.h"

namespace velmo {

// One generator request per shape kind, sized like a typical diagram shape; the native and the
// wasm benchmarks time the same list.
struct SketchRequest {
  std::string name;
  std::function<rough::Drawable(const rough::Generator&)> run;
};
std::vector<SketchRequest> sketchRequests();

// The requests whose drawables are frozen as golden text: every kind, every fill style, the
// options that change the strokes. The native tests and the wasm build compare against it.
std::vector<SketchRequest> goldenSketchRequests();
// "== name" followed by the drawable's description, for each request.
std::string describeRequests(const std::vector<SketchRequest>& requests, int digits);

}  // namespace velmo
