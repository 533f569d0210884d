// Paths, lines, freehand strokes and highlighters: their JSON form, the line-end decorations and
// where each makes the line stop, outlines, viewports, closed-path rules, hit tests and shadows.
#include <gtest/gtest.h>

#include <cmath>

#include "document/shapes/freehand.h"
#include "document/shapes/line.h"
#include "document/shapes/path_shape.h"
#include "shapes_draw_text.h"
#include "shapes_test_support.h"

namespace velmo {
namespace {

using test::fromJson;
using test::jsonOf;
using test::recordTexts;

// Takes path shapes from a JSON record to recorded drawing commands and compares those commands as
// text, names or typed records. rendered reads the record and calls update on a recording canvas,
// after which the display list can be read; tests of pure data, such as JSON keys, closed paths
// and end segments, read the shape without an update. The template argument is just the static
// type of the pointer, so the record's type must be that class or one derived from it.
template <class T = Line>
std::shared_ptr<T> rendered(test::RecordingCanvas& surface, const std::string& json) {
  auto shape = fromJson<T>(json);
  shape->update(surface.canvas);
  return shape;
}

TEST(ShapesPathJson, NewPathShapesAndTheirKeys) {
  struct Case {
    const char* type;
    const char* written;
  };
  const Case cases[] = {
      {"Path", R"({"id":"x","type":"Path","parent":null})"},
      {"Line", R"({"id":"x","type":"Line","parent":null})"},
      {"Connector", R"({"id":"x","type":"Connector","parent":null})"},
      {"Freehand", R"({"id":"x","type":"Freehand","parent":null})"},
      {"Highlighter", R"({"id":"x","type":"Highlighter","parent":null})"},
  };
  for (const auto& c : cases) {
    auto shape = fromJson(std::string(R"({"id":"x","type":")") + c.type + "\"}");
    ASSERT_TRUE(shape) << c.type;
    EXPECT_EQ(jsonOf(*shape), c.written) << c.type;
    EXPECT_TRUE(shape->isPathShape()) << c.type;
    EXPECT_FALSE(shape->containable()) << c.type;
  }
  // Keys after the shape keys in table order; points cut to 2 decimals, anchors to 3.
  auto connector = fromJson(
      R"({"id":"c","type":"Connector","tailMargin":4,"headAnchor":[0.12345,1],"head":"h","path":[[0.129,1],[2,3.456]],)"
      R"("lineType":"curve","headEndType":"arrow","tailEndType":"bar","pathEditable":false,"headMargin":2})");
  // The input keys are shuffled, so the output order can come only from the field tables. The head
  // "h" names no shape in the record and is left out.
  EXPECT_EQ(jsonOf(*connector),
            R"({"id":"c","type":"Connector","parent":null,"pathEditable":false,"path":[[0.12,1],[2,3.45]],)"
            R"("lineType":"curve","headEndType":"arrow","tailEndType":"bar","headAnchor":[0.123,1],)"
            R"("headMargin":2,"tailMargin":4})");
  auto freehand = fromJson(R"({"id":"f","type":"Freehand","headTaper":0.5,"thinning":0.25,"tailTaper":0})");
  EXPECT_EQ(jsonOf(*freehand),
            R"({"id":"f","type":"Freehand","parent":null,"thinning":0.25,"headTaper":0.5})");
  // An unknown decoration name reads as the default.
  auto line = fromJson<Line>(R"({"id":"l","type":"Line","headEndType":"rocket"})");
  EXPECT_EQ(line->headEndType(), "flat");
}

// Every decoration at the head of (0, 0) → (100, 0): u = (−1, 0), v = (0, −1), so
// G(i, j) = (100 − 4i, −4j). The last record is the line itself, ending where the decoration says.
TEST(ShapesLineEnds, EveryKindAtTheHeadOfAHorizontalLine) {
  struct Case {
    const char* kind;
    std::vector<std::string> decoration;
    // End point of the line's own stroke. Bodies such as triangle, diamond, circle and square pull
    // it back to their far side, so the line does not run through them. circle-plus leaves it at
    // 100,0 because the line itself forms the horizontal bar of the plus, and the crowfoot-zero
    // kinds stop it at 68 and bridge 84 to 100 with a polyline of their own.
    const char* stop;
  };
  // Reading G for arrow: the arm end 80,8 is G(5, −2), since 100 − 4 × 5 = 80 and −4 × −2 = 8; the
  // triangle's base corner 72,12 is G(7, −3). Ellipses are listed as left, top, width and height,
  // so 84,-8,16,16 has its centre at 92,0 and reaches the tip.
  const Case cases[] = {
      {"flat", {}, "100,0"},
      {"arrow", {"polyline 80,8 100,0 80,-8"}, "100,0"},
      {"solid-arrow",
       {"fillPolygon 88,0 88,8 100,0 88,-8 88,0", "strokePolygon 88,0 88,8 100,0 88,-8 88,0"},
       "100,0"},
      {"triangle", {"strokePolygon 72,0 72,12 100,0 72,-12 72,0"}, "72,0"},
      {"triangle-filled",
       {"fillPolygon 72,0 72,12 100,0 72,-12 72,0", "strokePolygon 72,0 72,12 100,0 72,-12 72,0"},
       "72,0"},
      {"diamond", {"strokePolygon 100,0 88,8 76,0 88,-8"}, "76,0"},
      {"diamond-filled",
       {"fillPolygon 100,0 88,8 76,0 88,-8", "strokePolygon 100,0 88,8 76,0 88,-8"},
       "76,0"},
      {"plus", {"polyline 92,8 92,-8"}, "100,0"},
      {"circle", {"strokeEllipse 84,-8,16,16"}, "84,0"},
      {"circle-plus", {"strokeEllipse 84,-8,16,16", "polyline 92,8 92,-8"}, "100,0"},
      {"circle-filled", {"fillEllipse 84,-8,16,16", "strokeEllipse 84,-8,16,16"}, "84,0"},
      {"crowfoot-one", {"polyline 92,8 92,-8"}, "100,0"},
      {"crowfoot-only-one", {"polyline 84,8 84,-8", "polyline 92,8 92,-8"}, "100,0"},
      {"crowfoot-zero-one",
       {"polyline 92,8 92,-8", "polyline 100,0 84,0", "strokeEllipse 68,-8,16,16"},
       "68,0"},
      {"crowfoot-many", {"polyline 100,8 84,0 100,-8"}, "100,0"},
      {"crowfoot-one-many", {"polyline 84,8 84,-8", "polyline 100,8 84,0 100,-8"}, "100,0"},
      {"crowfoot-zero-many",
       {"polyline 100,8 84,0 100,-8", "polyline 100,0 84,0", "strokeEllipse 68,-8,16,16"},
       "68,0"},
      {"cross", {"polyline 96,4 88,-4", "polyline 88,4 96,-4"}, "100,0"},
      {"dot", {"fillEllipse 92,-4,8,8", "strokeEllipse 92,-4,8,8"}, "100,0"},
      {"bar", {"polyline 100,8 100,-8"}, "100,0"},
      {"square", {"strokeRect 84,-8,16,16"}, "84,0"},
  };
  ASSERT_EQ(std::size(cases), 21u);
  for (const auto& c : cases) {
    test::RecordingCanvas surface;
    auto line =
        rendered(surface, std::string(R"({"id":"l","type":"Line","path":[[0,0],[100,0]],"headEndType":")") +
                              c.kind + "\"}");
    std::vector<std::string> expected = c.decoration;
    expected.push_back(std::string("polyline 0,0 ") + c.stop);
    EXPECT_EQ(recordTexts(line->displayList()), expected) << c.kind;
  }
}

TEST(ShapesLineEnds, TailDecorationsKeepTheirSizeAndColour) {
  // A tail "arrow" on (0, 0) → (0, 100): the tip at (0, 0), the arms end at (8, 20) and (−8, 20).
  for (double width : {1.0, 6.0}) {
    test::RecordingCanvas surface;
    auto line = rendered(surface, R"({"id":"l","type":"Line","path":[[0,0],[0,100]],"tailEndType":"arrow",)"
                                  R"("strokeColor":"#ff0000","fillColor":"#00ff00","strokePattern":[2,2],)"
                                  R"("strokeWidth":)" +
                                      jsNumberToString(width) + "}");
    // Both widths expect the same coordinates: the decoration's size does not grow with
    // strokeWidth.
    EXPECT_EQ(recordTexts(line->displayList()),
              (std::vector<std::string>{"polyline 8,20 0,0 -8,20", "polyline 0,0 0,100"}))
        << width;
    const auto polylines = test::recordsOf<display::Polyline>(*line);
    ASSERT_EQ(polylines.size(), 2u);
    // The decoration is solid and in the stroke colour; the line keeps its own pattern.
    EXPECT_EQ(polylines[0].stroke.strokeColor, "#ff0000");
    EXPECT_TRUE(polylines[0].stroke.strokeLineDash.empty());
    EXPECT_EQ(polylines[0].stroke.strokeWidth, width);
    // A pattern is counted in stroke widths: [2,2] stays [2,2] at width 1 and becomes [12,12] at
    // width 6.
    EXPECT_EQ(polylines[1].stroke.strokeLineDash, (std::vector<double>{2 * width, 2 * width}));
  }
}

TEST(ShapesLineEnds, CoincidentEndPointsWalkToTheNearestDistinctPointOrDrawNothing) {
  struct Case {
    const char* path;
    std::vector<std::string> records;
  };
  const Case cases[] = {
      // The head repeats: its direction comes from (0, 0).
      {"[[0,0],[100,0],[100,0]]", {"polyline 80,8 100,0 80,-8", "polyline 0,0 100,0 100,0"}},
      // Every point the same: no direction, no decoration; the line is drawn as it is.
      {"[[5,5],[5,5]]", {"polyline 5,5 5,5"}},
      {"[[5,5]]", {"polyline 5,5"}},
  };
  for (const auto& c : cases) {
    test::RecordingCanvas surface;
    auto line = rendered(
        surface, std::string(R"({"id":"l","type":"Line","headEndType":"arrow","path":)") + c.path + "}");
    EXPECT_EQ(recordTexts(line->displayList()), c.records) << c.path;
    // A direction taken from a zero-length segment would divide 0 by 0 and give NaN, so the
    // polylines' coordinates are also checked as numbers, apart from the text comparison.
    for (const auto& record : line->displayList().records) {
      if (const auto* p = std::get_if<display::Polyline>(&record)) {
        for (const Point& point : p->path)
          EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y)) << c.path;
      }
    }
  }
}

