// The plan both painters share: Canvas paints what DisplayListCanvas records, apart from the
// deliberate differences, and both treat the edge cases alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "graphics_recording_fixture.h"

using namespace velmo;

namespace {

using Draw = std::function<void(Painter&)>;

struct NamedDraw {
  const char* name;
  Draw draw;
};

// The calls that trace and paint, without the settings (whose order differs by design).
std::vector<std::string> tracedGeometry(const std::vector<std::string>& calls) {
  static const char* const kinds[] = {"beginPath", "moveTo",    "lineTo", "bezierCurveTo", "arc",
                                      "rect",      "closePath", "stroke", "fill"};
  std::vector<std::string> kept;
  for (const auto& call : calls) {
    bool traced = std::any_of(std::begin(kinds), std::end(kinds), [&](const char* kind) {
      return call.compare(0, std::char_traits<char>::length(kind), kind) == 0;
    });
    if (traced && call.rfind("fillStyle", 0) != 0 && call.rfind("strokeStyle", 0) != 0) kept.push_back(call);
  }
  return kept;
}

// Paints at once on one canvas and records then replays onto another.
struct Both {
  test::RecordingCanvas direct;
  test::RecordingDisplayList recorded;
  Both() {
    direct.canvas.colorVariables = themePalettes().light;
    recorded.canvas.colorVariables = themePalettes().light;
  }
  void style(const std::function<void(Painter&)>& set) {
    set(direct.canvas);
    set(recorded.list);
  }
  void draw(const Draw& draw) {
    draw(direct.canvas);
    draw(recorded.list);
    recorded.list.draw(recorded.canvas);
  }
};

const Path kPoints{{0, 0}, {40, 30}, {80, 0}, {60, 50}};
const PathItems kItems{{"M", {0, 0}}, {"L", {30, 40}}, {"Q", {50, 0, 70, 40}}, {"Z", {}}};

}  // namespace

TEST(GraphicsPlan, PaintingAtOnceAndReplayingTraceTheSameGeometry) {
  const NamedDraw ops[] = {
      {"strokeRect", [](Painter& p) { p.strokeRect(30, 40, 0, 0, 2); }},
      {"fillRect", [](Painter& p) { p.fillRect(0, 0, 30, 40, 2); }},
      {"strokeRoundRect", [](Painter& p) { p.strokeRoundRect(0, 0, 60, 40, Radii(1, 2, 3, 4), 2); }},
      {"fillRoundRect", [](Painter& p) { p.fillRoundRect(0, 0, 60, 40, Radii(6), 2); }},
      {"strokeEllipse", [](Painter& p) { p.strokeEllipse(0, 0, 60, 40, 2); }},
      {"fillEllipse", [](Painter& p) { p.fillEllipse(60, 40, 0, 0, 2); }},
      {"polyline", [](Painter& p) { p.polyline(kPoints, 2); }},
      {"strokeCurve", [](Painter& p) { p.strokeCurve(kPoints, 2); }},
      {"fillCurve", [](Painter& p) { p.fillCurve(kPoints, 2); }},
      {"strokePolygon", [](Painter& p) { p.strokePolygon(kPoints, 2); }},
      {"fillPolygon", [](Painter& p) { p.fillPolygon(kPoints, 2); }},
      {"strokeArc", [](Painter& p) { p.strokeArc(20, 20, 15, -45, 200, 2); }},
      {"fillArc", [](Painter& p) { p.fillArc(20, 20, 15, -45, 200, 2); }},
      {"strokePath", [](Painter& p) { p.strokePath(kItems, 2); }},
      {"fillPath", [](Painter& p) { p.fillPath(kItems, 2); }},
  };
  // Width 1 gives both the same hachure gap, so sketches match too.
  for (double roughness : {0.0, 1.5}) {
    for (const char* fillStyle : {"solid", "cross-hatch"}) {
      for (const auto& op : ops) {
        Both both;
        both.style([&](Painter& p) {
          p.setRoughness(roughness).setFillStyle(fillStyle).setStrokePattern({3, 1});
        });
        both.draw(op.draw);
        auto painted = tracedGeometry(both.direct.calls());
        EXPECT_FALSE(painted.empty()) << op.name;
        EXPECT_EQ(painted, tracedGeometry(both.recorded.calls()))
            << op.name << " roughness " << roughness << " " << fillStyle;
      }
    }
  }
}

