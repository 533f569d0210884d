#pragma once
// A bound on the nesting the recursive shape walks (update, draw, hit tests) will follow. Trees
// come from documents; in the wasm build a stack overflow corrupts memory instead of stopping,
// so shapes nested deeper than this are left out of those walks.
#include <cstddef>

namespace velmo {

inline constexpr std::size_t kMaxShapeDepth = 256;

class ShapeDepthGuard {
 public:
  ShapeDepthGuard() { ++depth(); }
  ~ShapeDepthGuard() { --depth(); }
  ShapeDepthGuard(const ShapeDepthGuard&) = delete;
  ShapeDepthGuard& operator=(const ShapeDepthGuard&) = delete;
  bool ok() const { return depth() <= kMaxShapeDepth; }

 private:
  static std::size_t& depth() {
    static std::size_t current = 0;
    return current;
  }
};

}  // namespace velmo
