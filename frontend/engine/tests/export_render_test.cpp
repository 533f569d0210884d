// Image export: the area and pixel size planned before drawing, drawing onto a surface and into
// SVG, and the editor's own rendering left as it was whatever the export does.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/shapes/page.h"
#include "export/export_plan.h"
#include "export/export_render.h"
#include "graphics/context/css_color.h"
#include "model/colors/palette.h"
#include "shapes_test_support.h"
#include "svg_xml_support.h"

namespace velmo {
namespace {

using test::fromJson;

// A 100 × 50 rectangle at (10, 20) whose viewport is its box (no stroke, no roughness, no shadow).
std::string rectangle(const std::string& id, double left, double top, const std::string& more = "") {
  // The extra text must start with a comma, as it goes straight after the last fixed key. It may
  // repeat a key, such as strokeWidth or fillColor: the tests count on the later value winning.
  return R"({"id":")" + id + R"(","type":"Rectangle","left":)" + std::to_string(left) + R"(,"top":)" +
         std::to_string(top) +
         R"(,"width":100,"height":50,"strokeWidth":0,"roughness":0,"fillStyle":"solid","fillColor":"$red9")" +
         more + "}";
}

std::shared_ptr<Page> pageWith(const std::vector<std::string>& children) {
  std::string list;
  for (const std::string& child : children) list += (list.empty() ? "" : ",") + child;
  auto page = fromJson<Page>(R"({"id":"p","type":"Page","children":[)" + list + "]}");
  // The canvas lives only until this function returns, and it carries the light palette. A test
  // that exports in dark thus starts from a page updated with light colours and shows whether the
  // export resolves them anew.
  test::RecordingCanvas editor;
  editor.canvas.colorVariables = themePalettes().light;
  page->update(editor.canvas);
  return page;
}

Shape* shapeOf(Page& page, const std::string& id) {
  // The pointer is not owning: it is good only while the page keeps the shape, so callers hold the
  // shared page for as long as they use it.
  return asShape(page.find([&](Obj& object) { return object.id() == id; }));
}

// The palette entry is dereferenced without a check, so "background" has to exist in both
// palettes.
std::string lightBackground() { return *themePalettes().light.find("background"); }
std::string darkBackground() { return *themePalettes().dark.find("background"); }

// What replaying every shape's own display list paints: the editor's view of the page.
std::vector<std::string> editorReplay(Page& page) {
  // A fresh recorder for each call, so two replays of the same page can be compared call for call.
  test::RecordingCanvas surface;
  page.draw(surface.canvas);
  return surface.calls();
}

TEST(ExportPlan, PixelSizeOfTheArea) {
  struct Case {
    const char* name;
    std::vector<std::string> children;
    std::vector<std::string> selected;
    double scale, margin;
    int width, height;
    Rect area;
  };
  // The area is the union of the viewports, widened by the margin on each side; the pixel size is
  // that area times the scale. In the first case 10 - 8 = 2 and 110 + 8 = 118 make 116 across, and
  // 12 to 78 makes 66 down. Scale 2 doubles the pixels but leaves the area alone. An empty page
  // counts as the point (0, 0), so margin 8 gives 16 × 16.
  const std::vector<Case> cases = {
      {"one rectangle, defaults", {rectangle("a", 10, 20)}, {"a"}, 1, 8, 116, 66, {{2, 12}, {118, 78}}},
      {"scale 2", {rectangle("a", 10, 20)}, {"a"}, 2, 8, 232, 132, {{2, 12}, {118, 78}}},
      {"margin 0", {rectangle("a", 10, 20)}, {"a"}, 1, 0, 100, 50, {{10, 20}, {110, 70}}},
      {"scale 0.5 rounds partial pixels up",
       {rectangle("a", 10, 20)},
       {"a"},
       0.5,
       1,
       51,
       26,
       {{9, 19}, {111, 71}}},
      {"no selection: the whole page",
       {rectangle("a", 10, 20), rectangle("b", 200, 20)},
       {},
       1,
       0,
       290,
       50,
       {{10, 20}, {300, 70}}},
      {"a selection of one of two",
       {rectangle("a", 10, 20), rectangle("b", 200, 20)},
       {"b"},
       1,
       0,
       100,
       50,
       {{200, 20}, {300, 70}}},
      {"empty page: twice the margin", {}, {}, 1, 8, 16, 16, {{-8, -8}, {8, 8}}},
      {"viewport widened by stroke and roughness",
       {rectangle("a", 10, 20, R"(,"strokeWidth":4,"roughness":2)")},
       {"a"},
       1,
       0,
       110,
       60,
       {{5, 15}, {115, 75}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto page = pageWith(test.children);
    std::vector<Shape*> shapes;
    for (const std::string& id : test.selected) shapes.push_back(shapeOf(*page, id));
    ExportImageOptions options;
    options.scale = test.scale;
    options.margin = test.margin;
    const ExportPlan plan = planExport(*page, shapes, options);
    EXPECT_EQ(plan.pixelWidth, test.width);
    EXPECT_EQ(plan.pixelHeight, test.height);
    // The area is in document units and unaffected by the scale, unlike the pixel size above.
    EXPECT_DOUBLE_EQ(plan.area.p1.x, test.area.p1.x);
    EXPECT_DOUBLE_EQ(plan.area.p1.y, test.area.p1.y);
    EXPECT_DOUBLE_EQ(plan.area.p2.x, test.area.p2.x);
    EXPECT_DOUBLE_EQ(plan.area.p2.y, test.area.p2.y);
    // With no selection the plan's list stays empty too, although the area covers the page: an
    // empty list stands for the whole page and is not expanded here.
    EXPECT_EQ(plan.shapes.size(), test.selected.size());
  }
}

// A bad request has to fail in planning, before a surface of that size is needed. NaN is listed
// apart because it slips through a plain comparison with zero, and infinity because it is above
// zero.
TEST(ExportPlan, RefusedBeforeAnythingIsDrawn) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    std::vector<std::string> children;
    double scale, margin;
    std::string format;
    std::string message;
  };
  const std::string scaleMessage = "The export scale must be a number above zero";
  const std::string marginMessage = "The export margin must be a number of at least zero";
  // The rectangle is 100 × 50, so scale 200 asks for 20000 × 10000. At 163.85 the height is
  // 8192.5, which counts as 8193. The margin of 1e300 gives sides far beyond the range of int, so
  // the limit has to be tested on the floating-point size before it is converted.
  const std::vector<Case> cases = {
      {"scale 0", {rectangle("a", 0, 0)}, 0, 8, "image/png", scaleMessage},
      {"negative scale", {rectangle("a", 0, 0)}, -1, 8, "image/png", scaleMessage},
      {"NaN scale", {rectangle("a", 0, 0)}, nan, 8, "image/png", scaleMessage},
      {"infinite scale", {rectangle("a", 0, 0)}, inf, 8, "image/png", scaleMessage},
      {"negative margin", {rectangle("a", 0, 0)}, 1, -1, "image/png", marginMessage},
      {"NaN margin", {rectangle("a", 0, 0)}, 1, nan, "image/png", marginMessage},
      {"unknown format",
       {rectangle("a", 0, 0)},
       1,
       8,
       "image/bmp",
       "Unknown export format: images are exported as image/png, image/jpeg or image/webp"},
      {"empty page at margin 0",
       {},
       1,
       0,
       "image/png",
       "Nothing to export: the picture would be 0 x 0 pixels"},
      {"a side over the limit",
       {rectangle("a", 0, 0)},
       200,
       0,
       "image/png",
       "The picture would be 20000 x 10000 pixels; an export is at most 16384 pixels on each side"},
      {"just over at scale",
       {rectangle("a", 0, 0)},
       163.85,
       0,
       "image/png",
       "The picture would be 16385 x 8193 pixels; an export is at most 16384 pixels on each side"},
      {"a huge margin",
       {},
       1,
       1e300,
       "image/png",
       "The picture would be 2e+300 x 2e+300 pixels; an export is at most 16384 pixels on each side"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto page = pageWith(test.children);
    ExportImageOptions options;
    options.scale = test.scale;
    options.margin = test.margin;
    options.format = test.format;
    try {
      // The empty list asks for the whole page, which lets the childless page reach the check for
      // a 0 x 0 picture.
      planExport(*page, {}, options);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), test.message);
    }
  }
  // The largest accepted picture: 16384 on a side.
  auto page = pageWith({rectangle("a", 0, 0)});
  ExportImageOptions largest;
  // 100 × 163.84 = 16384 and 50 × 163.84 = 8192: the limit itself is still accepted, while 163.85
  // in the table above goes one pixel over.
  largest.scale = 163.84;
  largest.margin = 0;
  const ExportPlan plan = planExport(*page, {}, largest);
  EXPECT_EQ(plan.pixelWidth, 16384);
  EXPECT_EQ(plan.pixelHeight, 8192);
}

TEST(ExportPlan, ShapesOfAnotherPageAreRefusedAndJpegFillsItsBackground) {
  auto page = pageWith({rectangle("a", 0, 0)});
  auto other = pageWith({rectangle("x", 0, 0)});
  // A plan draws shapes of one page only, so a pointer into another page is refused even though
  // the shape itself is valid.
  EXPECT_THROW(planExport(*page, {shapeOf(*other, "x")}, {}), std::runtime_error);
  for (const std::string format : {"image/png", "image/webp", "image/jpeg"}) {
    ExportImageOptions options;
    options.format = format;
    options.fillBackground = false;
    // JPEG has no transparency, so planning turns the background on whatever the caller asked. The
    // change is made in the plan's own options, which is why drawing must read those and not the
    // caller's.
    EXPECT_EQ(planExport(*page, {}, options).options.fillBackground, format == "image/jpeg") << format;
  }
}

TEST(ExportDraw, BackgroundInRawPixelsThenShapesUnderTheAreaTransform) {
  struct Case {
    double scale;
    bool dark, fillBackground;
    std::string format;
    std::string translate, scaleCall;
  };
  // The shift is minus the area's corner times the scale: the corner (2, 12) gives -2 -12 at scale
  // 1 and -4 -24 at scale 2. The last case asks for no background, but its format forces one.
  const std::vector<Case> cases = {
      {1, false, true, "image/png", "translate -2 -12", "scale 1 1"},
      {2, true, true, "image/png", "translate -4 -24", "scale 2 2"},
      {1, false, false, "image/png", "translate -2 -12", "scale 1 1"},
      {1, true, false, "image/jpeg", "translate -2 -12", "scale 1 1"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.scale);
    SCOPED_TRACE(test.format);
    auto page = pageWith({rectangle("a", 10, 20)});
    ExportImageOptions options;
    options.scale = test.scale;
    options.dark = test.dark;
    options.fillBackground = test.fillBackground;
    options.format = test.format;
    std::vector<std::string> hooks;
    options.prerender = [&](Canvas&, double w, double h, const ExportImageOptions&) {
      hooks.push_back("pre " + RecordingContext::number(w) + " " + RecordingContext::number(h));
    };
    options.postrender = [&](Canvas&, double w, double h, const ExportImageOptions&) {
      hooks.push_back("post " + RecordingContext::number(w) + " " + RecordingContext::number(h));
    };
    const ExportPlan plan = planExport(*page, {shapeOf(*page, "a")}, options);
    RecordingElement surface;
    drawShapesForExport(surface, *page, plan);
    const std::vector<std::string>& calls = surface.context.calls;
    // The hooks get the area's size in document units: it stays 116 × 66 at scale 2, where the
    // picture is 232 × 132 pixels.
    EXPECT_EQ(hooks, (std::vector<std::string>{"pre 116 66", "post 116 66"}));
    const bool filled = test.fillBackground || test.format == "image/jpeg";
    const std::string background = test.dark ? darkBackground() : lightBackground();
    const std::string rect =
        "fillRect 0 0 " + std::to_string(plan.pixelWidth) + " " + std::to_string(plan.pixelHeight);
    // The rectangle is given in final pixels, so it covers the picture only if it is drawn before
    // the scale is applied; at scale 2 it would otherwise be twice too large.
    auto at = std::find(calls.begin(), calls.end(), rect);
    ASSERT_EQ(at != calls.end(), filled);
    if (filled) {
      // The search stops at the fillRect call, so the colour has to be set before the fill. If it
      // is missing, find returns the end of that range and the check fails.
      EXPECT_EQ(std::find(calls.begin(), at, "fillStyle " + background) != at, true) << background;
    }
    auto translate = std::find(calls.begin(), calls.end(), test.translate);
    ASSERT_NE(translate, calls.end());
    ASSERT_NE(translate + 1, calls.end());
    // The order matters: canvas transforms apply to points last call first, so points are scaled
    // and then moved by a shift in pixels. Swapped, the shift would be scaled a second time.
    EXPECT_EQ(*(translate + 1), test.scaleCall);
    // The rectangle's fill resolves through the export's palette.
    const std::string red = *(test.dark ? themePalettes().dark : themePalettes().light).find("red9");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "fillStyle " + red), calls.end()) << red;
  }
}

