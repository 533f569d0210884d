// Rendering of shapes into their display lists: borders, corners, shadows, ellipse outlines,
// text, images and icons; the replay onto a context; scripts and their checks.
#include <gtest/gtest.h>

#include <cmath>

#include "document/shapes/box_kinds.h"
#include "document/shapes/icon.h"
#include "document/shapes/image.h"
#include "document/shapes/page.h"
#include "document/shapes/script_budget.h"
#include "shapes_test_support.h"

namespace velmo {
namespace {

using test::fromJson;
using test::recordNames;
using test::recordsOf;

// A box of 200 × 100 at (0, 0) with the given extra keys, rendered.
template <class T = Box>
std::shared_ptr<T> rendered(test::RecordingCanvas& surface, const std::string& type,
                            const std::string& extra) {
  // The extra keys follow the default size, so a caller may repeat width and height: the icon test
  // passes 48 × 24, and its mapped coordinates show that the later value of a repeated key wins. T
  // has to fit the type name, because fromJson ends in a dynamic cast that yields null for a
  // mismatch and the update below dereferences the result.
  auto shape = fromJson<T>(R"({"id":"s","type":")" + type + R"(","width":200,"height":100)" +
                           (extra.empty() ? "" : "," + extra) + "}");
  // The display list is filled by update, so the tests can read records from the returned shape
  // without drawing it first.
  shape->update(surface.canvas);
  return shape;
}

// With a shorter side of 100, a percentage and its length are the same number: -25 gives 25.
// Results stop at half that side, so -80 and -60 both give 50, while the positive 5 is taken as a
// length.
TEST(BoxRender, ComputeCornersTakesNegativeValuesAsPercentOfTheShorterSide) {
  test::RecordingCanvas surface;
  EXPECT_EQ(rendered(surface, "Box", R"("corners":[-25,0,0,-80])")->computeCorners(), Radii(25, 0, 0, 50));
  EXPECT_EQ(rendered(surface, "Box", R"("corners":[5,-10,-50,-60])")->computeCorners(), Radii(5, 10, 50, 50));
  // A null list from a document reads as square corners.
  EXPECT_EQ(rendered(surface, "Box", R"("corners":null)")->computeCorners(), Radii(0));
}

// Each case turns the recorded border into one text and compares it whole. For top and bottom
// only, the top line runs from 10 (top-left radius) to 200 - 20 = 180, and the bottom line from 40
// to 200 - 30 = 170. An open chain starts after the missing side: without the right side it begins
// at (170, 100) and ends at (180, 0).
TEST(BoxRender, BorderSides) {
  struct Case {
    const char* borders;
    std::vector<std::string> records;  // after the fill
    const char* detail;                // lines "x1,y1-x2,y2;" or the path commands
  };
  // Corners: top-left 10, top-right 20, bottom-right 30, bottom-left 40 (all within 200 × 100).
  const Case cases[] = {
      {"[true,true,true,true]", {"strokeRoundRect"}, ""},
      {"[false,false,false,false]", {}, ""},
      {"[true,false,false,false]", {"line"}, "10,0-180,0;"},
      {"[false,false,false,true]", {"line"}, "0,10-0,60;"},
      // Opposite sides: two lines, each shortened by its corners, left to right or top to bottom.
      {"[true,false,true,false]", {"line", "line"}, "10,0-180,0;40,100-170,100;"},
      {"[false,true,false,true]", {"line", "line"}, "200,20-200,70;0,10-0,60;"},
      // Adjacent sides: one path clockwise from the chain's free end, quarter arcs at corners.
      {"[true,true,false,false]", {"strokePath"}, "M10,0 L180,0 A20,20,0,0,1,200,20 L200,70 "},
      {"[false,true,true,true]",
       {"strokePath"},
       "M200,20 L200,70 A30,30,0,0,1,170,100 L40,100 A40,40,0,0,1,0,60 L0,10 "},
      {"[true,false,true,true]",
       {"strokePath"},
       "M170,100 L40,100 A40,40,0,0,1,0,60 L0,10 A10,10,0,0,1,10,0 L180,0 "},
  };
  for (const auto& c : cases) {
    test::RecordingCanvas surface;
    auto box = rendered(surface, "Box", std::string(R"("corners":[10,20,30,40],"borders":)") + c.borders);
    std::vector<std::string> names = recordNames(*box);
    // Stops the test before front() and erase() touch an empty list, which would be undefined
    // behaviour.
    ASSERT_FALSE(names.empty()) << c.borders;
    EXPECT_EQ(names.front(), "fillRoundRect") << c.borders;
    // The fill comes first whatever the borders are, so it is checked once here and dropped; the
    // case table then lists border records alone.
    names.erase(names.begin());
    EXPECT_EQ(names, c.records) << c.borders;
    std::string detail;
    // Lines and paths are appended to the same text, so a case that expects one kind also fails if
    // the other kind is recorded beside it. The empty detail of the first two cases means neither
    // kind may appear.
    for (const auto& line : recordsOf<display::Line>(*box)) {
      detail += RecordingContext::number(line.x1) + "," + RecordingContext::number(line.y1) + "-" +
                RecordingContext::number(line.x2) + "," + RecordingContext::number(line.y2) + ";";
    }
    for (const auto& path : recordsOf<display::StrokePath>(*box)) {
      for (const auto& item : path.path) {
        detail += item.command;
        // Commas go between values only, so a command reads as "L180,0", with the space after it
        // added once the values are done.
        for (std::size_t i = 0; i < item.values.size(); ++i) {
          detail += (i ? "," : "") + RecordingContext::number(item.values[i]);
        }
        detail += " ";
      }
    }
    EXPECT_EQ(detail, c.detail) << c.borders;
  }
}

// The stroke is centred on its rectangle, so the border position moves that rectangle by half the
// stroke width. With width 4, inside gives 2 to 198 across and outside gives -2 to 202. A width of
// zero records no stroke even where single sides are switched on.
TEST(BoxRender, StrokeWidthFillStyleAndBorderPosition) {
  struct Case {
    const char* extra;
    std::vector<std::string> records;
    double x1, y1, x2, y2;  // of the stroked rectangle, when there is one
  };
  const Case cases[] = {
      {R"("strokeWidth":0,"borders":[true,false,true,false])", {"fillRoundRect"}, 0, 0, 0, 0},
      {R"("fillStyle":"none")", {"strokeRoundRect"}, 0, 0, 200, 100},
      {R"("strokeWidth":4,"borderPosition":"inside")", {"fillRoundRect", "strokeRoundRect"}, 2, 2, 198, 98},
      {R"("strokeWidth":4,"borderPosition":"outside")",
       {"fillRoundRect", "strokeRoundRect"},
       -2,
       -2,
       202,
       102},
  };
  for (const auto& c : cases) {
    test::RecordingCanvas surface;
    auto box = rendered(surface, "Rectangle", c.extra);
    EXPECT_EQ(recordNames(*box), c.records) << c.extra;
    // The loop body does not run without a stroked rectangle, so the zeros in the first case are
    // never compared. The record keeps a width and height, which are added to the origin here to
    // match the corner form of the table.
    for (const auto& r : recordsOf<display::StrokeRoundRect>(*box)) {
      EXPECT_EQ((std::vector<double>{r.x, r.y, r.x + r.w, r.y + r.h}),
                (std::vector<double>{c.x1, c.y1, c.x2, c.y2}))
          << c.extra;
    }
  }
}

// The padding list runs top, right, bottom, left: the text starts at x = 20 from the last value
// and lies below y = 10 from the first. Its exact y depends on font measures, so only a range is
// checked.
TEST(BoxRender, TextIsDrawnInTheInnerBoxEvenWithoutFill) {
  test::RecordingCanvas surface;
  auto box = rendered(surface, "Rectangle",
                      R"("fillStyle":"none","strokeWidth":0,"padding":[10,0,0,20],"vertAlign":"top",)"
                      R"("text":{"type":"doc","content":[{"type":"paragraph","attrs":{"textAlign":"left"},)"
                      R"("content":[{"type":"text","text":"Hi"}]}]})");
  const auto texts = recordsOf<display::FillText>(*box);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Hi");
  EXPECT_EQ(texts[0].x, 20);
  EXPECT_GT(texts[0].y, 10);
  EXPECT_LT(texts[0].y, 40);
  // Switched off while the editor edits the text in place.
  box->allowRenderText = false;
  // The flag takes effect when the records are built, so the shape needs another update before the
  // text is gone from the list.
  box->update(surface.canvas);
  EXPECT_TRUE(recordsOf<display::FillText>(*box).empty());
}

// The shadow adds a fill but no stroke of its own, which is why three records are expected and not
// four. Both fills have the same type, so their order is told from colour and position.
TEST(BoxRender, ShadowsComeBeforeTheBodyMovedByTheOffset) {
  test::RecordingCanvas surface;
  auto box = rendered(surface, "Rectangle",
                      R"("shadow":true,"shadowColor":"#123456","shadowOffset":[5,6],"fillColor":"#ffffff")");
  EXPECT_EQ(recordNames(*box),
            (std::vector<std::string>{"fillRoundRect", "fillRoundRect", "strokeRoundRect"}));
  const auto fills = recordsOf<display::FillRoundRect>(*box);
  EXPECT_EQ(fills[0].fill.fillColor, "#123456");
  EXPECT_EQ((std::vector<double>{fills[0].x, fills[0].y}), (std::vector<double>{5, 6}));
  EXPECT_EQ(fills[1].fill.fillColor, "#ffffff");
  EXPECT_EQ(fills[1].x, 0);

  // A hachure body leaves no FillEllipse record, so the single one found has to be the shadow,
  // lying at the offset (5, 6).
  auto ellipse = rendered(surface, "Ellipse", R"("shadow":true,"shadowOffset":[5,6],"fillStyle":"hachure")");
  const auto ellipseFills = recordsOf<display::FillEllipse>(*ellipse);
  ASSERT_EQ(ellipseFills.size(), 1u);  // the shadow is solid; the hachure body is generated
  EXPECT_EQ((std::vector<double>{ellipseFills[0].x, ellipseFills[0].y}), (std::vector<double>{5, 6}));
}

// The one text run is recorded twice, so the two records differ only by the shadow: 3 to the
// right, 4 down, and in the shadow colour.
TEST(BoxRender, TextShadowIsDrawnFromACopy) {
  test::RecordingCanvas surface;
  const std::string textNode =
      R"({"type":"doc","content":[{"type":"paragraph","attrs":{"textAlign":"left"},"content":[)"
      R"({"type":"text","text":"Red","marks":[{"type":"textStyle","attrs":{"color":"#ff0000"}}]}]}]})";
  auto text = rendered<Text>(
      surface, "Text", R"("shadow":true,"shadowColor":"#000000","shadowOffset":[3,4],"text":)" + textNode);
  const std::string before = test::jsonOf(*text);
  const auto runs = recordsOf<display::FillText>(*text);
  // An assertion and not an expectation, since the lines below index both runs.
  ASSERT_EQ(runs.size(), 2u);
  // The shadow run first, in the shadow colour although the run has its own colour.
  EXPECT_EQ(runs[0].fontColor, "#000000");
  EXPECT_EQ(runs[1].fontColor, "#ff0000");
  EXPECT_EQ(runs[0].x - runs[1].x, 3);
  EXPECT_EQ(runs[0].y - runs[1].y, 4);
  EXPECT_EQ(test::jsonOf(*text), before);  // drawing changed nothing in the shape
}

// The outline is closed by repeating its first point, so 31 points are 30 steps around the ellipse
// and the cap shows up as the maximum plus one. A size of 0 × 0 still gets the smallest count, and
// 1e9 × 1e9 shows that a huge shape cannot make the list grow without bound.
TEST(BoxRender, EllipseOutlinePointCountsGrowWithSizeUpToACap) {
  struct Case {
    double w, h;
    std::size_t points;
  };
  const Case cases[] = {{20, 20, 31}, {200, 150, 71}, {0, 0, 31}, {1e9, 1e9, kMaxEllipseOutlinePoints + 1}};
  for (const auto& c : cases) {
    test::RecordingCanvas surface;
    auto ellipse = std::make_shared<Ellipse>();
    ellipse->assign("width", c.w);
    ellipse->assign("height", c.h);
    ellipse->update(surface.canvas);
    const Path& outline = ellipse->getOutline();
    // The size is asserted first because front() and back() need a point to refer to.
    ASSERT_EQ(outline.size(), c.points) << c.w;
    EXPECT_EQ(outline.front(), outline.back());
    EXPECT_EQ(outline.front(), (Point{c.w, c.h / 2}));  // starts at the rightmost point
  }
}

// An ellipse has no separate sides, so a list with only the top switched on still gives one full
// stroke. Inside with width 2 insets it by 1 on each side, leaving 200 - 2 = 198 by 100 - 2 = 98.
TEST(BoxRender, EllipseStrokeIgnoresBorderSides) {
  test::RecordingCanvas surface;
  auto ellipse = rendered(surface, "Ellipse",
                          R"("borders":[true,false,false,false],"strokeWidth":2,)"
                          R"("borderPosition":"inside")");
  EXPECT_EQ(recordNames(*ellipse), (std::vector<std::string>{"fillEllipse", "strokeEllipse"}));
  const auto stroke = recordsOf<display::StrokeEllipse>(*ellipse).at(0);
  EXPECT_EQ((std::vector<double>{stroke.x, stroke.y, stroke.w, stroke.h}),
            (std::vector<double>{1, 1, 198, 98}));
}

// The group's own list stays empty even with its shadow switched on, while drawing the group still
// reaches its member. Only the group is updated and drawn here, so both calls have to pass down
// the tree.
TEST(BoxRender, GroupDrawsOnlyItsMembers) {
  test::RecordingCanvas surface;
  auto group = fromJson<Group>(R"({"id":"g","type":"Group","width":10,"height":10,"shadow":true,"children":[)"
                               R"({"id":"m","type":"Rectangle","width":10,"height":10}]})");
  group->update(surface.canvas);
  EXPECT_TRUE(group->displayList().records.empty());
  group->draw(surface.canvas);
  EXPECT_EQ(surface.count("fillRect"), 0u);
  EXPECT_GT(surface.count("fill"), 0u);  // the member's body
}

// The 24 × 24 view box is stretched to 48 × 24 at (10, 20), so x becomes 10 + 2x and y becomes 20
// + y. Each usable element is recorded once for the shadow and once for the body, so index 1 is
// the body's copy in the checks below.
TEST(IconRender, ElementsMapFromTheViewBoxAndCurrentColorTakesTheShapeColours) {
  test::RecordingCanvas surface;
  auto icon = rendered<Icon>(
      surface, "Icon",
      R"("left":10,"top":20,"width":48,"height":24,"viewWidth":24,"viewHeight":24,"fillColor":"#00ff00",)"
      R"("strokeColor":"#0000ff","shadow":true,"shadowColor":"#111111","shadowOffset":[1,1],"data":[)"
      R"({"cmd":"circle","cx":12,"cy":12,"r":5,"fill":"currentColor"},)"
      R"({"cmd":"line","x1":0,"y1":0,"x2":24,"y2":24,"fill":"#ff0000"},)"
      R"({"cmd":"path","d":[["M",0,0],["l",12,12],["H",24],["v",-6],["A",2,2,0,0,1,24,24],["Z"]],"fill":"#abcdef","stroke":"none"},)"
      R"({"cmd":"path","d":[["L",1]]},)"
      R"({"cmd":"rect","x":1,"y":2,"w":3,"h":4,"r":1,"stroke":"#ff00ff"}])");
  // Shadow first (all elements in the shadow colour where they use the current colour), then body.
  const auto ellipses = recordsOf<display::FillEllipse>(*icon);
  ASSERT_EQ(ellipses.size(), 2u);
  EXPECT_EQ(ellipses[0].fill.fillColor, "#111111");
  EXPECT_EQ(ellipses[1].fill.fillColor, "#00ff00");
  // Circle at view (12, 12) radius 5: mapped centre (34, 32), radius 5 × 2 in both directions.
  EXPECT_EQ((std::vector<double>{ellipses[1].x, ellipses[1].y, ellipses[1].w, ellipses[1].h}),
            (std::vector<double>{24, 22, 20, 20}));
  const auto lines = recordsOf<display::Line>(*icon);
  ASSERT_EQ(lines.size(), 2u);  // a line is stroke only, whatever its fill
  EXPECT_EQ(lines[1].stroke.strokeColor, "#0000ff");
  // The view's corner (24, 24) lands on (10 + 48, 20 + 24) = (58, 44). A line keeps the separate
  // scales of the two axes, unlike the circle's radius.
  EXPECT_EQ((std::vector<double>{lines[1].x1, lines[1].y1, lines[1].x2, lines[1].y2}),
            (std::vector<double>{10, 20, 58, 44}));
  const auto paths = recordsOf<display::FillPath>(*icon);
  ASSERT_EQ(paths.size(), 2u);  // the malformed path is left out
  const PathItems& d = paths[1].path;
  EXPECT_EQ(d[0].values, (std::vector<double>{10, 20}));  // absolute: mapped
  EXPECT_EQ(d[1].values, (std::vector<double>{24, 12}));  // relative: only scaled
  EXPECT_EQ(d[2].values, (std::vector<double>{58}));      // H: x only
  EXPECT_EQ(d[3].values, (std::vector<double>{-6}));      // v: scaled by 1
  // The arc's radii are scaled per axis, 2 to 4 across and 2 to 2 down. The rotation and the two
  // flags pass through unchanged, and the end point is mapped like any absolute point.
  EXPECT_EQ(d[4].values, (std::vector<double>{4, 2, 0, 0, 1, 58, 44}));
  const auto rects = recordsOf<display::StrokeRoundRect>(*icon);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[1].stroke.strokeColor, "#ff00ff");
  // The position is mapped and the size only scaled: (1, 2) becomes (12, 22) and 3 × 4 becomes 6 ×
  // 4. The corner radius takes the horizontal factor, 1 to 2.
  EXPECT_EQ((std::vector<double>{rects[1].x, rects[1].y, rects[1].w, rects[1].h}),
            (std::vector<double>{12, 22, 6, 4}));
  EXPECT_EQ(rects[1].radius, Radii(2));

  // Without a view box there is no scale, and nothing is drawn.
  auto flat =
      rendered<Icon>(surface, "Icon", R"("viewWidth":0,"viewHeight":24,"data":[{"cmd":"circle","r":5}])");
  EXPECT_TRUE(recordsOf<display::FillEllipse>(*flat).empty());
}

// A refused address must not reach the image cache at all, so the calls to acquire are counted as
// well as the records. The match ignores case, as the GIF row shows, and takes the whole subtype,
// so "pngx" does not pass as "png".
TEST(ImageRender, OnlyImageDataAddressesAreUsedAndAChangeReplacesThePicture) {
  test::ServicesScope services;
  struct Case {
    const char* data;
    bool used;
  };
  const Case cases[] = {
      {"data:image/png;base64,AAAA", true},
      {"data:image/jpeg;base64,AAAA", true},
      {"DATA:image/GIF;base64,AAAA", true},
      {"data:image/webp;base64,AAAA", true},
      {"data:image/svg+xml,%3Csvg%3E", true},
      {"data:image/pngx;base64,AAAA", false},
      {"data:text/html,<script>", false},
      {"http://127.0.0.1:9/picture.png", false},
      {"file:///etc/passwd", false},
      {"velmo://app/picture.png", false},
      {"", false},
  };
  for (const auto& c : cases) {
    test::RecordingCanvas surface;
    // One fake cache serves all cases, so its call list is emptied to count this case alone. Its
    // handles are kept, which matters for the ids further down.
    services.images.acquired.clear();
    auto image = rendered<Image>(surface, "Image",
                                 std::string(R"("corners":[4,4,4,4],"imageData":")") + c.data + "\"");
    EXPECT_EQ(services.images.acquired.size(), c.used ? 1u : 0u) << c.data;
    EXPECT_EQ(recordsOf<display::DrawImage>(*image).size(), c.used ? 1u : 0u) << c.data;
  }

  test::RecordingCanvas surface;
  auto image = rendered<Image>(surface, "Image", R"("imageData":"data:image/png;base64,AAAA")");
  // The fake cache numbers new data in order of arrival. This PNG was the first in the table and
  // gets id 1 again; the five accepted rows used 1 to 5, so the BBBB picture becomes 6.
  const ImageHandle first = *image->imageHandle();
  image->update(surface.canvas);
  // Updating with unchanged data must keep the same handle.
  EXPECT_EQ(image->imageHandle()->id, first.id);
  image->assign("imageData", "data:image/png;base64,BBBB");
  image->update(surface.canvas);
  EXPECT_NE(image->imageHandle()->id, first.id);
  image->assign("imageData", "data:image/png;base64,AAAA");  // as undo would
  image->update(surface.canvas);
  EXPECT_EQ(image->imageHandle()->id, first.id);
  EXPECT_EQ(recordsOf<display::DrawImage>(*image).at(0).image.id, first.id);

  // The picture appears on replay once it has decoded.
  surface.reset();
  // The display list already holds the image record at this point, but the replay makes no
  // drawImage call until the context counts the picture as ready.
  image->draw(surface.canvas);
  EXPECT_EQ(surface.count("drawImage"), 0u);
  surface.element.context.readyImages.insert(first.id);
  // No update comes between the two draws, so readiness is looked up at replay time and a picture
  // that decodes late needs no new display list.
  image->draw(surface.canvas);
  EXPECT_EQ(surface.count("drawImage"), 1u);
}

// View and rotation are applied during the draw, not stored in the records: the page is updated
// before the origin and scale are set, and the calls still show them.
TEST(ShapeDraw, ReplaysUnderOwnRotationThenChildrenAndSkipsInvisible) {
  test::RecordingCanvas surface;
  auto page = fromJson<Page>(
      R"({"id":"p","type":"Page","children":[{"id":"a","type":"Rectangle","left":10,"top":10,"width":20,)"
      R"("height":40,"rotate":90,"children":[{"id":"b","type":"Rectangle","width":1,"height":1}]},)"
      R"({"id":"c","type":"Rectangle","visible":false,"width":5,"height":5}]})");
  page->update(surface.canvas);
  surface.canvas.origin = {100, 0};
  surface.canvas.scale = 2;
  // Clears the recorded calls so that index 0 is the page's own save. The origin and scale set
  // above survive it, as the translate by 100 × 2 = 200 shows.
  surface.reset();
  page->draw(surface.canvas);
  const auto& calls = surface.calls();
  ASSERT_GE(calls.size(), 6u);
  // The view transform, then the rotation about the box's centre (20, 30).
  EXPECT_EQ(calls[0], "save");
  EXPECT_EQ(calls[1], "translate 200 0");
  EXPECT_EQ(calls[2], "scale 2 2");
  EXPECT_EQ(calls[3], "save");
  EXPECT_EQ(calls[4], "translate 20 30");
  // Only the start of the number is compared, because 90 degrees in radians has no exact decimal
  // form.
  EXPECT_EQ(calls[5].rfind("rotate 1.57", 0), 0u) << calls[5];
  // Each save needs its restore, or a shape's transform would leak into whatever is drawn after
  // it.
  EXPECT_EQ(surface.count("save"), surface.count("restore"));
  EXPECT_EQ(surface.count("save"), 3u);  // page, a, b: the invisible c is not drawn
}

// The three script ids replace separate things. The viewport script reads the shape's width, so
// its far corner is (10, 20), and the render script's line stands in place of the usual fill and
// stroke.
TEST(ShapeScripts, ReplaceOutlineViewportAndBodyAndFailuresAreLogged) {
  test::LogCapture log;
  test::RecordingCanvas surface;
  // The J delimiter is needed because the script text itself contains a closing bracket followed
  // by a quote, which would end a plain raw string early.
  auto box = fromJson<Rectangle>(R"({"id":"s","type":"Rectangle","width":10,"height":10,"scripts":[)"
                                 R"({"id":"outline","script":"[[0 0] [5 0] [0 5] [0 0]]"},)"
                                 R"J({"id":"viewport","script":"[[-1 -1] [(. shape \"width\") 20]]"},)J"
                                 R"J({"id":"render","script":"(. canvas \"line\" 0 0 1 1)"}]})J");
  box->update(surface.canvas);
  EXPECT_EQ(box->getOutline(), (Path{{0, 0}, {5, 0}, {0, 5}, {0, 0}}));
  EXPECT_EQ(box->getViewport(), (Rect{{-1, -1}, {10, 20}}));
  EXPECT_EQ(recordNames(*box), (std::vector<std::string>{"line"}));
  EXPECT_TRUE(log.lines.empty());
}

// A result of the wrong form, a number that is not finite, a thrown error and an endless recursion
// all have the same outcome: the built-in outline and viewport are used and one line is logged.
TEST(ShapeScripts, HostileResultsAreRefusedAndTheDefaultsUsed) {
  struct Case {
    const char* id;
    const char* script;
    const char* logged;  // part of the logged line
  };
  // These are ordinary literals, so three backslashes and a quote leave an escaped quote in the
  // JSON, which the script then sees as a plain quote.
  const Case cases[] = {
      {"outline", "42", "must return"},
      {"outline", "[[0 0] [1]]", "must return"},
      {"outline", "[[0 0] [\\\"a\\\" 1]]", "must return"},
      {"outline", "[[0 0] [(/ 1 0) 1]]", "must return"},
      {"outline", "(throw \\\"no\\\")", "no"},
      {"outline", "(do (def! f (fn* () (f))) (f))", "Script step limit exceeded"},
      {"viewport", "[[0 0]]", "must return"},
      {"viewport", "[[0 0] [1 (/ 0 0)]]", "must return"},
      {"viewport", "{\\\"a\\\" 1}", "must return"},
  };
  for (const auto& c : cases) {
    test::LogCapture log;
    test::RecordingCanvas surface;
    auto box = fromJson<Rectangle>(std::string(R"({"id":"s","type":"Rectangle","width":10,"height":10,)") +
                                   R"("scripts":[{"id":")" + c.id + R"(","script":")" + c.script + R"("}]})");
    box->update(surface.canvas);
    EXPECT_EQ(box->getOutline(), (Path{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})) << c.script;
    EXPECT_EQ(box->getViewport(), (Rect{{-0.5, -0.5}, {10.5, 10.5}})) << c.script;
    // Counted after the update and both getters, so a failing script may be reported only once
    // across all three calls.
    ASSERT_EQ(log.lines.size(), 1u) << c.script;
    EXPECT_EQ(log.lines[0].rfind("[Script Error] ", 0), 0u) << log.lines[0];
    EXPECT_NE(log.lines[0].find(c.logged), std::string::npos) << log.lines[0];
  }
}

// The records left are the shadow's fill and the line drawn before the throw. The default body is
// not added as a fallback, unlike a failed outline or viewport, which returns to its default.
TEST(ShapeScripts, AFailedRenderScriptKeepsWhatItDrewAndTheShadow) {
  test::LogCapture log;
  test::RecordingCanvas surface;
  auto box = fromJson<Rectangle>(
      R"({"id":"s","type":"Rectangle","width":10,"height":10,"shadow":true,"scripts":[)"
      R"J({"id":"render","script":"(do (. canvas \"line\" 0 0 1 1) (throw \"broken\"))"}]})J");
  box->update(surface.canvas);
  EXPECT_EQ(recordNames(*box), (std::vector<std::string>{"fillRoundRect", "line"}));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("broken"), std::string::npos);
}

// The expected counts come from a measured cost, not from fixed numbers, so the test still holds
// if the interpreter's step counts change. All shapes run the same script, which makes the cost of
// one valid for the rest.
TEST(ShapeScripts, APageRenderSharesOneStepBudget) {
  test::LogCapture log;
  test::RecordingCanvas surface;
  // A render script that counts for a while, then draws a line.
  const std::string script =
      R"((do (def! spin (fn* (n) (if (= n 0) nil (spin (- n 1))))) (spin 2000) (. canvas \"line\" 0 0 1 1)))";
  auto record = [&](int i) {
    return R"({"id":"s)" + std::to_string(i) + R"(","type":"Shape","scripts":[{"id":"render","script":")" +
           script + R"("}]})";
  };
  // What one evaluation costs, measured under a budget of its own.
  auto single = fromJson<Shape>(record(0));
  std::uint64_t cost = 0;
  {
    // The budget is in force for the lifetime of this object, so the update and the reading of
    // what remains both have to happen inside the block.
    ScriptRenderBudget budget(kPageRenderScriptSteps);
    single->update(surface.canvas);
    cost = kPageRenderScriptSteps - budget.remaining();
  }
  ASSERT_GT(cost, 0u);
  // Keeps the per-evaluation limit out of play, so the failures counted later can come only from
  // the shared budget.
  ASSERT_LT(cost, kShapeScriptSteps);  // alone, each script finishes
  // Whole division gives the number of scripts that can finish. With a budget of 10 and a cost of
  // 3, for instance, three finish and the fourth runs out with 1 step left.
  const std::uint64_t fitting = kPageRenderScriptSteps / cost;
  // Five shapes more than fit, so the budget is sure to run out while some scripts are still
  // waiting.
  const int shapes = static_cast<int>(fitting) + 5;

  std::string children;
  for (int i = 0; i < shapes; ++i) children += (i ? "," : "") + record(i);
  auto page = fromJson<Page>(R"({"id":"p","type":"Page","children":[)" + children + "]}");
  page->update(surface.canvas);
  std::uint64_t drawn = 0;
  // A finished script leaves exactly one record, its line. One cut off while spinning leaves none,
  // because the line is drawn last, so the sum of records equals the number of finished scripts.
  for (const ObjPtr& child : page->children()) drawn += recordNames(*asShape(child.get())).size();
  EXPECT_EQ(drawn, fitting);
  // The difference is 5 by construction, and since shapes is larger than fitting the unsigned
  // subtraction cannot wrap.
  EXPECT_EQ(log.lines.size(), static_cast<std::size_t>(shapes) - fitting);
  for (const std::string& line : log.lines) EXPECT_EQ(line, "[Script Error] Script step limit exceeded");

  // Outside a page render only the per-evaluation limit applies.
  log.lines.clear();
  // Updated by itself, the child is no longer charged to the page's budget, which was used up
  // above. The single record also shows that an update rebuilds the list and does not add to it.
  asShape(page->children().front().get())->update(surface.canvas);
  EXPECT_EQ(recordNames(*asShape(page->children().front().get())).size(), 1u);
  // The page's budget has to be gone once its update returns, or later updates would go on drawing
  // from it.
  EXPECT_EQ(ScriptRenderBudget::current(), nullptr);
}

}  // namespace
}  // namespace velmo
