#pragma once
// What a controller's snappers share: moving the controller's drag point by a correction, and
// drawing the guides of what the dragged figure lines up with.
#include <optional>
#include <vector>

#include "model/geometry/types.h"

namespace velmo {

class CanvasEditor;
class Controller;
class Shape;

// Adds (dx, dy) to the controller's GCS drag point, recomputes its CCS and LCS forms and the
// eight deltas; the previous points stay, so the step deltas carry the correction too.
void moveDragPointGCS(CanvasEditor& editor, Shape& shape, Controller& controller, double dx, double dy);

// For the snapped x (and y): every guide point, then reference point, on that line (within
// 0.0001) gets a cross, and a guide line joins the outermost of them, when more than one
// point is on it. Nothing for an axis that did not snap.
void drawSnapGuides(CanvasEditor& editor, const std::vector<Point>& guidePoints,
                    const std::vector<Point>& referencePoints, std::optional<double> snappedX,
                    std::optional<double> snappedY);

}  // namespace velmo