// The repeated end counts as a point, so a closed triangle needs four entries; the ends need not
// be equal, just strictly less than 1 apart.
TEST(ShapesPaths, ClosedPathRules) {
  struct Case {
    const char* path;
    bool closed;
  };
  const Case cases[] = {
      {"[[0,0],[10,0],[10,10],[0.9,0]]", true},  // 4 points, ends 0.9 apart
      {"[[0,0],[10,0],[10,10],[1,0]]", false},   // exactly 1 apart
      {"[[0,0],[10,0],[0,0]]", false},           // 3 points never
      {"[]", false},
  };
  for (const auto& c : cases) {
    auto path = fromJson<PathShape>(std::string(R"({"id":"p","type":"Path","path":)") + c.path + "}");
    EXPECT_EQ(path->isClosed(), c.closed) << c.path;
  }
  auto path = fromJson<PathShape>(R"({"id":"p","type":"Path","path":[[0,0],[10,0],[10,10]]})");
  EXPECT_EQ(path->getEndSegment(true), (Segment{{10, 0}, {10, 10}}));
  // Both segments run outwards and finish at the end in question: true gives the last two points
  // in order, false the first two reversed, so (0, 0) comes second.
  EXPECT_EQ(path->getEndSegment(false), (Segment{{10, 0}, {0, 0}}));
  EXPECT_FALSE(fromJson<PathShape>(R"({"id":"p","type":"Path"})")->getEndSegment(true));
}