TEST(ExportDraw, TheEditorsRenderingIsUntouchedEvenWhenAHookFails) {
  auto page = pageWith({rectangle("a", 10, 20), rectangle("b", 200, 20, R"(,"fillColor":"$blue9")")});
  // Taken before any export and compared after each one, so a trace left by an earlier case would
  // also show in the later ones.
  const std::vector<std::string> before = editorReplay(*page);
  ASSERT_FALSE(before.empty());
  struct Case {
    const char* name;
    bool failBefore, failAfter;
  };
  for (const Case& test : {Case{"no failure", false, false}, Case{"prerender fails", true, false},
                           Case{"postrender fails", false, true}}) {
    SCOPED_TRACE(test.name);
    ExportImageOptions options;
    // Dark differs from the palette the page was updated with, so colours left behind by an export
    // would show up in the replay.
    options.dark = true;
    if (test.failBefore)
      options.prerender = [](Canvas&, double, double, const ExportImageOptions&) {
        throw std::runtime_error("hook");
      };
    if (test.failAfter)
      options.postrender = [](Canvas&, double, double, const ExportImageOptions&) {
        throw std::runtime_error("hook");
      };
    const ExportPlan plan = planExport(*page, {}, options);
    RecordingElement surface;
    if (test.failBefore || test.failAfter) {
      EXPECT_THROW(drawShapesForExport(surface, *page, plan), std::runtime_error);
      // Both ways of drawing run the hooks, and both must let the exception out to the caller.
      // Whatever they change for the export has to be put back on that path as well, which the
      // replay below verifies.
      EXPECT_THROW(renderShapesToSvg(*page, plan), std::runtime_error);
    } else {
      drawShapesForExport(surface, *page, plan);
      renderShapesToSvg(*page, plan);
    }
    EXPECT_EQ(editorReplay(*page), before);
  }
}

