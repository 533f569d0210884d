#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "model/coords/canvas_utils.h"
#include "model/coords/check.h"
#include "testkit/coords/view_transform.h"

namespace velmo {
namespace {

using namespace canvasUtils;

void expectNear(const Point& actual, const Point& expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// A shape turned by `rotate` about its centre inside an optional turned parent: enough of a shape
// to exercise the conversions that only need its frame, box and outline.
struct FakeShape {
  Rect box;
  double rotate = 0;
  const FakeShape* parent = nullptr;

  Rect getBoundingRect() const { return box; }
  Path getOutline() const { return geometry::rectToPolygon(box); }
  template <class Canvas>
  Point localCoordTransform(const Canvas& canvas, const Point& p, bool recursive) const {
    const Point turned = geometry::rotate(p, rotate, geometry::center(box));
    return recursive && parent ? parent->localCoordTransform(canvas, turned, true) : turned;
  }
  template <class Canvas>
  Point localCoordTransformRev(const Canvas& canvas, const Point& p, bool recursive) const {
    const Point inParent = recursive && parent ? parent->localCoordTransformRev(canvas, p, true) : p;
    return geometry::rotate(inParent, -rotate, geometry::center(box));
  }
};

TEST(CoordsCanvasUtils, GlobalCanvasAndDisplayCoordinates) {
  ViewTransform canvas;
  canvas.origin = {10, 20};
  canvas.scale = 2;
  canvas.ratio = 2;
  EXPECT_EQ(gcs2ccs(canvas, {0, 0}), (Point{40, 80}));
  EXPECT_EQ(ccs2gcs(canvas, {40, 80}), (Point{0, 0}));
  EXPECT_EQ(gcs2dcs(canvas, {0, 0}), (Point{20, 40}));
  EXPECT_EQ(gcs2ccs(ViewTransform{}, {3, 4}), (Point{3, 4}));
  canvas.scale = 0.3;
  canvas.ratio = 1.5;
  expectNear(ccs2gcs(canvas, gcs2ccs(canvas, {-7.25, 13.5})), {-7.25, 13.5});
}

TEST(CoordsCanvasUtils, LocalCoordinatesRoundTripThroughRotatedAncestors) {
  ViewTransform canvas;
  canvas.origin = {5, -5};
  canvas.scale = 1.5;
  const FakeShape parent{{{0, 0}, {100, 50}}, 90};
  const FakeShape child{{{10, 10}, {30, 20}}, 30, &parent};
  const Point p{12, 18};
  expectNear(gcs2lcs(canvas, child, lcs2gcs(canvas, child, p)), p);
  expectNear(ccs2lcs(canvas, child, lcs2ccs(canvas, child, p)), p);
  // The child's centre is fixed by its own turn, then turned about the parent's centre (50, 25).
  expectNear(lcs2gcs(canvas, child, {20, 15}), {60, -5});
  expectNear(lcs2ccs(canvas, child, {20, 15}), {97.5, -15});
}

TEST(CoordsCanvasUtils, AngleInCanvasIsTheOnScreenTurn) {
  ViewTransform canvas;
  canvas.scale = 3;
  const FakeShape upright{{{0, 0}, {40, 20}}, 0};
  EXPECT_NEAR(angleInCCS(canvas, upright), 0, 1e-9);
  const FakeShape turned{{{0, 0}, {40, 20}}, 30};
  EXPECT_NEAR(angleInCCS(canvas, turned), 30, 1e-9);
  // A horizontal line has no height; the 10-unit margin still gives its right edge a direction.
  const FakeShape line{{{0, 0}, {40, 0}}, 30};
  EXPECT_NEAR(angleInCCS(canvas, line), 30, 1e-9);
  const FakeShape page{{{0, 0}, {500, 500}}, 300};
  const FakeShape nested{{{0, 0}, {40, 20}}, 100, &page};
  EXPECT_NEAR(angleInCCS(canvas, nested), 40, 1e-9);  // 100 + 300 wraps into [0, 360)
}

TEST(CoordsCanvasUtils, BoxesOfTheTurnedOutline) {
  ViewTransform canvas;
  canvas.scale = 2;
  canvas.ratio = 1;
  const FakeShape shape{{{0, 0}, {20, 10}}, 90};
  // Turned a quarter about (10, 5): the box becomes 10 wide and 20 high around the same centre.
  const Rect g = boxInGCS(canvas, shape);
  expectNear(g.p1, {5, -5});
  expectNear(g.p2, {15, 15});
  const Rect c = boxInCCS(canvas, shape);
  expectNear(c.p1, {10, -10});
  expectNear(c.p2, {30, 30});
}

TEST(CoordsCanvasUtils, CssColorOfTokens) {
  EXPECT_EQ(toCssColor("$blue9"), "var(--colors-blue9)");
  EXPECT_EQ(toCssColor("$transparent"), "var(--colors-transparent)");
  for (const char* text : {"#ff0000", "red", "", "rgb(0, 0, 0)"}) EXPECT_EQ(toCssColor(text), text);
  // A token can only name a variable: text that would break out of var() never reaches the style.
  for (const char* hostile : {"$x);background:url(evil)", "$a b", "$slate4;", "$red}"}) {
    EXPECT_EQ(toCssColor(hostile), "#7f7f7f") << hostile;
  }
}

TEST(CoordsCanvasUtils, CssFontText) {
  EXPECT_EQ(toCssFont("italic", 700, 16, "Inter"), "italic 700 16px \"Inter\"");
  EXPECT_EQ(toCssFont("italic", 700, "1em", "Inter"), "italic 700 1em \"Inter\"");
  EXPECT_EQ(toCssFont("normal", "bold", 12.5, "Noto Sans"), "normal bold 12.5px \"Noto Sans\"");
  // Texts from documents cannot end the family string or add to the font text.
  EXPECT_EQ(toCssFont("normal", 400, 16, "A\" 99px x\\"), "normal 400 16px \"A\\\" 99px x\\\\\"");
  EXPECT_EQ(toCssFont("normal", 400, 16, "A\nB"), "normal 400 16px \"A\\a B\"");
  EXPECT_EQ(toCssFont("oblique 10deg", 400, 16, "Inter"), "oblique 10deg 400 16px \"Inter\"");
  EXPECT_EQ(toCssFont("italic; x", 400, 16, "Inter"), "normal 400 16px \"Inter\"");
}

TEST(CoordsCanvasUtils, SvgPathFromStroke) {
  const Path points{{0, 0}, {2, 0}, {4, 2}, {6, 2}};
  EXPECT_EQ(getSvgPathFromStroke(points), "M0.00,0.00 Q2.00,0.00 3.00,1.00 T5.00,2.00 Z");
  EXPECT_EQ(getSvgPathFromStroke(points, false), "M0.00,0.00 Q2.00,0.00 3.00,1.00 T5.00,2.00 ");
  EXPECT_EQ(getSvgPathFromStroke({{0, 0}, {1, 1}, {2, 2}}), "");
  EXPECT_EQ(getSvgPathFromStroke({{0, 0}, {0, 2}, {2, 2}, {2, 0}, {0, 0}}),
            "M0.00,0.00 Q0.00,2.00 1.00,2.00 T2.00,1.00 1.00,0.00 Z");
}

TEST(CoordsCanvasUtils, SvgNumbersRoundLikeJavaScriptToFixed) {
  // Exact binary halves go away from zero; decimals stored just below a half go down.
  const struct {
    double value;
    const char* text;
  } cases[] = {{0.125, "0.13"}, {-0.125, "-0.13"},    {0.375, "0.38"},     {1.005, "1.00"},
               {2.675, "2.67"}, {0.005, "0.01"},      {-0.005, "-0.01"},   {-0.001, "-0.00"},
               {-0.0, "0.00"},  {999.995, "1000.00"}, {123.456, "123.46"}, {1e-7, "0.00"},
               {1.115, "1.11"}, {0.045, "0.04"}};
  for (const auto& c : cases) {
    const Path points{{c.value, 0}, {0, 0}, {0, 0}, {0, 0}};
    const std::string path = getSvgPathFromStroke(points);
    EXPECT_EQ(path.substr(1, path.find(',') - 1), c.text) << c.value;
  }
}

TEST(CoordsCheck, FailsWithTheGivenMessageOnlyWhenFalse) {
  EXPECT_NO_THROW(check(true, "unused"));
  try {
    check(false, "A constraint of 'x' already defined.");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "A constraint of 'x' already defined.");
  }
}

}  // namespace
}  // namespace velmo
