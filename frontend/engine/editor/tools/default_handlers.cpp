/*
 * Builds the list of factories from which tools are made. Each entry carries its own options and
 * creates a new shared tool at every call, so building the list constructs no tool, and two calls
 * of one factory give two independent tools.
 */
#include "editor/tools/default_handlers.h"

#include <memory>

#include "editor/tools/box_tools.h"
#include "editor/tools/connector_factory_handler.h"
#include "editor/tools/eraser_handler.h"
#include "editor/tools/frame_factory_handler.h"
#include "editor/tools/hand_handler.h"
#include "editor/tools/image_factory_handler.h"
#include "editor/tools/line_factory_handler.h"
#include "editor/tools/select_handler.h"
#include "editor/tools/stroke_factory_handler.h"
#include "editor/tools/text_factory_handler.h"

namespace velmo {
namespace {

// Tool must be constructible from HandlerOptions. An entry written with empty braces passes
// defaultLock = false explicitly, so the default argument of the tool's own constructor is not
// used here.
template <class Tool>
HandlerFactory make(HandlerOptions options) {
  // The options are captured by value because the factory outlives this call.
  return [options] { return std::make_shared<Tool>(options); };
}

}  // namespace

std::vector<HandlerFactory> defaultHandlers() {
  return {
      make<SelectHandler>({}),
      make<HandHandler>({.defaultLock = true}),
      make<EraserHandler>({.defaultLock = true}),
      make<RectangleFactoryHandler>({}),
      make<EllipseFactoryHandler>({}),
      make<TextFactoryHandler>({}),
      make<ConnectorFactoryHandler>({}),
      make<LineFactoryHandler>({}),
      make<FreehandFactoryHandler>({.defaultLock = true}),
      make<HighlighterFactoryHandler>({.defaultLock = true}),
      make<ImageFactoryHandler>({}),
      make<IconFactoryHandler>({}),
      make<FrameFactoryHandler>({}),
      make<MirrorFactoryHandler>({}),
      make<EmbedFactoryHandler>({}),
  };
}

}  // namespace velmo