TEST(ExportSvg, ADocumentOfTheAreaWithPaintOrderStyleAndFullTransforms) {
  test::ServicesScope services;
  auto page = pageWith({rectangle("a", 10, 20, R"(,"rotate":90)"),
                        R"({"id":"i","type":"Image","left":0,"top":0,"width":10,"height":10,"strokeWidth":0,)"
                        R"("imageData":"data:image/png;base64,iVBORw0KGgo="})"});
  ExportImageOptions options;
  options.scale = 2;
  const ExportPlan plan = planExport(*page, {shapeOf(*page, "a")}, options);
  // Turned by 90 degrees about its centre (60, 45), the rectangle covers x 35 to 85 and y -5 to
  // 95. With margin 8 the area is 66 × 116, so scale 2 gives 132 × 232. The corner at (35, -5)
  // lands at (35 - 27) × 2 = 16 and (-5 + 13) × 2 = 16.
  ASSERT_EQ(plan.pixelWidth, 132);
  ASSERT_EQ(plan.pixelHeight, 232);
  const std::string css = "@font-face { font-family: \"Virgil\"; }";
  const test::Node root = test::parsed(renderShapesToSvg(*page, plan, css));
  test::expectOwnVocabulary(root);
  EXPECT_EQ(root.attr("width"), "132");
  EXPECT_EQ(root.attr("height"), "232");
  ASSERT_FALSE(root.children.empty());
  ASSERT_EQ(root.children[0].name, "defs");
  ASSERT_EQ(root.named("style").size(), 1u);
  EXPECT_EQ(root.children[0].children.at(0).name, "style");
  // The quotes in the style text have to survive writing and parsing unchanged, or the font rule
  // would no longer apply.
  EXPECT_EQ(root.children[0].children.at(0).text, css);
  const std::vector<const test::Node*> elements = test::drawn(root);
  ASSERT_GE(elements.size(), 2u);
  // The background in raw pixels, with the light palette.
  EXPECT_EQ(elements[0]->name, "rect");
  EXPECT_EQ(elements[0]->attr("width"), "132");
  EXPECT_EQ(elements[0]->attr("fill"), hexRgb(*parseCssColor(lightBackground())));
  // The rotated rectangle: its corners land at (16, 16)–(116, 216) only under the full transform
  // (rotation about its centre, the area's origin and the scale).
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  int paths = 0;
  // Starts at 1 because element 0 is the background, whose corners would widen the bounds to the
  // whole picture.
  for (std::size_t i = 1; i < elements.size(); ++i) {
    if (elements[i]->name != "path") continue;
    ++paths;
    // SVG paints the fill before the stroke by default; this order puts the stroke underneath, so
    // the attribute must be on each path.
    EXPECT_EQ(elements[i]->attr("paint-order"), "stroke fill markers");
    for (auto [x, y] : test::devicePoints(*elements[i])) {
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  // Without a path the bounds would keep their starting values of 1e9, and the checks below would
  // fail with a misleading message.
  ASSERT_GE(paths, 1);
  EXPECT_NEAR(minX, 16, 1e-6);
  EXPECT_NEAR(minY, 16, 1e-6);
  EXPECT_NEAR(maxX, 116, 1e-6);
  EXPECT_NEAR(maxY, 216, 1e-6);
  // Only the selection is drawn: no picture.
  EXPECT_TRUE(root.named("image").empty());

  // The whole page: the image shape's picture is written as its data address.
  ExportImageOptions whole;
  whole.fillBackground = false;
  const test::Node all = test::parsed(renderShapesToSvg(*page, planExport(*page, {}, whole)));
  test::expectOwnVocabulary(all);
  const std::vector<const test::Node*> pictures = all.named("image");
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0]->attr("href"), "data:image/png;base64,iVBORw0KGgo=");
  // No style text was passed this time, so no style element may be written.
  EXPECT_TRUE(all.named("style").empty());
  for (const test::Node* element : test::drawn(all)) EXPECT_NE(element->attr("width"), "132");
}

}  // namespace
}  // namespace velmo
