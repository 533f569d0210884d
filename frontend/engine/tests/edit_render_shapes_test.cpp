// Pictures of pages and shapes fitted into a target: display size, scale and origin, the palette,
// targets that fit nothing, copies that leave the shapes an editor shows untouched, and a page's
// picture made in steps.
#include <gtest/gtest.h>

#include <cmath>

#include "document/edit/page_picture.h"
#include "document/edit/render_shapes.h"
#include "document/edit/shape_utils.h"
#include "document/shapes/mirror.h"
#include "edit_test_support.h"

namespace velmo {
namespace {

using edit_test::EditDocument;
using edit_test::rect;

// Holds the arguments of the latest resize and a count of them, so a test can tell one resize from
// none. The callback captures this, so the object must stay in place and outlive the call it is
// passed to.
struct Resized {
  int calls = 0;
  double pixelWidth = 0, pixelHeight = 0, cssWidth = 0, cssHeight = 0;
  ResizeCanvasElement callback() {
    return [this](double pw, double ph, double cw, double ch) {
      ++calls;
      pixelWidth = pw, pixelHeight = ph, cssWidth = cw, cssHeight = ch;
    };
  }
};

TEST(EditRenderShapes, APageWithASizeIsFittedFromItsOrigin) {
  EditDocument d(rect("a", 100, 100, 50, 50));
  d.edit([&](Transaction& tx) { return tx.assign(d.page(), "size", Json::array({800, 600})); });
  test::RecordingCanvas picture;
  // The ratio of 2 separates the two sizes handed to the callback: 200 × 150 in CSS units becomes
  // 400 × 300 pixels.
  Canvas canvas(picture.element, 2);
  Resized resized;
  const ShapesRenderSize size = renderShapesToCanvas(
      canvas, {&d.page()}, {.contentSize = d.page().size(), .targetSize = {200, 200}}, resized.callback());
  EXPECT_EQ(size.width, 200);
  EXPECT_EQ(size.height, 150);
  EXPECT_EQ(size.scale, 0.25);
  // The rectangle starts at (100, 100), so an origin taken from the content would not be zero.
  // With a content size given, the page's own corner counts.
  EXPECT_EQ(canvas.origin, (Point{0, 0}));
  EXPECT_EQ(resized.calls, 1);
  EXPECT_EQ(resized.pixelWidth, 400);
  EXPECT_EQ(resized.pixelHeight, 300);
  EXPECT_EQ(resized.cssWidth, 200);
  EXPECT_GT(picture.count("stroke"), 0u);
}

TEST(EditRenderShapes, ShapesAreCentredAndNeverEnlargedBeyondMaxScale) {
  // A zero stroke width keeps the viewport equal to the rectangle's frame, which makes the
  // expected numbers exact.
  EditDocument d(rect("a", 10, 20, 50, 40, R"(,"strokeWidth":0)"));
  test::RecordingCanvas picture;
  const Rect viewport = shapeUtils::getAllViewport(d.canvas(), {&d.shape("a")});
  // The sizes and origins below are worked out from this 50 × 40 viewport, so the test stops here
  // if it differs.
  ASSERT_EQ(viewport, (Rect{{10, 20}, {60, 60}}));
  Resized resized;
  // No content size and no target size are given: the content is measured from the shape, and the
  // options' own default target leaves it at scale 1.
  const ShapesRenderSize size = renderShapesToCanvas(picture.canvas, {&d.shape("a")},
                                                     {.contentSize = std::nullopt}, resized.callback());
  EXPECT_EQ(size.width, 50);
  EXPECT_EQ(size.height, 40);
  EXPECT_EQ(size.scale, 1);
  // The origin is the viewport's top left corner negated, which moves (10, 20) to the picture's
  // corner.
  EXPECT_EQ(picture.canvas.origin, (Point{-10, -20}));
  EXPECT_EQ(picture.exactly("translate -10 -20"), 1u);

  // A wide target: the content is centred across.
  const ShapesRenderSize scaled = renderShapesToCanvas(
      picture.canvas, {&d.shape("a")},
      {.contentSize = std::nullopt, .targetSize = {25, 10}, .scaleAdjust = 2}, resized.callback());
  // The fit is min(25 / 50, 10 / 40) = 0.25, and scaleAdjust 2 doubles it to 0.5. The picture's
  // size still comes from the fit alone: 50 × 0.25 = 12.5 becomes 13, and 40 × 0.25 = 10.
  EXPECT_EQ(scaled.scale, 0.5);
  EXPECT_EQ(scaled.width, 13);
  EXPECT_EQ(scaled.height, 10);
  // At scale 0.5 the 13 pixels show 26 units of the 50, so 12 are cut off on either side and the
  // origin is -10 - 12 = -22.
  EXPECT_DOUBLE_EQ(picture.canvas.origin.x, -10 + (13 / 0.5 - 50) / 2);
}

TEST(EditRenderShapes, TargetsThatHoldNoPixelDrawNothing) {
  EditDocument d(rect("a", 0, 0, 50, 40));
  // A page without children, whose content size is left to be measured, so there is nothing to
  // measure.
  EditDocument empty("");
  struct Case {
    const char* name;
    Shape* shape;
    ShapesRenderOptions options;
  };
  // Both target sides, the content size and the measured content are made unusable in turn. NaN
  // needs its own case because ordered comparisons with it are false, so a plain test for zero or
  // less would let it through.
  const Case cases[] = {
      {"zero width", &d.shape("a"), {.targetSize = {0, 150}}},
      {"zero height", &d.shape("a"), {.targetSize = {200, 0}}},
      {"not a number", &d.shape("a"), {.targetSize = {NAN, 150}}},
      {"no content", &d.shape("a"), {.contentSize = Size{0, 0}}},
      {"empty page", &empty.page(), {.contentSize = std::nullopt}},
  };
  for (const Case& c : cases) {
    test::RecordingCanvas picture;
    Resized resized;
    const ShapesRenderSize size =
        renderShapesToCanvas(picture.canvas, {c.shape}, c.options, resized.callback());
    EXPECT_EQ(size.width, 0) << c.name;
    // No resize call means the target element keeps the size it had; returning a zero size is not
    // enough.
    EXPECT_EQ(resized.calls, 0) << c.name;
    EXPECT_EQ(picture.count("stroke"), 0u) << c.name;
    EXPECT_EQ(picture.count("fill"), 0u) << c.name;
  }
}

TEST(EditRenderShapes, CopiesAreRenderedInTheChosenPaletteAndTheShownShapesStayAsTheyWere) {
  // The stroke names a palette entry rather than a fixed colour, so the recorded strokeStyle shows
  // which palette was used. The mirror m shows a, which gives the copies a reference between them.
  EditDocument d(rect("a", 0, 0, 50, 40, R"(,"strokeColor":"$foreground","fillStyle":"none")") + "," +
                 R"({"id":"m","type":"Mirror","left":100,"top":0,"width":50,"height":40,"subject":"a"})");
  // The first record's names and the number of records are kept from before copying, to compare
  // with the shown shape at the end.
  const std::string shown = test::recordNames(d.shape("a")).front();
  const std::size_t shownRecords = d.shape("a").displayList().records.size();
  const Palette& dark = themePalettes().dark;
  const Palette& light = themePalettes().light;
  // If both palettes had the same foreground, the colour checks below would pass whichever one was
  // used.
  ASSERT_NE(*dark.find("foreground"), *light.find("foreground"));

  // Both shapes are copied in one call, so the mirror's subject can be matched to the copy of a.
  // The copies come back in the order given.
  ShapeCopies copies = copyForRendering({&d.shape("a"), &d.shape("m")});
  ASSERT_EQ(copies.shapes.size(), 2u);
  EXPECT_NE(copies.shapes[0], &d.shape("a"));
  // The mirror's copy must point at the copied subject. If it kept the shown shape, rendering the
  // copies could reach the shapes of the editor.
  EXPECT_EQ(dynamic_cast<Mirror*>(copies.shapes[1])->subject(), copies.shapes[0]);

  // The same copies are rendered light and then dark, so the second pass has to replace the
  // colours left by the first.
  for (const bool darkMode : {false, true}) {
    test::RecordingCanvas picture;
    renderShapesToCanvas(picture.canvas, copies.shapes, {.dark = darkMode, .contentSize = std::nullopt},
                         nullptr);
    const std::string expected = "strokeStyle " + *(darkMode ? dark : light).find("foreground");
    EXPECT_GT(picture.exactly(expected), 0u) << expected;
  }
  // After two renders of the copies, the shown shape must still have the display list it started
  // with.
  EXPECT_EQ(d.shape("a").displayList().records.size(), shownRecords);
  EXPECT_EQ(test::recordNames(d.shape("a")).front(), shown);
  EXPECT_TRUE(copyForRendering({}).shapes.empty());
}

// Rendered and drawn a shape per step, stopped part way, or made at once, the picture is the one
// made in one go: the same calls in the same order, in the palette asked for (the shapes were first
// rendered light), one resize; a target that fits nothing draws nothing in any mode.
TEST(EditRenderShapes, APagePictureMadeInStepsIsThePictureMadeAtOnce) {
  const std::string foreground = R"(,"strokeColor":"$foreground","fillStyle":"none")";
  // Four shapes, so that working on one shape per call takes four calls and a skipped or repeated
  // shape changes the count.
  EditDocument d(rect("a", 0, 0, 50, 40, foreground) + "," + rect("b", 80, 0, 30, 30, foreground) + "," +
                 rect("c", 0, 60, 40, 20, foreground) + "," + rect("d", 60, 60, 20, 20, foreground));
  const ShapesRenderOptions shown{.dark = true, .contentSize = std::nullopt, .targetSize = {100, 80}};
  const ShapesRenderOptions fitsNothing{.dark = true, .contentSize = std::nullopt, .targetSize = {0, 80}};
  const std::string darkStroke = "strokeStyle " + *themePalettes().dark.find("foreground");

  constexpr int kEveryStep = -1;  // step until the page reports it is done
  struct Case {
    const char* name;
    ShapesRenderOptions options;
    int renderSteps;  // steps of one shape before the drawing, or kEveryStep
    bool drawInSteps;
    int drawSteps;  // draw calls it takes (1 when drawn at once)
  };
  // The cases mix the two phases: rendering to the end, for one step or not at all, then drawing
  // in steps or at once. A target that fits nothing still takes four render steps, but one draw
  // call.
  for (const Case& c : {
           Case{"a shape per step", shown, kEveryStep, true, 4},
           Case{"rendered in steps, drawn at once", shown, kEveryStep, false, 1},
           Case{"drawn in steps after one render step", shown, 1, true, 4},
           Case{"drawn at once", shown, 0, false, 1},
           Case{"fits nothing, in steps", fitsNothing, kEveryStep, true, 1},
           Case{"fits nothing, at once", fitsNothing, 0, false, 1},
       }) {
    test::RecordingCanvas once;
    Resized onceResized;
    // The picture made in one go supplies the expected size, resize count and calls. It renders
    // the page's own shapes dark, so they must be rendered light again before the steps start;
    // otherwise steps that skipped rendering would still look right.
    const ShapesRenderSize onceSize =
        renderShapesToCanvas(once.canvas, {&d.page()}, c.options, onceResized.callback());
    d.page().update(d.canvas());  // back to the light palette

    test::RecordingCanvas picture;
    PagePictureSteps steps(d.page(), c.options);
    if (c.renderSteps == kEveryStep) {
      // Starts at 1 because the loop body runs only after an unfinished call: three that return
      // false and the last that returns true make 4. The callback answers false, meaning do not go
      // on, so a call stops after one shape.
      int calls = 1;
      while (!steps.render(picture.canvas, [] { return false; })) ++calls;
      EXPECT_EQ(calls, 4) << c.name;
    } else {
      // One step of four cannot finish the page, so the result must be false. The drawing then has
      // to render the remaining shapes itself.
      for (int i = 0; i < c.renderSteps; ++i)
        EXPECT_FALSE(steps.render(picture.canvas, [] { return false; })) << c.name;
    }
    Resized resized;
    // Counted like the render calls. The callback answers true when the picture is to be drawn at
    // once, so one call goes through all the shapes, and false when it is to stop after a shape.
    int drawCalls = 1;
    while (!steps.draw(picture.canvas, resized.callback(), [&] { return !c.drawInSteps; })) ++drawCalls;
    EXPECT_EQ(drawCalls, c.drawSteps) << c.name;
    // Rendering must be complete here even in the cases that called render once or not at all.
    EXPECT_TRUE(steps.rendered() && steps.drawn()) << c.name;
    EXPECT_EQ(steps.size().width, onceSize.width) << c.name;
    EXPECT_EQ(steps.size().height, onceSize.height) << c.name;
    EXPECT_EQ(steps.size().scale, onceSize.scale) << c.name;
    // One resize when something fits and none when nothing does, however many calls the drawing
    // was spread over.
    EXPECT_EQ(resized.calls, onceResized.calls) << c.name;
    // The whole recorded sequence is compared, so a state change lost or repeated at a step's
    // boundary fails the test even if the strokes are the same.
    EXPECT_EQ(picture.calls(), once.calls()) << c.name;
    // The dark stroke must appear exactly when the target has a width. This catches shapes drawn
    // with the light display lists they had before the steps.
    EXPECT_EQ(picture.exactly(darkStroke) > 0, c.options.targetSize.width > 0) << c.name;
    // A drawn picture draws nothing more.
    const std::size_t drawn = picture.calls().size();
    EXPECT_TRUE(steps.draw(picture.canvas, resized.callback(), [] { return true; })) << c.name;
    EXPECT_EQ(picture.calls().size(), drawn) << c.name;
    // The document is shared by the cases, so the page goes back to the light palette before the
    // next one.
    d.page().update(d.canvas());
  }
}

}  // namespace
}  // namespace velmo
