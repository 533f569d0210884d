/*
 * Builds a fixed list of named shape requests, each a closure that produces its drawable only when
 * called with a generator. All of them take their options from sketch, so they differ only in
 * geometry and in whether they are filled.
 */
#include "graphics/gallery/sketch_requests.h"

namespace velmo {
namespace {

rough::Options sketch(bool filled) {
  rough::Options o;
  // The fixed seed makes repeated runs ask for the same random strokes, which keeps them
  // comparable.
  o.seed = 7;
  o.strokeWidth = 2;
  if (filled) {
    o.fill = "#abcdef";
    o.hachureGap = 6;
  }
  return o;
}

}  // namespace

std::vector<SketchRequest> sketchRequests() {
  using G = const rough::Generator&;
  return {
      {"line", [](G g) { return g.line(0, 0, 200, 80, sketch(false)); }},
      {"rectangle", [](G g) { return g.rectangle(0, 0, 200, 120, sketch(false)); }},
      {"rectangle+hachure", [](G g) { return g.rectangle(0, 0, 200, 120, sketch(true)); }},
      {"ellipse", [](G g) { return g.ellipse(100, 60, 200, 120, sketch(false)); }},
      {"ellipse+hachure", [](G g) { return g.ellipse(100, 60, 200, 120, sketch(true)); }},
      {"linearPath", [](G g) { return g.linearPath({{0, 0}, {50, 80}, {100, 0}, {150, 80}, {200, 0}}, sketch(false)); }},
      {"curve", [](G g) { return g.curve({{0, 0}, {50, 80}, {100, 0}, {150, 80}, {200, 0}}, sketch(false)); }},
      {"polygon", [](G g) { return g.polygon({{100, 0}, {200, 70}, {160, 160}, {40, 160}, {0, 70}}, sketch(false)); }},
      {"arc", [](G g) { return g.arc(100, 100, 200, 200, 0.3, 4.5, true, sketch(false)); }},
      {"path",
       [](G g) {
         // One path mixes straight lines, an elliptical arc, a quadratic and a cubic curve, so
         // several kinds of segment are covered at once.
         return g.path("M10 10 H190 A20 20 0 0 1 210 30 V110 Q210 130 190 130 H30 C10 130 10 110 10 90 Z", sketch(false));
       }},
  };
}

}  // namespace velmo
