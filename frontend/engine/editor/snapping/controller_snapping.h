#pragma once
// What the snappers share: moving a controller's drag point by a correction, and drawing the
// guides of what the dragged figure (or a tool's point) lines up with.
#include <optional>
#include <vector>

#include "model/geometry/types.h"

namespace velmo {

class CanvasEditor;
class Controller;
class ReferenceIndex;
class Shape;

// Adds (dx, dy) to the controller's GCS drag point, recomputes its CCS and LCS forms and the
// eight deltas; the previous points stay, so the step deltas carry the correction too.
void moveDragPointGCS(CanvasEditor& editor, Shape& shape, Controller& controller, double dx, double dy);

// For the snapped x (and y): the guide (drawSnapLine) of every guide point's line. Nothing for
// an axis that did not snap.
void drawSnapGuides(CanvasEditor& editor, const std::vector<Point>& guidePoints,
                    const ReferenceIndex& references, std::optional<double> snappedX,
                    std::optional<double> snappedY);

// The guide of one line, x = value (alongX) or y = value, when a reference point lies on it
// (within 0.0001): every distinct guide and reference point on it gets a cross (a lone one only
// when crossAlone) and a guide line joins the outermost of them when there are more than one.
void drawSnapLine(CanvasEditor& editor, const std::vector<Point>& guidePoints,
                  const ReferenceIndex& references, double value, bool alongX, bool crossAlone);

}  // namespace velmo
