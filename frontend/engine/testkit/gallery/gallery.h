#pragma once
#include "graphics/context/drawing_context.h"
#include "graphics/painter/canvas.h"

namespace velmo {

// Size of the gallery scene in CSS pixels.
inline constexpr double GALLERY_WIDTH = 1240;
inline constexpr double GALLERY_HEIGHT = 900;

// A scene that shows every painter operation in plain and sketch mode, every fill style,
// dashes and opacity, freehand strokes, an image (when one is given) and rich text with lists
// and marks; the last rows are recorded into display lists and replayed. Used to look at the
// drawing on a real canvas. Draws in CSS pixels scaled by the canvas's ratio.
void drawGallery(Canvas& canvas, ImageHandle image = {});

}  // namespace velmo
