#pragma once
#include <optional>
#include <string>
#include <vector>

#include "graphics/rough/defaults.h"

namespace velmo::rough {

// Every option the generator reads. A default-constructed record holds the library's
// defaults; callers override only what they need.
struct Options {
  double seed = 0;
  double roughness = defaults::kRoughness;
  double bowing = defaults::kBowing;
  double maxRandomnessOffset = defaults::kMaxRandomnessOffset;
  std::string stroke = defaults::kStroke;
  double strokeWidth = defaults::kStrokeWidth;
  std::optional<std::vector<double>> strokeLineDash;
  std::optional<double> strokeLineDashOffset;
  std::string fill;  // empty: no fill
  FillStyle::Kind fillStyle = defaults::kFillStyle;
  double fillWeight = defaults::kFillWeight;
  double hachureAngle = defaults::kHachureAngle;
  double hachureGap = defaults::kHachureGap;
  std::optional<std::vector<double>> fillLineDash;
  std::optional<double> fillLineDashOffset;
  double curveFitting = defaults::kCurveFitting;
  double curveTightness = defaults::kCurveTightness;
  int curveStepCount = defaults::kCurveStepCount;
  bool disableMultiStroke = false;
  bool disableMultiStrokeFill = true;  // hachure lines are drawn once
  bool preserveVertices = false;
  double fixedDecimalPlaceDigits = defaults::kFixedDecimalPlaceDigits;

  bool operator==(const Options&) const = default;
};

}  // namespace velmo::rough
