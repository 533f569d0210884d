/*
 * Gives the editor three command-buffer contexts that encode drawing without showing it, and
 * empties them at each present. All three share one store for kept drawings, which retains none of
 * the encodings it is handed.
 */
#include "testkit/editor/buffer_surface.h"

#include <memory>
#include <vector>

namespace velmo {
namespace {

// Kept drawings whose calls are encoded once and then forgotten, as the web build hands them over.
class DiscardedKeptCommands final : public CommandBufferContext::KeptCommands {
 public:
  DiscardedKeptCommands() : KeptCommands({100000, 8000000}) {}

 protected:
  void stored(Handle, const CommandEncoding&) override {}
  void dropped(const std::vector<Handle>&) override {}
};

}  // namespace

BufferSurface::BufferSurface() {
  auto kept = std::make_shared<DiscardedKeptCommands>();
  screenContext.keepDrawingsIn(kept);
  layerContext.keepDrawingsIn(kept);
  aboveContext.keepDrawingsIn(kept);
}

void BufferSurface::present() {
  screenContext.clear();
  layerContext.clear();
  aboveContext.clear();
}

CommandBufferContext BufferSurface::make() {
  // The width follows the byte count, not the character count: "É" takes two bytes in UTF-8 and so
  // measures 19.2.
  return CommandBufferContext({[](const std::string&, const std::string& text) {
                                 return TextMetrics{9.6 * static_cast<double>(text.size()), 13, 3, 16, 12, 2};
                               },
                               [](int) { return true; }});
}

}  // namespace velmo
