#pragma once
// Conditions several controllers share for when they apply, and their cursor angles.
#include <string_view>

namespace velmo {

class Canvas;
class CanvasEditor;
class Shape;

// Exactly one shape is selected and it is this one.
bool onlySelected(CanvasEditor& editor, const Shape& shape);
// The press only selected the shape or made Alt copies: no handle may take it.
bool handlesBlocked(const CanvasEditor& editor);
// A line of exactly two points, or a path edited point by point (pathEditable): such paths
// have point handles instead of resize and rotate handles.
bool editedByPoints(const Shape& shape);
// An angle in degrees brought into [0, 360); 0 for a non-finite angle.
double normalizeDegrees(double degrees);
// The resize cursor's angle at a handle position for a shape turned by angle on screen: a
// double arrow, so within [0, 180).
double resizeCursorAngle(double angle, std::string_view position);
double rotateCursorAngle(double angle, std::string_view position);

}  // namespace velmo
