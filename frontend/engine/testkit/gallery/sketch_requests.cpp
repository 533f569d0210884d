/*
 * Supplies two fixed lists of named calls to the rough generator and turns such a list into text.
 * A request holds a function, so nothing is generated until it is run; describeRequests runs them
 * in list order on one generator. The seeds are constants, which keeps the strokes repeatable.
 */
#include "testkit/gallery/sketch_requests.h"

namespace velmo {
namespace {

rough::Options sketch(bool filled) {
  rough::Options o;
  o.seed = 7;
  o.strokeWidth = 2;
  // The gap is set only along with a fill; an unfilled request leaves both at their defaults.
  if (filled) {
    o.fill = "#abcdef";
    o.hachureGap = 6;
  }
  return o;
}

}  // namespace

std::vector<SketchRequest> sketchRequests() {
  using G = const rough::Generator&;
  // These functions capture nothing and build their options inside, so timing a run includes that
  // small cost.
  return {
      {"line", [](G g) { return g.line(0, 0, 200, 80, sketch(false)); }},
      {"rectangle", [](G g) { return g.rectangle(0, 0, 200, 120, sketch(false)); }},
      {"rectangle+hachure", [](G g) { return g.rectangle(0, 0, 200, 120, sketch(true)); }},
      {"ellipse", [](G g) { return g.ellipse(100, 60, 200, 120, sketch(false)); }},
      {"ellipse+hachure", [](G g) { return g.ellipse(100, 60, 200, 120, sketch(true)); }},
      {"linearPath",
       [](G g) {
         return g.linearPath({{0, 0}, {50, 80}, {100, 0}, {150, 80}, {200, 0}}, sketch(false));
       }},
      {"curve",
       [](G g) {
         return g.curve({{0, 0}, {50, 80}, {100, 0}, {150, 80}, {200, 0}}, sketch(false));
       }},
      {"polygon",
       [](G g) {
         return g.polygon({{100, 0}, {200, 70}, {160, 160}, {40, 160}, {0, 70}}, sketch(false));
       }},
      {"arc", [](G g) { return g.arc(100, 100, 200, 200, 0.3, 4.5, true, sketch(false)); }},
      {"path",
       [](G g) {
         // Three corners are rounded, each by a different command, A, Q and then C; Z closes the
         // outline at a sharp fourth corner.
         return g.path("M10 10 H190 A20 20 0 0 1 210 30 V110 Q210 130 190 130 H30 C10 130 10 110 10 90 Z",
                       sketch(false));
       }},
  };
}

std::vector<SketchRequest> goldenSketchRequests() {
  using G = const rough::Generator&;
  // Each set of options starts as a copy of an earlier one: the seed reaches all five, while the
  // fill colour and the gap of 8 reach only filled, solid and cross.
  rough::Options plain;
  plain.seed = 12345;
  rough::Options filled = plain;
  filled.fill = "#336699";
  filled.hachureGap = 8;
  rough::Options solid = filled;
  solid.fillStyle = FillStyle::Kind::SOLID;
  rough::Options cross = filled;
  cross.fillStyle = FillStyle::Kind::CROSS_HATCH;
  rough::Options single = plain;
  single.disableMultiStroke = true;
  single.preserveVertices = true;
  // The options are captured by value because these locals are gone by the time a request runs.
  return {
      {"line", [=](G g) { return g.line(10, 10, 190, 40, plain); }},
      {"rectangle hachure", [=](G g) { return g.rectangle(10, 10, 120, 80, filled); }},
      {"ellipse solid", [=](G g) { return g.ellipse(100, 60, 160, 90, solid); }},
      {"linearPath",
       [=](G g) {
         return g.linearPath({{0, 0}, {50, 30}, {100, 0}, {150, 30}}, plain);
       }},
      {"curve",
       [=](G g) {
         return g.curve({{0, 50}, {40, 0}, {80, 60}, {120, 10}}, plain);
       }},
      {"polygon cross-hatch",
       [=](G g) {
         return g.polygon({{0, 0}, {80, 10}, {60, 70}, {10, 50}}, cross);
       }},
      {"arc open", [=](G g) { return g.arc(60, 60, 100, 100, 0.5, 2.5, false, plain); }},
      {"arc closed filled", [=](G g) { return g.arc(60, 60, 100, 100, 0.5, 2.5, true, filled); }},
      {"path all commands",
       [=](G g) {
         // The first line uses absolute commands and the rest relative ones. S and T directly
         // follow a curve of their own kind, so each has a control point to reflect.
         return g.path(
             "M10 10 L50 10 H80 V40 C80 60 60 70 40 70 S10 60 10 40 Q10 25 20 20 T30 10 A5 5 0 0 1 40 10 "
             "m0 30 l10 0 h5 v5 c0 5 -5 5 -5 5 s-5 0 -5 -5 q0 -3 2 -3 t3 -2 a2 2 0 1 0 4 0 z",
             filled);
       }},
      {"path preserve single", [=](G g) { return g.path("M0 0 L40 0 L40 40 Z", single); }},
  };
}

std::string describeRequests(const std::vector<SketchRequest>& requests, int digits) {
  rough::Generator generator;
  std::string text;
  for (const auto& request : requests) {
    // Names, order and layout all end up in the golden text, so changing any of them changes the
    // comparison.
    text += "== " + request.name + "\n" + rough::describe(request.run(generator), digits) + "\n";
  }
  return text;
}

}  // namespace velmo
