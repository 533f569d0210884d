/*
 * Tests the canvas painter by recording what it sends to a 2D context and comparing the log of
 * calls as text. A fixture joins a canvas to a recording element; a test sets style fields, draws,
 * then counts entries or compares the whole log, resetting it between steps. Plain and sketched
 * drawing are both covered, since roughness or a hachure fill sends a shape through the sketch
 * generator instead of direct context calls. Path text, the painting of generated drawables and
 * pointer events are tested without drawing on a canvas. Because logs are compared in order,
 * reordering context calls can break a test even if the picture stays the same.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "graphics/painter/canvas_pointer_event.h"
#include "graphics/painter/rough_painter.h"
#include "graphics_recording_fixture.h"
#include "model/colors/palette.h"

using namespace velmo;
using velmo::test::kPi;
using Fixture = velmo::test::RecordingCanvas;

TEST(GraphicsCanvas, NeedsATwoDimensionalContext) {
  // An element built with false has no context to hand out, so the constructor must throw.
  RecordingElement none(false);
  try {
    Canvas canvas(none, 1);
    FAIL() << "constructed without a context";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Failed to create context2d");
  }
  Fixture f;
  EXPECT_EQ(f.canvas.px, 1);
  EXPECT_EQ(f.canvas.resolveColor("$foreground"), "#000000");
  // Without a palette, a named colour falls back to mid grey, while the foreground still resolves
  // to black.
  EXPECT_EQ(f.canvas.resolveColor("$slate4"), "#7f7f7f");  // no palette assigned yet
}

TEST(GraphicsCanvas, CornersInAnyOrderDrawTheSameRectangleInBothModes) {
  // 0 takes the plain route and 1.5 the sketched one. Sketched logs can only match if the jitter
  // is repeatable and the corners are put in order before it is applied.
  for (double roughness : {0.0, 1.5}) {
    Fixture a, b;
    a.canvas.roughness = b.canvas.roughness = roughness;
    a.canvas.strokeRect(10, 10, 0, 0, 3);
    b.canvas.strokeRect(0, 0, 10, 10, 3);
    EXPECT_EQ(a.calls(), b.calls()) << roughness;
    a.reset();
    b.reset();
    a.canvas.ellipse(30, 0, 0, 20, 3);
    b.canvas.ellipse(0, 20, 30, 0, 3);
    EXPECT_EQ(a.calls(), b.calls()) << roughness;
  }
  Fixture f;
  f.canvas.strokeRect(10, 10, 0, 0);
  EXPECT_EQ(f.count("rect 0 0 10 10"), 1u);
}

TEST(GraphicsCanvas, WidthZeroFillsOnlyAndHachureFillsSketchWhileStrokesStayPlain) {
  Fixture f;
  f.canvas.strokeWidth = 0;
  f.canvas.rect(0, 0, 10, 10);
  EXPECT_EQ(f.count("fillRect 0 0 10 10"), 1u);
  // Style entries such as strokeStyle begin with the same word, so only an exact match counts the
  // paint call alone.
  EXPECT_EQ(f.exactly("stroke"), 0u);

  Fixture h;
  h.canvas.fillStyle = "hachure";
  h.canvas.rect(0, 0, 100, 100);
  EXPECT_EQ(h.count("fillRect"), 0u);          // the fill came from the generator
  EXPECT_GT(h.count("bezierCurveTo"), 10u);    // hachure strokes
  EXPECT_EQ(h.count("rect 0 0 100 100"), 1u);  // the border is plain
}

TEST(GraphicsCanvas, DashPatternScalesWithWidthAndDashedSketchLinesAreSingle) {
  Fixture f;
  f.canvas.strokeWidth = 2;
  f.canvas.strokePattern = {4, 2};
  f.canvas.line(0, 0, 100, 0);
  // Dash lengths are in units of the stroke width: 4 * 2 and 2 * 2.
  EXPECT_EQ(f.count("lineDash 8 4"), 1u);
  f.reset();
  f.canvas.roughness = 1;
  f.canvas.line(0, 0, 100, 0);
  // One moveTo means one pass. Clearing the pattern further down brings the second pass back.
  EXPECT_EQ(f.count("moveTo"), 1u);
  EXPECT_EQ(f.count("lineDash 8 4"), 2u);  // preparation, and the drawable's own dash
  f.reset();
  f.canvas.strokePattern = {};
  f.canvas.line(0, 0, 100, 0);
  EXPECT_EQ(f.count("moveTo"), 2u);  // solid sketch lines are doubled
}

TEST(GraphicsCanvas, FullCircleArcs) {
  // Built with the recorder's own number formatting, so the expected text matches the log digit
  // for digit. Angles go in as degrees and reach the context as radians.
  const std::string fullTurn = "arc 0 0 10 0 " + RecordingContext::number(2 * kPi) + " 0";
  Fixture f;
  f.canvas.strokeArc(0, 0, 10, 0, 360);
  EXPECT_EQ(f.count(fullTurn), 1u);
  f.reset();
  f.canvas.roughness = 1;
  f.canvas.strokeArc(0, 0, 10, 0, 360);
  // The sketched full turn puts nothing on the canvas: no path is begun and nothing is stroked,
  // unlike the plain one above.
  EXPECT_EQ(f.count("beginPath"), 0u);
  EXPECT_EQ(f.exactly("stroke"), 0u);

  // A filled 0..360 arc ends at 0 and covers nothing, in both modes.
  Fixture g;
  // The end angle wraps to 0 here, whereas strokeArc keeps the full 2π.
  g.canvas.fillArc(0, 0, 10, 0, 360);
  EXPECT_EQ(g.count("arc 0 0 10 0 0 0"), 1u);
  g.reset();
  g.canvas.fillStyle = "hachure";
  g.canvas.strokeWidth = 0;  // leaves only the fill in the drawable
  g.canvas.fillArc(0, 0, 10, 0, 360);
  EXPECT_EQ(g.count("bezierCurveTo"), 0u);
}

TEST(GraphicsCanvas, PlainCurvesAreStrokedOnce) {
  Fixture f;
  // Half transparency makes a repeated stroke matter: two passes would cover 1 - 0.5 * 0.5 = 0.75
  // instead of 0.5.
  f.canvas.alpha = 0.5;
  // Two points are too few for curveToBezier, which throws below three, so they have to be drawn
  // as a straight line.
  f.canvas.strokeCurve({{0, 0}, {10, 10}});
  EXPECT_EQ(f.count("moveTo 0 0"), 1u);
  EXPECT_EQ(f.count("lineTo 10 10"), 1u);
  f.reset();
  f.canvas.strokeCurve({{0, 0}, {50, 40}, {100, 0}});
  EXPECT_EQ(f.exactly("stroke"), 1u);
  EXPECT_GT(f.count("lineTo"), 4u);  // flattened into a smooth polyline
  EXPECT_EQ(f.count("globalAlpha 0.5"), 1u);
}

TEST(GraphicsCanvas, StoreAndRestoreGiveBackAllNineFields) {
  Fixture f;
  // Copies only the style part of the canvas, which makes it a snapshot to compare against. The
  // casts below limit the comparison to that same part.
  PainterStyle before = f.canvas;
  f.canvas.restoreState();  // empty stack: nothing changes
  EXPECT_TRUE(static_cast<PainterStyle&>(f.canvas) == before);
  f.canvas.storeState();
  // All nine fields get a new value, so a field left out of the store or the restore shows up as a
  // difference at the end. A new style field belongs in this chain as well.
  f.canvas.setStrokeColor("#123456").setStrokeWidth(3).setStrokePattern({1, 2}).setFillColor("red");
  f.canvas.setFillStyle("hachure").setFontColor("blue").setFont("20px serif").setAlpha(0.3).setRoughness(2);
  EXPECT_FALSE(static_cast<PainterStyle&>(f.canvas) == before);
  f.canvas.restoreState();
  EXPECT_TRUE(static_cast<PainterStyle&>(f.canvas) == before);
  EXPECT_TRUE(f.canvas.stateStack.empty());
}

TEST(GraphicsCanvas, TextIsMeasuredWithTheCanvasFont) {
  Fixture f;
  // Gives the context a different font first. Measuring with it would yield 0.6 * 50 * 4 = 120
  // instead of the expected 48.
  f.element.context.setFont("50px other");
  f.canvas.font = "20px sans-serif";
  TextMetrics m = f.canvas.textMetric("abcd");
  EXPECT_DOUBLE_EQ(m.width, 0.6 * 20 * 4);
  EXPECT_DOUBLE_EQ(m.ascent, 16);
  EXPECT_DOUBLE_EQ(m.height, 20);
}

TEST(GraphicsCanvas, ViewTransform) {
  Fixture f;
  f.canvas.origin = {10, 20};
  f.canvas.scale = 2;
  f.canvas.ratio = 2;
  Point ccs = f.canvas.globalCoordTransform({0, 0});
  // The origin is added before scaling: (0 + 10) * 2 * 2 = 40 and (0 + 20) * 2 * 2 = 80.
  EXPECT_EQ(ccs, (Point{40, 80}));
  EXPECT_EQ(f.canvas.globalCoordTransformRev({40, 80}), (Point{0, 0}));
  f.canvas.globalTransform();
  // Translating first keeps the offset in device pixels. A point p lands on 40 + 4p, the same as
  // (p + 10) * 4; with the calls swapped the offset itself would be scaled by 4.
  EXPECT_EQ(f.calls(), (std::vector<std::string>{"translate 40 80", "scale 4 4"}));
}

TEST(GraphicsCanvas, RoundedPolylineTurnsEachCornerWithAQuarterCircle) {
  Fixture f;
  f.canvas.roundRectLine({{0, 0}, {50, 0}, {50, 50}, {0, 50}});
  // The trailing space keeps arcTo entries out of the match.
  auto arcs = f.element.context.matching("arc ");
  ASSERT_EQ(arcs.size(), 2u);
  // right then down at (50, 0): from (42, 0) to (50, 8) about (42, 8), clockwise
  EXPECT_EQ(arcs[0], "arc 42 8 8 " + RecordingContext::number(-kPi / 2) + " 0 0");
  // down then left at (50, 50): from (50, 42) to (42, 50) about (42, 42), clockwise
  EXPECT_EQ(arcs[1], "arc 42 42 8 0 " + RecordingContext::number(kPi / 2) + " 0");
  // The incoming edge stops one radius short of the corner: 50 - 8 = 42.
  EXPECT_EQ(f.count("lineTo 42 0"), 1u);
  EXPECT_EQ(f.count("lineCap"), 0u);  // cap and join are left as they are
  // The final edge runs to the last point without a rounding, as there is no corner there; one
  // more call follows it.
  EXPECT_EQ(f.calls()[f.calls().size() - 2], "lineTo 0 50");
}

TEST(GraphicsCanvas, PathTextFollowsTheWrittenForms) {
  // Commas appear only between the coordinate pairs of curve commands. Letters keep their case,
  // which tells absolute from relative, except that z is written as Z.
  struct Case {
    PathItems items;
    std::string text;
  } cases[] = {
      {{{"M", {1, 2}}, {"l", {3.5, -4}}}, "M 1 2 l 3.5 -4"},
      {{{"H", {5}}, {"v", {6}}}, "H 5 v 6"},
      {{{"C", {1, 2, 3, 4, 5, 6}}}, "C 1 2, 3 4, 5 6"},
      {{{"q", {1, 2, 3, 4}}, {"S", {5, 6, 7, 8}}}, "q 1 2, 3 4 S 5 6, 7 8"},
      {{{"A", {5, 5, 0, 0, 1, 10, 10}}}, "A 5 5 0 0 1 10 10"},
      {{{"T", {1e21, 0.1}}, {"z", {}}}, "T 1e+21 0.1 Z"},
      {{{"M", {0, 0}}, {"X", {}}, {"L", {1, 1}}}, "M 0 0 L 1 1"},  // unknown letters are skipped
  };
  for (const auto& c : cases) EXPECT_EQ(toSvgPathData(c.items), c.text);
  try {
    // A cubic needs six numbers. A known letter with the wrong count throws and the message quotes
    // the item as an array, whereas an unknown letter is merely dropped. The valid item before it
    // does not help.
    toSvgPathData({{"M", {0, 0}}, {"C", {1, 2, 3, 4, 5}}});
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Invalid path item: [\"C\",1,2,3,4,5]");
  }
  Fixture f;
  // The canvas applies the same check when drawing, not only when text is asked for.
  EXPECT_THROW(f.canvas.path({{"L", {1}}}), std::runtime_error);
  f.canvas.fillPath({{"M", {0, 0}}, {"L", {5, 5}}});
  EXPECT_EQ(f.count("fillPath nonzero M 0 0 L 5 5"), 1u);
}

TEST(GraphicsRoughPainter, SetsArePaintedWithTheirOwnStyles) {
  rough::Options o;
  // No stroke colour becomes a fully transparent one in the log; the outline set is still traced
  // and stroked.
  o.stroke = "none";
  o.strokeWidth = 4;
  o.fill = "#abc";
  o.fillStyle = FillStyle::Kind::SOLID;
  // Coordinates are rounded to one decimal, so 1.26 is logged as 1.3.
  o.fixedDecimalPlaceDigits = 1;
  rough::Drawable d{rough::Shape::Polygon, o, {}};
  // One set of each type follows, and each is painted between its own save and restore, so its
  // styles cannot leak into the next. The sketched fill is made of strokes: it takes the fill
  // colour as its stroke colour and half the stroke width, 4 / 2 = 2.
  d.sets.push_back(
      {rough::SetType::FillPath, {{rough::OpType::Move, {1.26, 2}}, {rough::OpType::LineTo, {3, 4}}}});
  d.sets.push_back({rough::SetType::FillSketch, {{rough::OpType::Move, {0, 0}}}});
  d.sets.push_back({rough::SetType::Path, {{rough::OpType::BCurveTo, {1, 2, 3, 4, 5, 6}}}});
  RecordingContext c;
  drawRoughDrawable(c, d);
  std::vector<std::string> expected = {"save",
                                       "fillStyle #abc",
                                       "beginPath",
                                       "moveTo 1.3 2",
                                       "lineTo 3 4",
                                       "fill evenodd",
                                       "restore",
                                       "save",
                                       "lineWidth 2",
                                       "strokeStyle #abc",
                                       "beginPath",
                                       "moveTo 0 0",
                                       "stroke",
                                       "restore",
                                       "save",
                                       "strokeStyle #00000000",
                                       "lineWidth 4",
                                       "beginPath",
                                       "bezierCurveTo 1 2 3 4 5 6",
                                       "stroke",
                                       "restore"};
  EXPECT_EQ(c.calls, expected);
  c.calls.clear();
  // The fill rule depends on the shape: a polygon fills even-odd, a rectangle nonzero.
  d.shape = rough::Shape::Rectangle;
  // Keeps just the solid fill, so index 5 is its fill call, after save, fillStyle, beginPath,
  // moveTo and lineTo.
  d.sets.resize(1);
  drawRoughDrawable(c, d);
  EXPECT_EQ(c.calls[5], "fill nonzero");
}

TEST(GraphicsCanvasPointerEvent, CopiesButtonModifiersAndTouchDistance) {
  PointerEventSource source;
  // Button 2 is not the left one, so leftButtonDown must stay false below.
  source.button = 2;
  source.shiftKey = true;
  source.metaKey = true;
  source.touchDistance = 42;
  CanvasPointerEvent e(10, 20, source);
  EXPECT_EQ(e.x, 10);
  EXPECT_EQ(e.y, 20);
  EXPECT_EQ(e.button, 2);
  EXPECT_TRUE(e.shiftDown);
  EXPECT_FALSE(e.altDown);
  EXPECT_FALSE(e.ctrlDown);
  EXPECT_TRUE(e.modDown);  // command key
  EXPECT_FALSE(e.leftButtonDown);
  EXPECT_EQ(e.touchDistance, 42);
  PointerEventSource control;
  control.ctrlKey = true;
  // Either modifier sets modDown: the command key did so above with ctrlDown false, and control
  // does so here.
  EXPECT_TRUE(CanvasPointerEvent(0, 0, control).modDown);
  EXPECT_FALSE(CanvasPointerEvent(0, 0, PointerEventSource{}).modDown);
}

TEST(GraphicsCanvas, RoundedRectanglesAndEllipsesTraceTheirOutlines) {
  // This takes x, y, width and height, so the far corner is (110, 70); the canvas call below takes
  // two corners instead. Radii run clockwise from the top left: the top edge goes from 10 + 1 = 11
  // to 110 - 2 = 108.
  EXPECT_EQ(roundRectPathText({10, 20, 100, 50}, Radii(1, 2, 3, 4)),
            "M 11 20 H 108 A 2 2 0 0 1 110 22 V 67 A 3 3 0 0 1 107 70 H 14 A 4 4 0 0 1 10 66 V 21 "
            "A 1 1 0 0 1 11 20 Z");
  Fixture f;
  f.canvas.strokeRoundRect(110, 70, 10, 20, Radii(1, 2, 3, 4));
  // Only the last twelve calls form the outline and its stroke; the style setup before them is
  // left out of the comparison.
  std::vector<std::string> outline(f.calls().end() - 12, f.calls().end());
  EXPECT_EQ(outline, (std::vector<std::string>{
                         "beginPath", "moveTo 11 20", "lineTo 108 20", "arcTo 110 20 110 22 2",
                         "lineTo 110 67", "arcTo 110 70 107 70 3", "lineTo 14 70", "arcTo 10 70 10 66 4",
                         "lineTo 10 21", "arcTo 10 20 11 20 1", "closePath", "stroke"}));
  f.reset();
  f.canvas.fillEllipse(0, 0, 100, 50);
  // Distance of the control points from the axis points, for radii 50 and 25: kx is 27.61424, so
  // the first curve's second control point has x = 50 - kx = 22.38576.
  const double kx = 50 * 0.5522848, ky = 25 * 0.5522848;
  auto n = RecordingContext::number;
  // Four setup calls come first, then the move to the leftmost point and four cubics at indices 5
  // to 8, the last one ending where the path began. An extra style call would shift these indices.
  EXPECT_EQ(f.calls()[4], "moveTo 0 25");
  EXPECT_EQ(f.calls()[5], "bezierCurveTo 0 " + n(25 - ky) + " " + n(50 - kx) + " 0 50 0");
  EXPECT_EQ(f.calls()[8], "bezierCurveTo " + n(50 - kx) + " 50 0 " + n(25 + ky) + " 0 25");
  EXPECT_EQ(f.calls().back(), "fill nonzero");
}

TEST(GraphicsCanvas, ClipTracesTheExactRoundedRectangleWhateverTheRoughness) {
  Fixture f;
  // Both settings would send a drawn shape through the sketch generator; a clip has to ignore
  // them, or its edge would wobble.
  f.canvas.roughness = 2;
  f.canvas.fillStyle = "hachure";
  f.canvas.clipRoundRect(110, 70, 10, 20, Radii(1, 2, 3, 4));
  // No style is touched: a clip paints nothing.
  EXPECT_EQ(f.calls(), (std::vector<std::string>{
                           "beginPath", "moveTo 11 20", "lineTo 108 20", "arcTo 110 20 110 22 2",
                           "lineTo 110 67", "arcTo 110 70 107 70 3", "lineTo 14 70", "arcTo 10 70 10 66 4",
                           "lineTo 10 21", "arcTo 10 20 11 20 1", "closePath", "clip nonzero"}));
}