TEST(ShapesPaths, HitTests) {
  const std::string square = R"("path":[[0,0],[100,0],[100,100],[0,100],[0,0]])";
  struct Case {
    const char* extra;
    Point point;
    bool hit;
  };
  // With fill "none" the point (50, 104) lies 4 from the side at y = 100 and hits, while (50, 107)
  // lies 7 away and misses. (50, 50) is 50 from every side of the square, so just a filled
  // interior can make it a hit.
  const Case cases[] = {
      // A closed, filled line is hit inside; with fill "none" only near its segments.
      {R"("fillStyle":"hachure")", {50, 50}, true},
      {R"("fillStyle":"none")", {50, 50}, false},
      {R"("fillStyle":"none")", {50, 104}, true},
      {R"("fillStyle":"none")", {50, 107}, false},
      // An open line is hit near its segments whatever its fill.
      {R"("fillStyle":"solid","path":[[0,0],[100,0]])", {50, 5}, true},
      {R"("fillStyle":"solid","path":[[0,0],[100,0]])", {50, 50}, false},
  };
  for (const auto& c : cases) {
    test::RecordingCanvas surface;
    // extra goes last because two of its rows bring their own path: the key then occurs twice in
    // the record, and the later one has to win. Otherwise (50, 50) in the last row would fall
    // inside the filled square and hit.
    auto line = rendered(surface, R"({"id":"l","type":"Line",)" + square + "," + c.extra + "}");
    EXPECT_EQ(line->containsPoint(surface.canvas, c.point), c.hit)
        << c.extra << " " << c.point.x << "," << c.point.y;
  }
  // Area overlap follows the stored segments, not the box.
  test::RecordingCanvas surface;
  auto diagonal =
      rendered(surface, R"({"id":"l","type":"Line","path":[[0,0],[100,100]],"width":100,"height":100})");
  EXPECT_TRUE(diagonal->overlapRect(surface.canvas, {{40, 40}, {60, 60}}));
  // This area lies inside the 100 × 100 box but misses the diagonal, which at x = 70 has already
  // reached y = 70.
  EXPECT_FALSE(diagonal->overlapRect(surface.canvas, {{70, 0}, {100, 20}}));
}