TEST(GraphicsPlan, EmptyPointListsDrawAndRecordNothing) {
  const NamedDraw ops[] = {
      {"polyline", [](Painter& p) { p.polyline({}); }},
      {"curve", [](Painter& p) { p.curve({}); }},
      {"polygon", [](Painter& p) { p.polygon({}); }},
  };
  for (double roughness : {0.0, 1.5}) {
    for (const auto& op : ops) {
      Both both;
      both.style([&](Painter& p) { p.setRoughness(roughness).setFillStyle("hachure"); });
      both.draw(op.draw);
      EXPECT_TRUE(tracedGeometry(both.direct.calls()).empty()) << op.name << " " << roughness;
      EXPECT_TRUE(both.recorded.list.records.empty()) << op.name << " " << roughness;
    }
  }
}

TEST(GraphicsPlan, DeliberateDifferencesBetweenPaintingAndRecording) {
  auto count = [](const std::vector<std::string>& calls, const std::string& prefix) {
    return std::count_if(calls.begin(), calls.end(),
                         [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
  };
  {  // A dashed sketch line: drawn once at once, with the generator's double stroke when recorded.
    Both both;
    both.style([](Painter& p) { p.setRoughness(1).setStrokeWidth(2).setStrokePattern({4, 2}); });
    both.draw([](Painter& p) { p.line(0, 0, 100, 0); });
    EXPECT_EQ(count(both.direct.calls(), "moveTo"), 1);
    EXPECT_EQ(count(both.recorded.calls(), "moveTo"), 2);
  }
  {  // Hachure gap with width 2: the generator's own (4 × width) at once, max(4, 3 × width) recorded.
    Both both;
    both.style([](Painter& p) { p.setFillStyle("hachure").setStrokeWidth(2); });
    both.draw([](Painter& p) { p.fillRect(0, 0, 96, 96); });
    EXPECT_LT(count(both.direct.calls(), "moveTo"), count(both.recorded.calls(), "moveTo"));
  }
  {  // fillPath of style "none" at roughness 0: a sketch of nothing at once, a transparent fill recorded.
    Both both;
    both.style([](Painter& p) { p.setFillStyle("none"); });
    both.draw([](Painter& p) { p.fillPath(kItems); });
    EXPECT_EQ(count(both.direct.calls(), "fillPath"), 0);
    EXPECT_EQ(count(both.recorded.calls(), "fillPath nonzero M 0 0"), 1);
    EXPECT_EQ(count(both.recorded.calls(), "fillStyle #ffffff00"), 1);
  }
  {  // Malformed path items with nothing to stroke: the canvas checks them first, the recorder never sees
     // them.
    Both both;
    both.style([](Painter& p) { p.setStrokeWidth(0); });
    PathItems broken{{"L", {1}}};
    EXPECT_THROW(both.direct.canvas.strokePath(broken), std::runtime_error);
    EXPECT_NO_THROW(both.recorded.list.strokePath(broken));
    EXPECT_TRUE(both.recorded.list.records.empty());
  }
}

TEST(GraphicsPlan, UnknownFillStylesSketchLikeHachure) {
  test::RecordingDisplayList known, unknown;
  known.list.setFillStyle("hachure");
  unknown.list.setFillStyle("zigzag");
  known.list.fillRect(0, 0, 50, 50);
  unknown.list.fillRect(0, 0, 50, 50);
  const auto& a = std::get<display::Rough>(known.list.records.at(0));
  const auto& b = std::get<display::Rough>(unknown.list.records.at(0));
  EXPECT_EQ(b.rd->options.fillStyle, FillStyle::Kind::HACHURE);
  EXPECT_EQ(rough::describe(*a.rd), rough::describe(*b.rd));
}
