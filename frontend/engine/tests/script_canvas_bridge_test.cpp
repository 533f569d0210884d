// Render scripts drawing on a shape's display-list canvas through ".".
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core/json_write.h"
#include "graphics/context/recording_context.h"
#include "graphics/painter/display_list_canvas.h"
#include "model/colors/palette.h"
#include "script/bridge/canvas_bridge.h"
#include "script/bridge/geometry_bridge.h"
#include "script/evaluate_script.h"

namespace velmo {
namespace {

// Evaluates render scripts against a display-list canvas and inspects what was recorded. A script
// reaches the canvas and the geometry functions through two bound objects; its calls append to
// list.records or change style state, and its last value comes back as JSON text. run turns an
// exception into "error: " text, so results and failures are compared the same way. Records and
// style live in the fixture and not in the evaluation, so they add up over several runs until a
// test clears them.
struct RenderFixture {
  RecordingElement element;
  // Members are initialised in declaration order and canvas is built from element, so element must
  // stay above it.
  Canvas canvas{element, 1};
  DisplayListCanvas list;

  RenderFixture() {
    canvas.colorVariables = themePalettes().light;
    // list refers to this fixture's own canvas, so the fixture must stay where it was built; a
    // copy would still point at the first one.
    list.setCanvas(canvas);
  }

  std::string run(const std::string& source) {
    std::vector<ScriptBinding> bindings{{"canvas", canvasScriptObject(list)},
                                        {"geometry", geometryScriptObject()}};
    try {
      return writeJson(evaluateScript(bindings, source).json);
    } catch (const std::exception& e) {
      return std::string("error: ") + e.what();
    }
  }
};

// Setters return the canvas, which lets setStrokeWidth be chained into strokeRect, and they add no
// record. The five records are the rectangle, the line, the text and one polyline for each element
// that map visits.
TEST(ScriptCanvasBridge, RenderScriptRecordsDrawing) {
  RenderFixture f;
  std::string result = f.run(R"((do
      (. canvas "setStrokeColor" "#ff0000")
      (. (. canvas "setStrokeWidth" 2) "strokeRect" 10 10 0 0)
      (. canvas "line" 0 0 (. geometry "distance" [0 0] [3 4]) 0)
      (. canvas "fillText" 1 2 "hi")
      (map (fn* (p) (. canvas "polyline" p)) [[[0 0] [1 1]] [[2 2] [3 3]]])
      (. canvas "strokeWidth")))");
  EXPECT_EQ(result, "2");
  ASSERT_EQ(f.list.records.size(), 5u);
  const auto& rect = std::get<display::StrokeRect>(f.list.records[0]);
  EXPECT_EQ(rect.stroke.strokeColor, "#ff0000");
  EXPECT_EQ(rect.stroke.strokeWidth, 2);
  // The four script numbers are two opposite corners, not a position and a size: (10, 10) and (0,
  // 0) are put in order and recorded as x 0, y 0, width 10, height 10.
  EXPECT_EQ((std::vector<double>{rect.x, rect.y, rect.w, rect.h}), (std::vector<double>{0, 0, 10, 10}));
  // The geometry result, the distance 5 of a 3-4-5 triangle, is passed straight on as the line's
  // end x.
  EXPECT_EQ(std::get<display::Line>(f.list.records[1]).x2, 5);
  EXPECT_EQ(std::get<display::FillText>(f.list.records[2]).text, "hi");
  EXPECT_EQ(std::get<display::Polyline>(f.list.records[4]).path, (Path{{2, 2}, {3, 3}}));
}

// The let* binding reads the changed styles before restoreState runs, so inside keeps "hachure"
// and [4 2] while the later read sees "solid" again. Members can be named by keyword as well as by
// string, as :font shows.
TEST(ScriptCanvasBridge, StyleFieldsAndStateStack) {
  RenderFixture f;
  EXPECT_EQ(f.run(R"((do (. canvas "storeState")
                         (. canvas "setFillStyle" "hachure")
                         (. canvas "setStrokePattern" [4 2])
                         (let* (inside [(. canvas "fillStyle") (. canvas "strokePattern")])
                           (do (. canvas "restoreState") [inside (. canvas "fillStyle") (. canvas :font)]))))"),
            R"([["hachure",[4,2]],"solid","13px sans-serif"])");
}

TEST(ScriptCanvasBridge, OnlyDrawingMembersAreReachable) {
  RenderFixture f;
  // Drawing something first gives a reachable "clear" something to remove. Unreachable names
  // merely yield nil, so the null results alone would not prove that nothing happened.
  f.list.rect(0, 0, 1, 1);
  std::size_t before = f.list.records.size();
  // Replay, clearing, retargeting and the raw target are not part of the script surface.
  EXPECT_EQ(f.run(R"([(. canvas "clear") (. canvas "draw" canvas) (. canvas "setCanvas" nil)
                      (. canvas "canvas") (. canvas "records") (. canvas "generator") (. canvas "drawImage" 1 0 0 1 1)])"),
            "[null,null,null,null,null,null,null]");
  EXPECT_EQ(f.list.records.size(), before);
  EXPECT_EQ(f.list.canvas, &f.canvas);
}