TEST(ShapesLines, OutlinesAndViewports) {
  test::RecordingCanvas surface;
  auto curve =
      rendered(surface, R"({"id":"l","type":"Line","lineType":"curve","path":[[0,0],[50,50],[100,0]]})");
  // More points than the three stored ones mean the curve was sampled; its two ends stay exactly
  // on the path's ends.
  EXPECT_GT(curve->getOutline().size(), 3u);
  EXPECT_EQ(curve->getOutline().front(), (Point{0, 0}));
  EXPECT_EQ(curve->getOutline().back(), (Point{100, 0}));
  auto twoPoints = rendered(surface, R"({"id":"l","type":"Line","lineType":"curve","path":[[0,0],[100,0]]})");
  EXPECT_EQ(twoPoints->getOutline(), (Path{{0, 0}, {100, 0}}));
  // At least 12 units around the outline, or half the stroke width when that is more.
  auto thin =
      rendered(surface, R"({"id":"l","type":"Line","strokeWidth":1,"shadow":true,"shadowOffset":[50,50],)"
                        R"("path":[[0,0],[100,0]]})");
  // Half of strokeWidth 1 is less than 12, so 12 is added on each side: x runs from 0 − 12 to 100
  // + 12. The shadow offset of 50 does not widen the result.
  EXPECT_EQ(thin->getViewport(), (Rect{{-12, -12}, {112, 12}}));
  auto thick = rendered(surface, R"({"id":"l","type":"Line","strokeWidth":40,"path":[[0,0],[100,0]]})");
  EXPECT_EQ(thick->getViewport(), (Rect{{-20, -20}, {120, 20}}));
}

// The path has four points with equal ends, so it counts as closed and may be filled. fillStyle
// governs the fill record and strokeWidth the stroke record independently, so width 0 still leaves
// the fill.
TEST(ShapesLines, ClosedCurveFillsAndStrokes) {
  struct Case {
    const char* extra;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {R"("lineType":"straight","fillStyle":"solid")", {"fillPolygon", "polyline"}},
      {R"("lineType":"curve","fillStyle":"solid")", {"fillCurve", "strokeCurve"}},
      {R"("lineType":"curve","fillStyle":"none")", {"strokeCurve"}},
      {R"("lineType":"straight","fillStyle":"solid","strokeWidth":0)", {"fillPolygon"}},
  };
  for (const auto& c : cases) {
    test::RecordingCanvas surface;
    auto line =
        rendered(surface, std::string(R"({"id":"l","type":"Line","path":[[0,0],[100,0],[100,100],[0,0]],)") +
                              c.extra + "}");
    EXPECT_EQ(test::recordNames(*line), c.names) << c.extra;
  }
}

