#pragma once
#include "graphics/context/drawing_context.h"
#include "graphics/rough/drawable.h"

namespace velmo {

// Paints a drawable of the hand-drawn generator on a context, one set at a time, each set
// inside a save and restore.
void drawRoughDrawable(DrawingContext& context, const rough::Drawable& drawable);

}  // namespace velmo
