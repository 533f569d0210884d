#pragma once
// The page the shape benchmarks time, natively and in wasm: shapes in a grid of 50 columns, each
// 100 × 60 with a 20-unit gap, optionally holding three lines of text; and a recording surface
// whose text measures at a fixed width per byte (layout cost without a font engine behind it).
#include <memory>
#include <string>

#include "document/shapes/page.h"
#include "graphics/context/command_buffer_context.h"
#include "graphics/painter/canvas.h"

namespace velmo {

std::shared_ptr<Page> gridPage(int count, const std::string& type, bool withText);

struct FixedMetricsSurface {
  FixedMetricsSurface();
  CommandBufferContext context;
  ContextElement element{context};
  Canvas canvas{element, 1};
};

}  // namespace velmo
