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

}  // namespace velmo