TEST(ShapesPaths, ShadowsDrawFromMovedCopiesAndLeaveTheShapeAlone) {
  struct Case {
    const char* json;
    std::vector<std::string> shadowRecords;  // the records before the body's
  };
  // The offset (3, 4) is added to each point, the decoration's included: the triangle's base 72,0
  // moves to 75,4 and its tip 100,0 to 103,4, and the line stops at the moved base. A freehand
  // stroke's text holds no coordinates, so its shift is checked separately below.
  const Case cases[] = {
      {R"({"id":"l","type":"Line","shadow":true,"shadowOffset":[3,4],"headEndType":"triangle","path":[[0,0],[100,0]]})",
       {"strokePolygon 75,4 75,16 103,4 75,-8 75,4", "polyline 3,4 75,4"}},
      {R"({"id":"f","type":"Freehand","shadow":true,"shadowOffset":[3,4],"path":[[0,0],[50,10],[100,0]]})",
       {"strokeFreehand"}},
      {R"({"id":"h","type":"Highlighter","shadow":true,"shadowOffset":[3,4],"path":[[0,0],[50,10],[100,0]]})",
       {"strokeFreehand"}},
  };
  for (const auto& c : cases) {
    test::RecordingCanvas surface;
    auto shape = fromJson(c.json);
    // Taken before update, so a shadow pass that moved the shape's own path instead of a copy
    // would show in the second JSON.
    const std::string before = jsonOf(*shape);
    shape->update(surface.canvas);
    EXPECT_EQ(jsonOf(*shape), before) << c.json;
    std::vector<std::string> texts = recordTexts(shape->displayList());
    // The iterator sum below is valid only when there are at least that many records.
    ASSERT_GE(texts.size(), c.shadowRecords.size()) << c.json;
    EXPECT_EQ(std::vector<std::string>(texts.begin(),
                                       texts.begin() + static_cast<std::ptrdiff_t>(c.shadowRecords.size())),
              c.shadowRecords)
        << c.json;
  }
  // The shadow's stroke is in the shadow colour; the body's in the stroke colour.
  test::RecordingCanvas surface;
  auto freehand = rendered<Freehand>(
      surface,
      R"({"id":"f","type":"Freehand","shadow":true,"shadowColor":"#0000ff","strokeColor":"#ff0000","shadowOffset":[3,4],)"
      R"("path":[[0,0],[50,10],[100,0]]})");
  const auto strokes = test::recordsOf<display::StrokeFreehand>(*freehand);
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_EQ(strokes[0].strokeColor, "#0000ff");
  EXPECT_EQ(strokes[1].strokeColor, "#ff0000");
  EXPECT_NE(strokes[0].path2d.pathData, strokes[1].path2d.pathData);
}

TEST(ShapesPaths, FreehandFillsOnlyClosedStrokesAndHighlighterNever) {
  const std::string closed = R"("path":[[0,0],[100,0],[100,100],[0.5,0]])";
  struct Case {
    // Owned strings, since the rows are built by concatenation and a pointer into such a temporary
    // would dangle.
    std::string json;
    std::vector<std::string> names;
  };
  // The ends are 0.5 apart, so the path counts as closed in each row. A highlighter has no fill to
  // fall back on, so at strokeWidth 0 its list is empty, while a freehand stroke keeps its
  // polygon.
  const Case cases[] = {
      {R"({"id":"f","type":"Freehand",)" + closed + "}", {"fillPolygon", "strokeFreehand"}},
      {R"({"id":"f","type":"Freehand","fillStyle":"none",)" + closed + "}", {"strokeFreehand"}},
      {R"({"id":"f","type":"Freehand","strokeWidth":0,)" + closed + "}", {"fillPolygon"}},
      {R"({"id":"h","type":"Highlighter",)" + closed + "}", {"strokeFreehand"}},
      {R"({"id":"h","type":"Highlighter","strokeWidth":0,)" + closed + "}", {}},
      // A plain path draws nothing of its own.
      {R"({"id":"p","type":"Path",)" + closed + "}", {}},
  };
  for (const auto& c : cases) {
    test::RecordingCanvas surface;
    auto shape = rendered<Shape>(surface, c.json);
    EXPECT_EQ(test::recordNames(*shape), c.names) << c.json;
  }
}

}  // namespace
}  // namespace velmo
