#pragma once
// The editor's options that the engine itself reads. Tools, key bindings and plugins join when
// their frameworks exist.
#include <string>

#include "engine_constants.h"

namespace velmo {

struct EditorOptions {
  bool showDOM = true;                          // link badges (and later embeds) over the surface
  std::string blankColor{ColorToken::BLANK};    // outside a fixed-size page
  std::string canvasColor{ColorToken::CANVAS};  // a fixed-size page, or everything when unbounded
  std::string gridColor{ColorToken::GRID};
};

}  // namespace velmo