// There is no rollback: the line before the failing nth stays recorded and the one after it never
// runs.
TEST(ScriptCanvasBridge, FailedScriptKeepsWhatItDrew) {
  RenderFixture f;
  EXPECT_EQ(f.run(R"((do (. canvas "line" 0 0 1 1) (nth [] 0) (. canvas "line" 2 2 3 3)))"),
            "error: nth: index out of range");
  EXPECT_EQ(f.list.records.size(), 1u);
}

TEST(ScriptCanvasBridge, MalformedArgumentsFailWithoutDrawing) {
  RenderFixture f;
  const std::pair<const char*, const char*> cases[] = {
      {R"((. canvas "polyline" [[0 0] [1]]))", "error: polyline: argument 1 must be a point [x y]"},
      {R"((. canvas "setStrokeColor" 5))", "error: setStrokeColor: argument 1 must be a string"},
      {R"((. canvas "setStrokePattern" [1 "a"]))",
       "error: setStrokePattern: argument 1 must be a list of numbers"},
      {R"((. canvas "strokeRoundRect" 0 0 1 1 [1 2]))",
       "error: strokeRoundRect: argument 5 must be a radius or four radii"},
      {R"((. canvas "strokePath" [["M" 0 "x"]]))",
       "error: strokePath: argument 1 must be a list of path items"},
  };
  // All cases share one fixture, so the empty record list checked afterwards shows that none of
  // them drew before its arguments were refused.
  for (const auto& [source, message] : cases) EXPECT_EQ(f.run(source), message) << source;
  EXPECT_TRUE(f.list.records.empty());
  // The same two members with well-formed arguments do draw, so the refusals above come from the
  // arguments. The closing 1 only gives the script a simple result.
  EXPECT_EQ(
      f.run(
          R"((do (. canvas "strokeRoundRect" 0 0 4 4 [1 2 3 4]) (. canvas "strokePath" [["M" 0 0] ["L" 5 5]]) 1))"),
      "1");
  EXPECT_EQ(std::get<display::StrokeRoundRect>(f.list.records.at(0)).radius, Radii(1, 2, 3, 4));
  EXPECT_EQ(std::get<display::StrokePath>(f.list.records.at(1)).path.size(), 2u);
}

// Each hand-drawn fill of a huge area costs the recorder tens of thousands of pen instructions;
// the script pays for them in steps, so a loop of them stops after a handful, not thousands.
TEST(ScriptCanvasBridge, ExpensiveDrawingIsChargedToTheStepBudget) {
  RenderFixture f;
  // f calls itself in tail position, so the depth limit never ends this loop; only the step budget
  // can.
  EXPECT_EQ(f.run(R"((do (. canvas "setFillStyle" "cross-hatch")
                         (def! f (fn* () (do (. canvas "fillRect" 0 0 1000000000 1000000000) (f))))
                         (f)))"),
            std::string("error: ") + kScriptStepLimitMessage);
  EXPECT_GT(f.list.records.size(), 0u);
  EXPECT_LT(f.list.records.size(), 50u);
  // Ordinary sketchy drawing stays far inside the budget.
  f.list.clear();
  // This run succeeds after the previous one used up its steps, so the budget belongs to one
  // evaluation and not to the canvas. The rectangles overlap: i = 19 spans x from 190 to 390.
  EXPECT_EQ(f.run(R"((do (. canvas "setRoughness" 1) (. canvas "setFillStyle" "hachure")
                         (count (map (fn* (i) (. canvas "rect" (* i 10) 0 (+ (* i 10) 200) 100))
                                     [0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19]))))"),
            "20");
  EXPECT_EQ(f.list.records.size(), 40u);  // a fill and a stroke each
}

TEST(ScriptCanvasBridge, TextMetricMeasuresWithTheRecorderFont) {
  RenderFixture f;
  std::string width =
      f.run(R"((do (. canvas "setFont" "20px serif") (. (. canvas "textMetric" "abc") "width")))");
  // A search limited to position 0 matches only a prefix, so a script failure is reported with its
  // text before the widths are compared.
  EXPECT_NE(width.rfind("error", 0), 0u) << width;
  // The expected width is measured on the underlying canvas after the script ran, so it matches
  // only if setFont reached that canvas too. Comparing the two avoids a fixed number that would
  // depend on the font measurement.
  EXPECT_EQ(width, writeJson(Json(f.canvas.textMetric("abc").width)));
}

}  // namespace
}  // namespace velmo
