#pragma once
#include "graphics/painter/display_list_canvas.h"

namespace velmo {

// Records what a typical shape of a diagram records into its display list: the index picks
// the kind (boxes, ellipses, polygons, connectors, paths, text) and whether it is sketched.
// Used by benchmarks of recording, replay and memory.
void recordMixedShape(DisplayListCanvas& list, int index);

}  // namespace velmo
