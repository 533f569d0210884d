// The editor's frames: coalesced repaints, the page layer reused while only overlays change,
// culling by viewport, background / page / border, and how often shapes re-render.
#include <gtest/gtest.h>

#include <algorithm>

#include "editor_test_support.h"
#include "export/export_plan.h"
#include "export/export_render.h"

namespace velmo::editor_test {
namespace {

// Matches the whole recorded call, where has matches on a prefix. BackgroundPageAndBorder needs
// the exact match to assert that the page colour is set once and not twice.
std::size_t count(const std::vector<std::string>& calls, const std::string& call) {
  return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
}

// rfind with start 0 can match at the very beginning of the call and nowhere later, so "drawImage
// 77 0 0" finds "drawImage 77 0 0 300 200" but not the same text further into a call. An empty log
// gives false.
bool has(const std::vector<std::string>& calls, const std::string& prefix) {
  return std::any_of(calls.begin(), calls.end(),
                     [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}

TEST(EditorPaint, RepaintsAreCoalescedIntoOneFrame) {
  EditorFixture f;
  f.load(docJson("[800,600]", rect("a", 0, 0)));
  f.editor->flush();
  // Both baselines are read after the first flush, so what load itself requested and drew does not
  // count against the changes below.
  const int requests = f.surface.frameRequests;
  const auto frames = f.editor->paintStats().frames;
  // Five origin changes and one zoom follow without a flush between them. They share one pending
  // frame, so the request count rises by 1 and not by 6.
  for (int i = 0; i < 5; ++i) f.editor->setOrigin(i, i);
  f.editor->setScale(2);
  EXPECT_EQ(f.surface.frameRequests, requests + 1) << "one request until the frame is drawn";
  EXPECT_TRUE(f.editor->frameDirty());
  f.editor->flush();
  // The second flush finds nothing dirty and must draw nothing, which is why two flushes add a
  // single frame.
  f.editor->flush();
  EXPECT_EQ(f.editor->paintStats().frames, frames + 1);
  EXPECT_FALSE(f.editor->frameDirty());
  // Drawing the frame must also end the pending state, or this repaint would be swallowed as
  // already requested and the count would stay at requests + 1.
  f.editor->repaint();
  EXPECT_EQ(f.surface.frameRequests, requests + 2);
}

TEST(EditorPaint, OnlyOverlaysChangedReusesThePageLayer) {
  EditorFixture f;
  f.load(docJson("[800,600]", rect("a", 0, 0) + "," + rect("b", 200, 0)));
  int overlays = 0;
  // The strokeRect leaves a "stroke" in the screen context's log. The loop below looks for it
  // there as proof that the overlays went to the screen and not into the page layer.
  f.editor->setOverlayPainter([&](CanvasEditor&, Canvas& canvas) {
    ++overlays;
    canvas.strokeRect(1, 2, 3, 4);
  });
  f.editor->flush();
  const auto layers = f.editor->paintStats().pageLayers;

  struct Step {
    const char* name;
    std::function<void()> run;
    bool redrawsPage;
    bool drawsOver;  // the changed shape is drawn over the layer, kept out of it
  };
  // The steps run in order on one fixture and build on each other. The final undo takes back the
  // one transaction made here, the move of b, so again a single shape changes and is drawn over
  // the layer.
  const Step steps[] = {
      {"selection change", [&] { f.editor->selection().select({f.ptr("a")}); }, false, false},
      {"plain repaint", [&] { f.editor->repaint(); }, false, false},
      {"shape edit", [&] { f.edit([&](Transaction& t) { t.assign(f.shape("b"), "left", Json(250)); }); },
       true, true},
      {"scroll", [&] { f.editor->moveOrigin(5, 0); }, true, false},
      {"zoom", [&] { f.editor->setScale(1.5); }, true, false},
      {"grid", [&] { f.editor->setShowGrid(true); }, true, false},
      {"size", [&] { f.editor->setSize(700, 500); }, true, false},
      {"dark mode", [&] { f.editor->setDarkMode(true); }, true, false},
      {"picture decoded",
       [&] {
         // A repaint alone reuses the layer, as the second step shows, so the page has to be
         // invalidated first for changed pixels inside a shape to reach the layer.
         f.editor->invalidatePage();
         f.editor->repaint();
       },
       true, false},
      {"undo", [&] { f.editor->transform().undo(); }, true, true},
  };
  // A running total rather than a fresh baseline per step: eight of the ten steps redraw the page,
  // so the loop ends at layers + 8, and one stray redraw would fail the steps after it too.
  auto expectedLayers = layers;
  for (const Step& step : steps) {
    const int overlaysBefore = overlays;
    const int clears = f.surface.screenClears;
    // Both logs are emptied before the step runs, so the checks below see the calls of this step's
    // frame and none from earlier ones.
    f.surface.layerContext.calls.clear();
    f.surface.screenContext.calls.clear();
    step.run();
    f.editor->flush();
    if (step.redrawsPage) ++expectedLayers;
    EXPECT_EQ(f.editor->paintStats().pageLayers, expectedLayers) << step.name;
    // Stricter than the counter above: when the page is reused, the layer context must not receive
    // a single call.
    EXPECT_EQ(f.surface.layerContext.calls.empty(), !step.redrawsPage) << step.name;
    // Every frame draws the overlays on the screen: over a copy of the layer where it draws
    // shapes over it, else cleared, the layer showing under it.
    const bool over = step.drawsOver;
    EXPECT_EQ(f.editor->paintStats().shapesOver, over ? 1u : 0u) << step.name;
    EXPECT_EQ(overlays, overlaysBefore + 1) << step.name;
    EXPECT_EQ(f.surface.screenClears, clears + (over ? 0 : 1)) << step.name;
    EXPECT_EQ(has(f.surface.screenContext.calls, "drawImage 77 0 0"), over) << step.name;
    const auto& screen = f.surface.screenContext.calls;
    EXPECT_NE(std::find(screen.begin(), screen.end(), "stroke"), screen.end()) << step.name;
  }
}

TEST(EditorPaint, AHiddenEditorCopiesNoEmptyLayer) {
  EditorFixture f;
  f.load(docJson("[800,600]", rect("a", 0, 0) + "," + rect("b", 200, 0)));
  const auto moveB = [&](double left) {
    f.edit([&](Transaction& t) { t.assign(f.shape("b"), "left", Json(left)); });
  };
  // With a size of 0 by 0 the layer has no pixels, yet edits still mark frames dirty and flush
  // still runs, so painting has to cope with it.
  f.editor->setSize(0, 0);
  f.editor->flush();
  // A moving shape is drawn over a copy of the layer, which the web view refuses when empty.
  moveB(210);
  f.editor->flush();
  // The first move's frame is already drawn when the log is emptied, so the checks look at the
  // second move, when b is already a shape in motion.
  f.surface.screenContext.calls.clear();
  const int clears = f.surface.screenClears;
  moveB(220);
  f.editor->flush();
  EXPECT_FALSE(has(f.surface.screenContext.calls, "drawImage")) << "the web view throws on an empty canvas";
  // At zero size the frame takes neither route: no copy of the layer, and no clearing of the
  // screen in its place.
  EXPECT_EQ(f.surface.screenClears, clears);
  // A resize redraws the page with b inside the layer. Nothing is drawn over it, so this frame
  // clears the screen once instead of copying.
  f.editor->setSize(300, 200);
  f.editor->flush();
  EXPECT_EQ(f.surface.screenClears, clears + 1);
  moveB(230);
  f.editor->flush();
  moveB(240);
  f.editor->flush();
  EXPECT_EQ(f.editor->paintStats().shapesOver, 1u);
  // The width and height are part of the expected prefix, so this also shows that the copy has the
  // new 300 by 200 size and not the earlier empty one.
  EXPECT_TRUE(has(f.surface.screenContext.calls, "drawImage 77 0 0 300 200"));
}

TEST(EditorPaint, ShapesOutsideTheViewAreNotDrawnAndContainersCountTheirContents) {
  EditorFixture f;  // 800 × 600 at scale 1
  f.load(docJson(
      "null",
      rect("in", 10, 10, 50, 50, R"(,"fillColor":"#123456")") + "," +
          rect("far", 5000, 5000, 50, 50, R"(,"fillColor":"#654321")") + "," +
          // A container outside the view with a member inside it.
          R"({"id":"holder","type":"Rectangle","left":-900,"top":10,"width":50,"height":50,"children":[)" +
          rect("member", 20, 20, 30, 30, R"(,"fillColor":"#abcdef")") + "]}"));
  // At origin 0,0 and scale 1 the view covers 0 to 800 by 0 to 600. The holder spans -900 to -850,
  // wholly to the left, but its member at 20 is inside, so culling by the holder's own box would
  // lose the member.
  f.editor->setOrigin(0, 0);
  f.editor->flush();
  const auto& calls = f.surface.layerContext.calls;
  EXPECT_EQ(f.editor->paintStats().shapesDrawn, 2u);
  EXPECT_TRUE(has(calls, "fillStyle #123456"));
  EXPECT_TRUE(has(calls, "fillStyle #abcdef"));
  EXPECT_FALSE(has(calls, "fillStyle #654321"));

  // The origin is added to page coordinates: far at 5000 lands at 0 on the surface, while the
  // shape at 10 lands at -4990 and is culled.
  f.editor->setOrigin(-5000, -5000);
  // Emptying the log after setOrigin loses nothing, because the drawing waits for the flush. The
  // reference taken above still names this same log.
  f.surface.layerContext.calls.clear();
  f.editor->flush();
  EXPECT_EQ(f.editor->paintStats().shapesDrawn, 1u);
  EXPECT_TRUE(has(f.surface.layerContext.calls, "fillStyle #654321"));
  EXPECT_FALSE(has(f.surface.layerContext.calls, "fillStyle #123456"));
}

TEST(EditorPaint, ShapesRecordTheirDrawingWhenFirstShown) {
  EditorFixture f;  // 800 × 600 at scale 1
  f.load(docJson("null", rect("in", 10, 10, 50, 50, R"(,"fillColor":"#123456")") + "," +
                             rect("far", 5000, 5000, 50, 50, R"(,"fillColor":"#654321")") + "," +
                             // Outside the view itself, but shown through a mirror that is inside.
                             rect("subject", -3000, 0, 50, 50, R"(,"fillColor":"#0000aa")") + "," +
                             R"({"id":"m","type":"Mirror","left":300,"top":10,"width":100,"height":100,)"
                             R"("subject":"subject"})"));
  // No flush has happened yet. Loading alone must not record drawings, whether the shape lies in
  // view or not.
  for (const char* id : {"in", "far", "subject", "m"}) EXPECT_TRUE(f.shape(id).drawingStale()) << id;
  // Culling and hit tests work on the geometry, which is there before any drawing.
  const Rect far = f.shape("far").getViewport();
  // The comparisons are strict: the viewport has to reach beyond the 5000 to 5050 box on all four
  // sides, even with nothing recorded.
  EXPECT_TRUE(far.p1.x < 5000 && far.p1.y < 5000 && far.p2.x > 5050 && far.p2.y > 5050);
  // The point 5020, 5020 lies inside far's box, so the hit test has to find the shape while its
  // drawing is still stale.
  EXPECT_EQ(f.editor->getCurrentPage()->getShapeAt(f.editor->canvas(), {5020, 5020}), &f.shape("far"));

  f.editor->setOrigin(0, 0);
  f.editor->flush();
  const auto& calls = f.surface.layerContext.calls;
  EXPECT_TRUE(has(calls, "fillStyle #123456"));
  EXPECT_TRUE(has(calls, "fillStyle #0000aa"));
  EXPECT_FALSE(has(calls, "fillStyle #654321"));
  EXPECT_FALSE(f.shape("in").drawingStale());
  // The subject's own box ends at -2950, far outside the view. It is recorded because drawing the
  // mirror at 300, 10 needs it.
  EXPECT_FALSE(f.shape("subject").drawingStale());
  EXPECT_TRUE(f.shape("far").drawingStale());

  // An edit of a shape out of view records nothing; scrolled into view it shows the edit.
  f.edit([&](Transaction& t) { t.assign(f.shape("far"), "fillColor", Json("#111111")); });
  f.editor->flush();
  EXPECT_TRUE(f.shape("far").drawingStale());
  f.editor->setOrigin(-5000, -5000);
  f.surface.layerContext.calls.clear();
  f.editor->flush();
  EXPECT_TRUE(has(f.surface.layerContext.calls, "fillStyle #111111"));
  // The old colour must not turn up: the edit arrived before far was ever recorded, so its first
  // recording already uses the new value.
  EXPECT_FALSE(has(f.surface.layerContext.calls, "fillStyle #654321"));
  EXPECT_FALSE(f.shape("far").drawingStale());

  // A palette change leaves every drawing to be recorded again, in view first.
  f.editor->setDarkMode(true);
  // In and far were both up to date at some point above. Their geometry has not changed, but what
  // they recorded under the old palette can no longer be used.
  for (const char* id : {"in", "far", "subject"}) EXPECT_TRUE(f.shape(id).drawingStale()) << id;
  f.editor->flush();
  EXPECT_FALSE(f.shape("far").drawingStale());
  // The view still sits at far, so that shape is recorded again and the one near the origin waits
  // until it is shown or exported.
  EXPECT_TRUE(f.shape("in").drawingStale());

  // An export draws every shape it takes in, shown in the editor or not.
  Page& page = *f.editor->getCurrentPage();
  // The shape near the origin is stale at this moment, so the export has to bring drawings up to
  // date itself. For far it must yield the edited #111111.
  const std::string svg = renderShapesToSvg(page, planExport(page, {}, {}));
  for (const char* color : {"#123456", "#111111", "#0000aa"})
    EXPECT_NE(svg.find(color), std::string::npos) << color;
}

// A render script placing text by its measured width (a face arriving late must move it).
std::string placedByMeasure(const std::string& id, double top, const std::string& font) {
  // The script sits inside a JSON string, so its quotes stay escaped as \" in the raw literals;
  // bare quotes would end that string early. The measured width of "abcd" becomes the x of
  // fillText and the id becomes its text, which gives log entries such as "fillText late 40 0".
  const std::string script =
      R"((do (. canvas \"setFont\" \")" + font +
      R"(\") (. canvas \"fillText\" (. (. canvas \"textMetric\" \"abcd\") \"width\") 0 \")" + id + R"(\")))";
  return rect(id, 10, top, 100, 40, R"(,"scripts":[{"id":"render","script":")" + script + R"("}])");
}

TEST(EditorPaint, TextMeasuredBeforeItsFaceArrivedIsMeasuredAgainWhenItComes) {
  EditorFixture f;
  RecordingContext& layer = f.surface.layerContext;
  layer.lateFaces = {"20px Late"};
  f.load(docJson(
      "null", placedByMeasure("late", 10, "20px Late") + "," + placedByMeasure("ready", 100, "20px Ready")));
  f.editor->flush();
  // Four letters at 20 px: 40 in the stand-in face, 48 in their own.
  EXPECT_EQ(layer.matching("fillText late"), std::vector<std::string>{"fillText late 40 0"});
  EXPECT_TRUE(f.shape("late").measuredProvisionally());
  EXPECT_FALSE(f.shape("ready").measuredProvisionally());

  // Emptying lateFaces makes the context measure with the real face, and fontsLoaded is what tells
  // the editor about it. Both are needed, in this order, for the new width to be picked up.
  layer.lateFaces.clear();
  f.editor->fontsLoaded();
  EXPECT_TRUE(f.editor->frameDirty());
  EXPECT_TRUE(f.shape("late").drawingStale());
  EXPECT_FALSE(f.shape("ready").drawingStale()) << "measured in its own face, nothing to redo";
  layer.calls.clear();
  f.editor->flush();
  EXPECT_EQ(layer.matching("fillText late"), std::vector<std::string>{"fillText late 48 0"});
  // The ready text appears again because the page layer is redrawn, but its recorded drawing was
  // kept, so it stays at 48.
  EXPECT_EQ(layer.matching("fillText ready"), std::vector<std::string>{"fillText ready 48 0"});
  EXPECT_FALSE(f.shape("late").measuredProvisionally());
  EXPECT_FALSE(f.shape("late").drawingStale());
}

// A page with many shapes is culled through a table of their boxes, kept between frames: each
// change must reach it. Every step is checked on a full redraw after a frame that used the table.
TEST(EditorPaint, CullingAManyShapePageFollowsEveryChange) {
  std::string children;
  // These hundred shapes start at 3000, 3000, outside both views used below. They are there to
  // make the page large and never show up in the expected lists.
  for (int i = 0; i < 100; ++i)
    children += rect("far" + std::to_string(i), 3000 + i * 60, 3000, 40, 40) + ",";
  children += rect("in", 10, 10, 50, 50, R"(,"fillColor":"#100000")") + "," +
              rect("out", 2000, 10, 50, 50, R"(,"fillColor":"#200000")") + "," +
              R"({"id":"holder","type":"Rectangle","left":-900,"top":10,"width":50,"height":50,)"
              R"("fillColor":"#300000","children":[)" +
              rect("member", -880, 20, 30, 30, R"(,"fillColor":"#400000")") + "]}," +
              rect("linked", 2000, 300, 50, 50, R"(,"link":"https://example.com/")");
  EditorFixture f;  // 800 × 600 at scale 1
  const ObjPtr added =
      typeRegistry().createFromJson(parseJson(rect("new", 300, 300, 50, 50, R"(,"fillColor":"#500000")")));

  struct Step {
    const char* name;
    std::function<void(EditorFixture&)> change;
    std::vector<std::string> drawn;  // the fill colours of the shapes in view after it, in page order
  };
  // The returned lambda outlives this call, so id and left are captured by value; references to
  // the parameters would dangle by the time a step runs.
  const auto moveTo = [](const char* id, double left) {
    return [id, left](EditorFixture& f) {
      f.edit([&](Transaction& t) { t.assign(f.shape(id), "left", Json(left)); });
    };
  };
  // The steps accumulate, so each expected list also carries the effect of the ones before it.
  // Moving the member to 300 adds #300000 as well as #400000: the holder is drawn with its
  // contents although its own box stays at -900.
  const Step steps[] = {
      {"as loaded", [](EditorFixture&) {}, {"#100000"}},
      {"a shape moved into view", moveTo("out", 100), {"#100000", "#200000"}},
      {"a shape moved out of view", moveTo("in", 5000), {"#200000"}},
      {"a member moved into view", moveTo("member", 300), {"#200000", "#300000", "#400000"}},
      {"a shape hidden",
       [](EditorFixture& f) {
         f.edit([&](Transaction& t) { t.assign(f.shape("out"), "visible", Json(false)); });
       },
       {"#300000", "#400000"}},
      {"a shape inserted",
       [&](EditorFixture& f) {
         f.edit([&](Transaction& t) {
           t.appendObj(*added);
           t.insertChild(*f.editor->getCurrentPage(), *added);
         });
       },
       {"#300000", "#400000", "#500000"}},
      {"a shape sent to the back",
       [](EditorFixture& f) {
         // Index 0 is the back of the page and is drawn first, so #500000 moves from the end of
         // the list to its start.
         f.edit([&](Transaction& t) { t.reorderChild(*f.editor->getCurrentPage(), f.shape("new"), 0); });
       },
       {"#500000", "#300000", "#400000"}},
      {"a container removed", [](EditorFixture& f) { f.remove("holder"); }, {"#500000"}},
      {"the removal undone",
       [](EditorFixture& f) { f.editor->transform().undo(); },
       {"#500000", "#300000", "#400000"}},
  };
  f.load(docJson("null", children));
  f.editor->setOrigin(0, 0);
  f.editor->flush();
  for (const Step& step : steps) {
    step.change(f);
    f.editor->flush();
    // The frame of an edit keeps the changed shape out of the layer, so its log would miss that
    // shape. Invalidating the page forces a second frame that draws the whole view into the layer.
    f.editor->invalidatePage();
    f.editor->repaint();
    f.surface.layerContext.calls.clear();
    f.editor->flush();
    std::vector<std::string> drawn;
    for (const std::string& call : f.surface.layerContext.calls) {
      // The prefix up to "#" takes 11 characters and six digits make 17. Digits three to six start
      // at index 13, so "fillStyle #200000" passes and colours without that 0000 tail are ignored.
      // A colour is kept at its first appearance, which preserves the drawing order.
      if (call.rfind("fillStyle #", 0) == 0 && call.size() == 17 && call.compare(13, 4, "0000") == 0 &&
          std::find(drawn.begin(), drawn.end(), call.substr(10)) == drawn.end())
        drawn.push_back(call.substr(10));
    }
    EXPECT_EQ(drawn, step.drawn) << step.name;
  }
  // The linked shape far off never showed a badge; scrolled to, it does, and away again, not.
  EXPECT_TRUE(f.services.overlays.badges.empty());
  // The view now covers 1900 to 2700 by 200 to 800, so the linked shape at 2000, 300 appears at
  // 100, 100, while the far shapes from 3000 on stay outside.
  f.editor->setOrigin(-1900, -200);
  f.editor->flush();
  EXPECT_EQ(f.services.overlays.badges.size(), 1u);
  f.editor->setOrigin(0, 0);
  f.editor->flush();
  EXPECT_TRUE(f.services.overlays.badges.empty());
}

TEST(EditorPaint, LinkBadgesOfShapesScrolledAwayAreRemoved) {
  EditorFixture f;
  f.load(docJson("null", rect("l", 10, 10, 50, 50, R"(,"link":"https://example.com/")")));
  f.editor->setOrigin(0, 0);
  f.editor->flush();
  EXPECT_EQ(f.services.overlays.badges.size(), 1u);
  // The shape lands at -2990 and is culled. Badges are held by the overlay service and not painted
  // into the layer, so redrawing the page does not remove them by itself.
  f.editor->setOrigin(-3000, 0);
  f.editor->flush();
  EXPECT_TRUE(f.services.overlays.badges.empty());
}

TEST(EditorPaint, BackgroundPageAndBorder) {
  struct Case {
    std::string size;
    bool bounded;
  };
  for (const Case& c : {Case{"[800,600]", true}, Case{"null", false}}) {
    EditorFixture f;
    f.load(docJson(c.size, ""));
    f.editor->setOrigin(0, 0);
    f.editor->flush();
    const auto& calls = f.surface.layerContext.calls;
    const Canvas& canvas = f.editor->canvas();
    // The log holds resolved colours, so the expected strings go through the same canvas instead
    // of naming the tokens.
    const std::string blank = "fillStyle " + canvas.resolveColor(std::string(ColorToken::BLANK));
    const std::string page = "fillStyle " + canvas.resolveColor(std::string(ColorToken::CANVAS));
    const std::string border = "strokeStyle " + canvas.resolveColor(std::string(ColorToken::BORDER));
    ASSERT_GE(calls.size(), 4u);
    // The first fill covers the whole surface in raw pixels.
    const auto first = std::find_if(calls.begin(), calls.end(),
                                    [](const std::string& s) { return s.rfind("fillStyle", 0) == 0; });
    // An assertion that ends the test, since the iterator is dereferenced and advanced right
    // below.
    ASSERT_NE(first, calls.end());
    // A page with a size lies on a blank surround, so blank comes first and the page colour later.
    // Without a size the page has no edge, and its colour fills the surface at once.
    EXPECT_EQ(*first, c.bounded ? blank : page) << c.size;
    EXPECT_EQ(*std::next(first), "fillRect 0 0 800 600") << c.size;
    EXPECT_EQ(has(calls, border), c.bounded) << c.size;
    EXPECT_EQ(count(calls, page), 1u) << c.size << ": the page fill, or the background itself";
  }
}

TEST(EditorPaint, GridDrawsMinorLinesOnlyFromHalfScale) {
  // The two scales sit on either side of the limit: 0.5 still belongs to the side with minor lines
  // and 0.4 does not. Lines in the grid colour are expected at both.
  for (double scale : {0.5, 0.4}) {
    EditorFixture f;
    f.load(docJson("[800,600]", ""));
    f.editor->setShowGrid(true);
    f.editor->setScale(scale);
    f.editor->flush();
    const auto& calls = f.surface.layerContext.calls;
    const std::string grid = "strokeStyle " + f.editor->canvas().resolveColor(std::string(ColorToken::GRID));
    EXPECT_TRUE(has(calls, grid)) << scale;
    // Dashed minor lines use a pattern of 4 × the width (2 at scale 0.5).
    EXPECT_EQ(has(calls, "lineDash 8 8"), scale >= 0.5) << scale;
  }
}

TEST(EditorPaint, ShapesRenderOnceOnLoadAndAloneOnInsertAndReorder) {
  EditorFixture f;
  std::string children;
  for (int i = 0; i < 20; ++i) children += (i ? "," : "") + rect("s" + std::to_string(i), i * 10, 0, 5, 5);
  children += R"(,{"id":"box","type":"Rectangle","left":0,"top":50,"width":50,"height":50,"children":[)" +
              rect("inner", 0, 50, 5, 5) + "]}";
  // The count is compared without a flush: shapes render while loading, before a frame is drawn.
  // The 22 are the twenty in the row, the box and its inner shape.
  const auto before = f.editor->paintStats().renders;
  f.load(docJson("[800,600]", children));
  EXPECT_EQ(f.editor->paintStats().renders - before, 22u)
      << "every shape once, a member not again with its container";

  ObjPtr added = typeRegistry().createFromJson(parseJson(rect("new", 1, 1)));
  auto renders = f.editor->paintStats().renders;
  f.edit([&](Transaction& t) {
    t.appendObj(*added);
    t.insertChild(*f.editor->getCurrentPage(), *added);
  });
  EXPECT_EQ(f.editor->paintStats().renders - renders, 1u);

  renders = f.editor->paintStats().renders;
  f.edit([&](Transaction& t) { t.reorderChild(*f.editor->getCurrentPage(), f.shape("s3"), 0); });
  // A reorder changes no property of the shape, so no render at all is fine too; what must not
  // happen is its siblings rendering again.
  EXPECT_LE(f.editor->paintStats().renders - renders, 1u);

  renders = f.editor->paintStats().renders;
  // Three assignments touch two shapes. Rendering waits for the transaction to end, so s5 with
  // both left and top changed counts once.
  f.edit([&](Transaction& t) {
    t.assign(f.shape("s5"), "left", Json(1));
    t.assign(f.shape("s5"), "top", Json(2));
    t.assign(f.shape("s6"), "left", Json(1));
  });
  EXPECT_EQ(f.editor->paintStats().renders - renders, 2u) << "each changed shape once per transaction";
}

}  // namespace
}  // namespace velmo::editor_test
