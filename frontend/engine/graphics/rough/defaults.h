#pragma once

// The look of sketch mode. Chosen by eye and frozen: golden drawables in the tests
// fail when any of these change, because every stored document would redraw differently.
#include "engine_constants.h"

namespace velmo::rough::defaults {

inline constexpr double kRoughness = 1;
// How far a line's middle may bow sideways, as a fraction of its length per unit of roughness.
inline constexpr double kBowing = 1;
inline constexpr double kBowFactor = 0.02;
// Largest random displacement of a control point, per unit of roughness.
inline constexpr double kMaxRandomnessOffset = 2;
// Endpoint wobble as a fraction of the control point wobble: small, so corners still meet.
inline constexpr double kEndpointShare = 0.35;
// Control point wobble never exceeds this fraction of a line's length.
inline constexpr double kShortLineShare = 0.1;
inline constexpr double kStrokeWidth = 1;
inline constexpr const char* kStroke = "#000";
inline constexpr FillStyle::Kind kFillStyle = FillStyle::Kind::HACHURE;
inline constexpr double kFillWeight = -1;     // negative: half the stroke width
inline constexpr double kHachureAngle = -41;  // degrees
inline constexpr double kHachureGap = -1;     // negative: 4 × the stroke width
inline constexpr double kHachureGapPerWidth = 4;
inline constexpr double kMinHachureGap = 0.5;  // never scan finer than this
inline constexpr int kMaxHachureLines = 4000;  // bounds the work for huge or hostile shapes
// Curve fitting of ellipses and arcs: 1 traces the exact outline, lower values wobble the radius.
inline constexpr double kCurveFitting = 0.95;
inline constexpr double kCurveTightness = 0;
inline constexpr int kCurveStepCount = 9;
inline constexpr int kMaxCurveSteps = 64;
// Ellipses are drawn with a small overlap past their start, like a pen that does not stop exactly.
inline constexpr double kEllipseOverlap = 0.3;          // radians, at most
inline constexpr double kFixedDecimalPlaceDigits = -1;  // negative: numbers are painted as they are

}  // namespace velmo::rough::defaults
