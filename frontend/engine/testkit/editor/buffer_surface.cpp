#include "testkit/editor/buffer_surface.h"

namespace velmo {

void BufferSurface::present() {
  screenContext.clear();
  layerContext.clear();
  aboveContext.clear();
}

CommandBufferContext BufferSurface::make() {
  return CommandBufferContext({[](const std::string&, const std::string& text) {
                                 return TextMetrics{9.6 * static_cast<double>(text.size()), 13, 3, 16, 12, 2};
                               },
                               [](int) { return true; }});
}

}  // namespace velmo
