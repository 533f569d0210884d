#include "editor/tools/default_handlers.h"

#include <memory>

#include "editor/tools/eraser_handler.h"
#include "editor/tools/hand_handler.h"
#include "editor/tools/select_handler.h"

namespace velmo {
namespace {

template <class Tool>
HandlerFactory make(HandlerOptions options) {
  return [options] { return std::make_shared<Tool>(options); };
}

}  // namespace

std::vector<HandlerFactory> defaultHandlers() {
  return {
      make<SelectHandler>({}),
      make<HandHandler>({.defaultLock = true}),
      make<EraserHandler>({.defaultLock = true}),
  };
}

}  // namespace velmo
