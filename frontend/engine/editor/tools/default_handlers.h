#pragma once
// The application's standard tools, in palette order, each with its lock default: Hand, Eraser,
// Freehand and Highlighter stay active after use, the others hand back to "Select".
#include <vector>

#include "editor/editor_options.h"

namespace velmo {

std::vector<HandlerFactory> defaultHandlers();

}  // namespace velmo
