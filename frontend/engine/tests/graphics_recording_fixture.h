#pragma once
// A canvas over a recording context, and a display list recording through it: what the
// painter, display-list and text tests draw on.
#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

#include "graphics/context/recording_context.h"
#include "graphics/painter/canvas.h"
#include "graphics/painter/display_list_canvas.h"

namespace velmo::test {

inline constexpr double kPi = std::numbers::pi;

struct RecordingCanvas {
  RecordingElement element;
  Canvas canvas{element, 1};
  std::vector<std::string>& calls() { return element.context.calls; }
  void reset() { element.context.calls.clear(); }
  // How many calls start with the prefix.
  size_t count(const std::string& prefix) const { return element.context.matching(prefix).size(); }
  // How many calls are exactly this text.
  size_t exactly(const std::string& call) { return std::count(calls().begin(), calls().end(), call); }
};

struct RecordingDisplayList : RecordingCanvas {
  DisplayListCanvas list;
  RecordingDisplayList() { list.setCanvas(canvas); }
};

}  // namespace velmo::test
