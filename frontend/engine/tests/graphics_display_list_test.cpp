/*
 * Exercises a canvas that stores drawing calls as records and later draws them on a target canvas
 * whose context logs what it receives. Tests look at both ends: the fields of a stored record, and
 * the logged calls after a draw. Settings such as colour, stroke width, alpha and roughness apply
 * to the records made after them, so the order of the statements matters. With roughness set, or
 * with a hachure fill, shapes are stored as sketch records instead of plain ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>

#include "graphics_recording_fixture.h"
#include "model/colors/palette.h"

using namespace velmo;
using velmo::test::kPi;

namespace {

struct DisplayListFixture : velmo::test::RecordingDisplayList {
  // Colour names starting with $ are looked up on the target canvas, so it needs a palette before
  // anything is recorded.
  DisplayListFixture() { canvas.colorVariables = themePalettes().light; }
  // A wrong index or a record of another kind throws here instead of giving a wrong drawable, so a
  // shape stored as a plain record fails its test at once.
  const rough::Drawable& drawable(size_t index) {
    return *std::get<display::Rough>(list.records.at(index)).rd;
  }
};

}  // namespace

// The palette is dark while recording and light while drawing, so the logged colours tell which of
// the two was used.
TEST(GraphicsDisplayList, ColoursAreResolvedWhenRecorded) {
  DisplayListFixture f;
  f.canvas.colorVariables = themePalettes().dark;
  f.list.setStrokeColor("$slate4").setFillColor("$background");
  f.list.rect(0, 0, 10, 10);
  // Swapped before the draw on purpose: the background would be #ffffff if names were looked up
  // now, and the last check rules that out.
  f.canvas.colorVariables = themePalettes().light;
  f.list.draw(f.canvas);
  EXPECT_EQ(f.exactly("fillStyle #000000"), 1u);
  EXPECT_EQ(f.exactly("strokeStyle #272a2d"), 1u);
  EXPECT_EQ(f.exactly("fillStyle #ffffff"), 0u);
}

TEST(GraphicsDisplayList, SketchFillsUseAHachureGapOfAtLeastFour) {
  DisplayListFixture f;
  f.list.fillStyle = "hachure";
  // Pairs of stroke width and expected gap. Widths 1 and 0.5 both end at the floor of 4, while
  // width 2 is wide enough to get 6.
  for (auto [width, gap] : {std::pair{1.0, 4.0}, {2.0, 6.0}, {0.5, 4.0}}) {
    // Empties the records so that each fill lands at index 0; the fill style set before the loop
    // has to survive this.
    f.list.clear();
    f.list.strokeWidth = width;
    f.list.fillRect(0, 0, 50, 50);
    EXPECT_EQ(f.drawable(0).options.hachureGap, gap) << width;
  }
}

// A fill style of none still makes a record. The plain one carries a fully transparent fill
// colour, the sketch one an empty set of strokes.
TEST(GraphicsDisplayList, FillPathStyleNone) {
  DisplayListFixture f;
  f.list.fillStyle = "none";
  // H and V take a single coordinate: the path runs from 0,0 to 10,0, then 10,10, then 0,10, and Z
  // closes it.
  PathItems square{{"M", {0, 0}}, {"H", {10}}, {"V", {10}}, {"H", {0}}, {"Z", {}}};
  f.list.fillPath(square);
  const auto& plain = std::get<display::FillPath>(f.list.records.at(0));
  EXPECT_EQ(plain.fill.fillColor, "#ffffff00");
  // Only what is recorded from here on is sketched; record 0 stays plain and the next fill becomes
  // record 1.
  f.list.roughness = 1;
  f.list.fillPath(square);
  const rough::Drawable& sketch = f.drawable(1);
  EXPECT_EQ(sketch.options.fillStyle, FillStyle::Kind::NONE);
  EXPECT_EQ(sketch.options.stroke, "#ffffff00");
  EXPECT_TRUE(sketch.sets.empty());  // no fill, and the transparent outline is not traced
}

TEST(GraphicsDisplayList, ReplayLeavesTheListUnchangedAndDrawsEachTime) {
  DisplayListFixture f;
  f.list.strokeCurve({{0, 0}, {50, 50}, {100, 0}});
  f.list.draw(f.canvas);
  std::vector<std::string> first = f.calls();
  EXPECT_EQ(f.exactly("stroke"), 1u);
  // Clears the log, not the list, so the second draw is compared on its own.
  f.calls().clear();
  f.list.draw(f.canvas);
  EXPECT_EQ(f.calls(), first);
  EXPECT_EQ(f.list.records.size(), 1u);
  f.calls().clear();
  // An empty list must make no calls at all, not even the round cap and join that open the other
  // draws.
  f.list.clear();
  f.list.draw(f.canvas);
  EXPECT_TRUE(f.calls().empty());
}

// A list whose records share one alpha can be drawn at another by setting it once on the context.
// With mixed alphas the request has no effect, since one value could not stand for both.
TEST(GraphicsDisplayList, AListAtOneAlphaIsDrawnAtAnotherAndOneAtTwoAlphasAsRecorded) {
  struct Case {
    const char* name;
    std::vector<double> recorded;  // the alpha of each record
    std::optional<double> drawnAt;
    std::vector<std::string> alphaCalls;
  };
  const Case cases[] = {
      // The context takes the new alpha once; the records, each a fill and a text, set none.
      {"one alpha, drawn at another", {0.8, 0.8}, 0.3, {"globalAlpha 0.3"}},
      {"one alpha, drawn at it", {0.8, 0.8}, 0.8, std::vector<std::string>(4, "globalAlpha 0.8")},
      {"one alpha, drawn as recorded",
       {0.8, 0.8},
       std::nullopt,
       std::vector<std::string>(4, "globalAlpha 0.8")},
      {"two alphas",
       {0.8, 0.4},
       0.3,
       {"globalAlpha 0.8", "globalAlpha 0.8", "globalAlpha 0.4", "globalAlpha 0.4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayListFixture f;
    f.list.fillStyle = "solid";
    // Each alpha makes two records, a fill and a text, so two alphas give four records and, when
    // drawn as recorded, four alpha calls.
    for (double alpha : c.recorded) {
      f.list.alpha = alpha;
      f.list.fillRect(0, 0, 10, 10);
      f.list.fillText(0, 0, "a");
    }
    // Comparing the first and the last is enough because each case lists exactly two alphas.
    EXPECT_EQ(f.list.oneAlpha(), c.recorded.front() == c.recorded.back());
    f.list.draw(f.canvas, c.drawnAt);
    EXPECT_EQ(f.element.context.matching("globalAlpha"), c.alphaCalls);
    EXPECT_EQ(f.count("fillRect"), c.recorded.size());
    EXPECT_EQ(f.count("fillText"), c.recorded.size());
  }
}

TEST(GraphicsDisplayList, RecordsHoldNormalisedBoxesAndScaledDashes) {
  DisplayListFixture f;
  f.list.setStrokeWidth(2).setStrokePattern({4, 2});
  // The arguments are two opposite corners, not a corner and a size: 30,40 and 10,0 give the box
  // at 10,0 with width 20 and height 40. The dash pattern is multiplied by the stroke width, 4 and
  // 2 times 2 giving 8 and 4.
  f.list.strokeRect(30, 40, 10, 0);
  const auto& r = std::get<display::StrokeRect>(f.list.records.at(0));
  EXPECT_EQ(r.x, 10);
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(r.w, 20);
  EXPECT_EQ(r.h, 40);
  EXPECT_EQ(r.stroke.strokeLineDash, (std::vector<double>{8, 4}));
  EXPECT_STREQ(display::typeName(f.list.records[0]), "strokeRect");
  // A recorded sketch line keeps the double stroke even when dashed.
  f.list.roughness = 1;
  f.list.line(0, 0, 100, 0);
  EXPECT_EQ(f.drawable(1).sets[0].ops.size(), 4u);
  f.list.strokeArc(0, 0, 10, 0, 360);  // a whole sketched circle is left out
  EXPECT_EQ(f.list.records.size(), 2u);
  // Strokes of zero width are dropped when recorded, so the count stays at 2 after three more
  // calls.
  f.list.strokeWidth = 0;
  f.list.line(0, 0, 100, 0).strokeRect(0, 0, 1, 1).strokeFreehand({{0, 0}, {10, 10}});
  EXPECT_EQ(f.list.records.size(), 2u);
  // Stroke arcs keep their angles; fill arcs bring them into [0, 360) first.
  f.list.strokeWidth = 1;
  f.list.roughness = 0;
  f.list.strokeArc(0, 0, 10, -90, 360);
  f.list.fillArc(0, 0, 10, -90, 360);
  const auto& stroke = std::get<display::StrokeArc>(f.list.records.at(2));
  const auto& fill = std::get<display::FillArc>(f.list.records.at(3));
  EXPECT_DOUBLE_EQ(stroke.startAngle, -kPi / 2);
  EXPECT_DOUBLE_EQ(stroke.endAngle, 2 * kPi);
  // Here -90 degrees becomes 270, which is 3π/2, and 360 wraps to 0 because the range excludes its
  // upper end.
  EXPECT_DOUBLE_EQ(fill.startAngle, 3 * kPi / 2);
  EXPECT_DOUBLE_EQ(fill.endAngle, 0);
}

TEST(GraphicsDisplayList, PlainRecordsReplayAsContextCalls) {
  struct Case {
    std::function<void(DisplayListCanvas&)> record;
    std::vector<std::string> calls;  // after the round cap and join
  };
  // A plain stroke sets these before its path; "lineDash" without numbers is an empty dash list, a
  // solid line.
  std::vector<std::string> strokeSettings = {"strokeStyle #000000", "lineWidth 1", "lineDash",
                                             "globalAlpha 1"};
  // Takes the head by value, so the shared stroke settings are not changed from one case to the
  // next.
  auto with = [](std::vector<std::string> head, std::vector<std::string> tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  Case cases[] = {
      {[](auto& l) { l.line(1, 2, 3, 4); },
       with(strokeSettings, {"beginPath", "moveTo 1 2", "lineTo 3 4", "closePath", "stroke"})},
      {[](auto& l) { l.fillRect(1, 2, 3, 4); }, {"fillStyle #ffffff", "globalAlpha 1", "fillRect 1 2 2 2"}},
      {[](auto& l) {
         // An open polyline stops at its last point; the polygon in the next case adds a lineTo
         // back to the first.
         l.polyline({{0, 0}, {1, 1}, {2, 0}});
       },
       with(strokeSettings, {"beginPath", "moveTo 0 0", "lineTo 1 1", "lineTo 2 0", "stroke"})},
      {[](auto& l) {
         l.strokePolygon({{0, 0}, {1, 1}, {2, 0}});
       },
       with(strokeSettings, {"beginPath", "moveTo 0 0", "lineTo 1 1", "lineTo 2 0", "lineTo 0 0", "stroke"})},
      {[](auto& l) { l.fillArc(5, 5, 2, 90, 450); },
       {"fillStyle #ffffff", "globalAlpha 1", "beginPath",
        "arc 5 5 2 " + RecordingContext::number(kPi / 2) + " " + RecordingContext::number(kPi / 2) + " 0",
        "fill nonzero"}},
      {[](auto& l) {
         l.strokePath({{"M", {0, 0}}, {"L", {1, 1}}});
       },
       with(strokeSettings, {"beginPath", "strokePath M 0 0 L 1 1"})},
      {[](auto& l) { l.setFontColor("$slate12").setFont("12px serif").fillText(3, 4, "hi"); },
       {"fillStyle #1c2024", "globalAlpha 1", "font 12px serif", "beginPath", "fillText hi 3 4"}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // A new fixture for each case keeps colours and fonts set by one from reaching the next.
    DisplayListFixture f;
    cases[i].record(f.list);
    f.list.draw(f.canvas);
    std::vector<std::string> expected = {"lineCap round", "lineJoin round"};
    expected.insert(expected.end(), cases[i].calls.begin(), cases[i].calls.end());
    EXPECT_EQ(f.calls(), expected) << "case " << i;
  }
}

TEST(GraphicsDisplayList, FreehandStrokesBecomeFilledOutlines) {
  DisplayListFixture f;
  f.list.setStrokeColor("$slate9").setStrokeWidth(6);
  Path points;
  // Gives 21 points from x = 0 to 100 in steps of 5, with y alternating between 0 and 2.
  for (int i = 0; i <= 20; ++i) points.push_back({i * 5.0, (i % 2) * 2.0});
  f.list.strokeFreehand(points);
  f.list.strokeFreehand(points, 0.5, 0.3, 0.3);
  const auto& even = std::get<display::StrokeFreehand>(f.list.records.at(0));
  const auto& tapered = std::get<display::StrokeFreehand>(f.list.records.at(1));
  // The stroke colour is stored for use as a fill colour, because the outline is filled and not
  // stroked.
  EXPECT_EQ(even.strokeColor, "#8b8d98");
  EXPECT_EQ(even.path2d.pathData.substr(0, 1), "M");
  EXPECT_EQ(even.path2d.pathData.back(), 'Z');
  EXPECT_NE(even.path2d.pathData, tapered.path2d.pathData);
  f.list.draw(f.canvas);
  // Entries 0 and 1 are the round cap and join, so the first record begins at 2 with its colour,
  // then its alpha, and its outline follows at 5.
  EXPECT_EQ(f.calls()[3], "globalAlpha 1");
  EXPECT_EQ(f.calls()[2], "fillStyle #8b8d98");
  EXPECT_EQ(f.calls()[5], "fillPath nonzero " + even.path2d.pathData);
}

// Whether an image is ready is asked at each draw, not when it is recorded, so the same list gains
// the image later without being recorded again.
TEST(GraphicsDisplayList, ImagesDrawOnceLoadedAndTheirClipLasts) {
  DisplayListFixture f;
  f.list.drawImage(ImageHandle{7}, 0, 0, 20, 10, Radii(2));
  f.list.line(0, 0, 5, 5);
  f.list.draw(f.canvas);
  EXPECT_EQ(f.exactly("drawImage 7 0 0 20 10"), 0u);
  EXPECT_EQ(f.exactly("clip nonzero"), 0u);
  f.calls().clear();
  f.element.context.readyImages.insert(7);
  f.list.draw(f.canvas);
  EXPECT_EQ(f.exactly("drawImage 7 0 0 20 10"), 1u);
  auto clip = std::find(f.calls().begin(), f.calls().end(), "clip nonzero");
  ASSERT_NE(clip, f.calls().end());
  // Counts from the clip onwards: a restore there would end the clip before the line is drawn.
  EXPECT_EQ(std::count(clip, f.calls().end(), "restore"), 0);  // still clipped for the line
  EXPECT_EQ(f.exactly("arcTo 20 0 20 2 2"), 1u);
}

TEST(GraphicsDisplayList, MalformedPathItemsAndMissingTargets) {
  DisplayListFixture f;
  PathItems broken{{"M", {0}}};
  f.list.strokePath(broken);  // plain: kept, fails when replayed
  EXPECT_THROW(f.list.draw(f.canvas), std::runtime_error);
  // Sketching has to read the path while recording, so the same broken item, an M with one number,
  // now fails at once and not in the draw.
  f.list.roughness = 1;
  EXPECT_THROW(f.list.strokePath(broken), std::runtime_error);
  // This list has no target canvas, which is reported as a logic error, unlike the runtime error
  // for bad path data.
  DisplayListCanvas orphan;
  EXPECT_THROW(orphan.rect(0, 0, 1, 1), std::logic_error);
  EXPECT_THROW(orphan.textMetric("x"), std::logic_error);
}

TEST(GraphicsDisplayList, MeasuresWithItsOwnFontOnTheTarget) {
  DisplayListFixture f;
  f.canvas.font = "40px serif";
  f.list.font = "10px serif";
  // Three characters at 6 each give 18; the 40px font of the target would give 72 at the same
  // rate.
  EXPECT_DOUBLE_EQ(f.list.textMetric("abc").width, 18);
  // Measuring sets the list's font on the target and leaves it there, so code that uses the target
  // afterwards must set its own.
  EXPECT_EQ(f.canvas.font, "10px serif");
}
