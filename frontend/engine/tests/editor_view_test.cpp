// The editor's view and documents: scale, origin, fitting, page switching, grid sizes, loading.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "editor_test_support.h"
#include "editor/grid.h"

namespace velmo::editor_test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The editor is put at scale 2 and then given one value, so a scale that is refused is told apart
// from one that is clamped. 0.05 is raised to 0.1 and 12 is cut to 10, but infinity is not cut to
// 10: it leaves the 2 in place, as NaN does.
TEST(EditorView, SetScaleClampsAndIgnoresNonFiniteScales) {
  struct Case {
    double given;
    double shown;  // the scale afterwards (the editor starts at 2)
    bool emitted;
  };
  const Case cases[] = {
      {0.05, 0.1, true}, {12, 10, true},   {0.5, 0.5, true},
      {kNaN, 2, false},  {kInf, 2, false}, {-kInf, 2, false},
  };
  for (const Case& c : cases) {
    EditorFixture f;
    f.load(docJson("[800,600]", ""));
    f.editor->setScale(2);
    std::vector<double> zooms;
    // Added after setScale(2), so that the preparing call does not appear in the list.
    auto listener = f.editor->onZoom.addListener([&](const double& s) { zooms.push_back(s); });
    f.editor->setScale(c.given);
    EXPECT_EQ(f.editor->getScale(), c.shown) << c.given;
    EXPECT_EQ(f.editor->getCurrentPage()->pageScale(), c.shown) << "the page keeps its view";
    // The event carries the scale that was applied, not the one asked for: 12 reports 10. A
    // refused scale must send no event at all.
    EXPECT_EQ(zooms, c.emitted ? std::vector<double>{c.shown} : std::vector<double>{}) << c.given;
  }
}

TEST(EditorView, SizeIsInSurfacePixelsAndCentreAndRectFollowTheView) {
  EditorFixture f;
  f.surface.pixelRatio = 2;
  f.editor = std::make_unique<CanvasEditor>(f.surface);
  f.editor->setSize(400.7, 300.2);
  // Layout size times pixel ratio, in whole pixels: 400.7 × 2 = 801.4 gives 801 and 300.2 × 2 =
  // 600.4 gives 600. The surface is still told the unrounded layout height, 300.2.
  EXPECT_EQ(f.editor->getSize(), (Size{801, 600}));
  ASSERT_FALSE(f.surface.resizes.empty());
  EXPECT_EQ(f.surface.resizes.back().pixelWidth, 801);
  EXPECT_EQ(f.surface.resizes.back().layoutHeight, 300.2);
  f.editor->setOrigin(10, -20);
  f.editor->setScale(0.5);
  // A surface pixel d is the document point d / ratio / scale − origin.
  EXPECT_EQ(f.editor->getCenter(), (Point{801.0 / 2 / 2 / 0.5 - 10, 600.0 / 2 / 2 / 0.5 + 20}));
  // Surface pixel (0, 0) maps to minus the origin, (-10, 20). The far corner is 801 / 2 / 0.5 - 10
  // = 791 and 600 / 2 / 0.5 + 20 = 620, so the centre checked above, (390.5, 320), is the midpoint
  // of this rectangle.
  EXPECT_EQ(f.editor->getBoundingRect(), (Rect{{-10, 20}, {801.0 / 2 / 0.5 - 10, 600.0 / 2 / 0.5 + 20}}));
}

TEST(EditorView, FitToScreenShowsASmallPageAtScaleOneAndABigOneWhole) {
  EditorFixture f;  // 800 × 600 surface
  f.load(docJson("[100,100]", ""));
  // The page would fit six times over (600 / 100), yet fitting does not enlarge beyond 1. The
  // origin then has to be (350, 250), which puts document point (50, 50) at surface pixel (400,
  // 300).
  f.editor->fitToScreen();
  EXPECT_EQ(f.editor->getScale(), 1);
  // Centred: the page's centre (50, 50) shows in the middle of the view.
  EXPECT_EQ(f.editor->getOrigin(), (Point{-(50 - 400), -(50 - 300)}));

  f.load(docJson("[1600,1800]", ""));
  f.editor->fitToScreen(0.9);
  // Width allows 800 / 1600 = 0.5 and height 600 / 1800 = 0.333; the smaller one wins, or the page
  // would be cut off. The argument multiplies that result, giving about 0.3.
  EXPECT_DOUBLE_EQ(f.editor->getScale(), 600.0 / 1800 * 0.9);
}

// A fit divides one size by another and centres on the page's area, so a zero side or a missing
// area would lead to a zero, infinite or NaN scale. In these cases the call has to return before
// it touches the view.
TEST(EditorView, FitToScreenDoesNothingWithoutASize) {
  struct Case {
    const char* name;
    Size surface;
    std::string document;
  };
  const Case cases[] = {
      {"hidden surface", {0, 0}, docJson("[800,600]", "")},
      {"surface without height", {800, 0}, docJson("[800,600]", "")},
      {"unbounded page without shapes", {800, 600}, docJson("null", "")},
      {"page of zero width", {800, 600}, docJson("[0,600]", "")},
  };
  for (const Case& c : cases) {
    EditorFixture f;
    f.editor->setSize(c.surface.width, c.surface.height);
    f.load(c.document);
    // Set after the load, so that whatever view the load chose is replaced by values a later
    // change would be seen against.
    f.editor->setScale(1.5);
    f.editor->setOrigin(3, 4);
    f.editor->fitToScreen();
    EXPECT_EQ(f.editor->getScale(), 1.5) << c.name;
    EXPECT_EQ(f.editor->getOrigin(), (Point{3, 4})) << c.name;
    EXPECT_EQ(f.editor->getCurrentPage()->pageScale(), 1.5) << c.name << ": no NaN stored in the page";
  }
}

// The centre is size / 2 / scale - origin, so changing the scale alone would move it. Zooming
// therefore has to shift the origin along with the scale; the tolerance allows half a document
// unit of drift.
TEST(EditorView, ZoomKeepsTheViewCentre) {
  EditorFixture f;
  f.load(docJson("[800,600]", ""));
  f.editor->setOrigin(0, 0);
  const Point before = f.editor->getCenter();
  f.editor->zoom(2);
  EXPECT_EQ(f.editor->getScale(), 2);
  const Point after = f.editor->getCenter();
  EXPECT_NEAR(after.x, before.x, 0.5);
  EXPECT_NEAR(after.y, before.y, 0.5);
}

TEST(EditorView, PagesRememberTheirViewAndANewPageIsCentredAtItsOwnScale) {
  EditorFixture f;
  // Neither page has a stored origin, and only the second has a scale. That makes the first switch
  // to it take the centring path while its own scale of 2 is kept.
  f.load(R"({"id":"doc","type":"Doc","children":[
    {"id":"a","type":"Page","size":[800,600]},
    {"id":"b","type":"Page","size":[400,200],"pageScale":2}]})");
  std::vector<std::string> changes;
  // Added after the load, so the first page becoming current is not counted among the changes.
  auto listener =
      f.editor->onCurrentPageChange.addListener([&](Page* const& p) { changes.push_back(p->id()); });
  ASSERT_EQ(f.editor->getCurrentPage()->id(), "a");
  f.editor->setOrigin(-37, 12);
  f.editor->setScale(0.7);

  auto pages = f.editor->getPages();
  f.editor->setCurrentPage(pages[1]);
  EXPECT_EQ(f.editor->getScale(), 2);
  // Centred at scale 2: the visible document size is 400 × 300, the page's centre is (200, 100).
  EXPECT_EQ(f.editor->getOrigin(), (Point{-(200 - 200), -(100 - 150)}));
  ASSERT_TRUE(pages[1]->pageOrigin());
  // The origin found by centring is written back to the page, so that a later visit restores it
  // instead of centring again.
  EXPECT_EQ(*pages[1]->pageOrigin(), f.editor->getOrigin());

  // Page a was left at (-37, 12) and 0.7. Those values come back as they were, without a fit or a
  // centring.
  f.editor->setCurrentPage(pages[0]);
  EXPECT_EQ(f.editor->getOrigin(), (Point{-37, 12}));
  EXPECT_EQ(f.editor->getScale(), 0.7);
  f.editor->setCurrentPage(pages[0]);  // already current: nothing happens
  EXPECT_EQ(changes, (std::vector<std::string>{"b", "a"}));
}

TEST(EditorView, GridSizesThatAreNotPositiveAndFiniteAreRefused) {
  // NaN needs a finiteness check of its own, because a comparison such as NaN <= 0 is false. One
  // bad side is enough to refuse the pair.
  const Size refused[] = {{0, 8}, {8, 0}, {-1, 8}, {kNaN, 8}, {8, kInf}};
  EditorFixture f;
  f.editor->setGridSize({10, 12});
  for (const Size& size : refused) {
    EXPECT_THROW(f.editor->setGridSize(size), std::invalid_argument) << size.width << " " << size.height;
    // The check has to come before the store: after the exception both sides still hold the
    // earlier size, even where one of the given sides was valid.
    EXPECT_EQ(f.editor->getGridSize(), (Size{10, 12}));
  }
}

TEST(EditorView, SetCursorPutsTheAngleInPlace) {
  EditorFixture f;
  // Only the first placeholder is replaced, so the second one stays in the text as it is. A cursor
  // without a placeholder, such as "move" below, ignores the angle.
  f.editor->setCursor("url(rotate-{{angle}}.svg) 9 9, auto {{angle}}", 45);
  EXPECT_EQ(f.editor->getCursor(), "url(rotate-45.svg) 9 9, auto {{angle}}");
  f.editor->setCursor("move", 10);
  EXPECT_EQ(f.surface.cursors, (std::vector<std::string>{"url(rotate-45.svg) 9 9, auto {{angle}}", "move"}));
  f.editor->setEnabled(false);
  f.editor->setEnabled(true);
  EXPECT_EQ(f.surface.opacities, (std::vector<std::string>{"0.5", "1"}));
}

TEST(EditorDocuments, NewDocumentHasOneCurrentPageAndNoUndo) {
  EditorFixture f;
  f.load(docJson("[800,600]", rect("r", 0, 0)));
  // Leaves an undo entry that refers to a shape of the old document, which newDoc has to drop.
  f.edit([&](Transaction& t) { t.assign(f.shape("r"), "left", Json(50)); });
  ASSERT_TRUE(f.editor->transform().canUndo());
  auto doc = f.editor->newDoc();
  EXPECT_EQ(f.editor->getDoc(), doc.get());
  ASSERT_EQ(f.editor->getPages().size(), 1u);
  Page* page = f.editor->getCurrentPage();
  ASSERT_EQ(page, f.editor->getPages()[0].get());
  EXPECT_EQ(page->name(), "Page 1");
  EXPECT_EQ(page->pageScale(), 1);
  const std::string saved = writeJson(f.editor->saveToJSON());
  EXPECT_FALSE(f.editor->transform().undo()) << "undo cannot reach the previous document";
  // Compares the saved text as well as the result of undo, so an undo that reported false but
  // still changed something would fail here.
  EXPECT_EQ(writeJson(f.editor->saveToJSON()), saved);
}

TEST(EditorDocuments, LoadClearsUndoAndCancelsAnOpenAction) {
  EditorFixture f;
  f.load(docJson("[800,600]", rect("r", 0, 0)));
  f.edit([&](Transaction& t) { t.assign(f.shape("r"), "left", Json(50)); });
  // The action is left open on purpose, with a change already made in it. The load has to end it;
  // otherwise later edits would join an action about a shape that is gone.
  f.editor->transform().startAction("drag");
  f.editor->transform().transact([&](Transaction& t) { t.assign(f.shape("r"), "top", Json(9)); });
  f.load(docJson("[800,600]", rect("q", 1, 1), "p2"));
  EXPECT_EQ(f.editor->transform().action(), nullptr);
  EXPECT_FALSE(f.editor->transform().canUndo());
  EXPECT_FALSE(f.editor->transform().canRedo());
  EXPECT_EQ(f.editor->getCurrentPage()->id(), "p2");
  EXPECT_EQ(f.editor->store().getById("r"), nullptr) << "the old document's objects left the index";
}

// The records fail at different stages: while the text is read, at the root's type, and at a child
// once the root is already accepted. The old document may therefore be replaced only after the
// whole new one has been built.
TEST(EditorDocuments, AFailedLoadKeepsThePreviousDocument) {
  struct Case {
    const char* name;
    std::string record;
    std::string error;  // empty: the reader's own text
  };
  const Case cases[] = {
      {"root not a document", R"({"id":"p","type":"Page"})",
       "Cannot load document: the root is a \"Page\", not a \"Doc\""},
      {"no type", R"({"id":"d"})", "Cannot load document: the root record has no \"type\""},
      {"unknown type", R"({"id":"d","type":"Doc","children":[{"id":"z","type":"Nope"}]})",
       "No registered type \"Nope\" in factory"},
      {"not JSON", R"({"id":"d","type":"Doc",)", ""},
      {"nested past the reader's limit", std::string(100000, '[') + std::string(100000, ']'), ""},
  };
  for (const Case& c : cases) {
    EditorFixture f;
    f.load(docJson("[800,600]", rect("r", 0, 0)));
    f.editor->selection().select({f.ptr("r")});
    f.edit([&](Transaction& t) { t.assign(f.shape("r"), "left", Json(5)); });
    // Kept as a pointer, so that a page rebuilt from the same data would not pass for the
    // original.
    Page* page = f.editor->getCurrentPage();
    const std::string before = writeJson(f.editor->saveToJSON());
    try {
      f.load(c.record);
      // ADD_FAILURE records the failure without throwing, so the catch below does not swallow it.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const std::exception& error) {
      if (!c.error.empty()) {
        EXPECT_EQ(std::string(error.what()), c.error) << c.name;
      }
    }
    EXPECT_EQ(writeJson(f.editor->saveToJSON()), before) << c.name;
    EXPECT_EQ(f.editor->getCurrentPage(), page) << c.name;
    EXPECT_EQ(f.editor->selection().size(), 1u) << c.name;
    EXPECT_TRUE(f.editor->transform().canUndo()) << c.name << ": the history of the kept document stays";
  }
}

TEST(EditorDocuments, ADocumentWithoutAPageFirstGetsOneHoldingItsShapes) {
  EditorFixture f;
  f.load(docJson("[800,600]", rect("old", 0, 0)));
  // The root's first child is a rectangle where a page is expected. The editor makes a page and
  // moves the shape into it, so the content stays visible under a current page.
  f.load(R"({"id":"d2","type":"Doc","children":[)" + rect("x", 10, 10) + "]}");
  ASSERT_NE(f.editor->getCurrentPage(), nullptr);
  EXPECT_EQ(f.editor->getCurrentPage()->children().size(), 1u);
  EXPECT_EQ(f.editor->getCurrentPage()->children().front()->id(), "x");
  EXPECT_EQ(f.editor->store().getById("old"), nullptr);
}

TEST(EditorDocuments, LoadingNullChangesNothingAndAnEmptyDocumentGetsAPage) {
  EditorFixture f;
  f.load(docJson("[800,600]", rect("r", 0, 0)));
  const std::string before = writeJson(f.editor->saveToJSON());
  // A null value is no document and no error: the call returns with the old one in place. A
  // document without children, loaded next, does replace it and is given one page.
  f.editor->loadFromJSON(Json());
  EXPECT_EQ(writeJson(f.editor->saveToJSON()), before);
  f.load(R"({"id":"d","type":"Doc"})");
  ASSERT_NE(f.editor->getCurrentPage(), nullptr);
  EXPECT_EQ(f.pageIds().size(), 1u);
}

TEST(EditorDocuments, RemovingTheCurrentPageMakesTheFirstPageCurrent) {
  EditorFixture f;
  f.load(R"({"id":"doc","type":"Doc","children":[{"id":"a","type":"Page"},{"id":"b","type":"Page"}]})");
  f.editor->setCurrentPage(f.editor->getPages()[1]);
  // Unlinking and deleting go into one edit, so a single undo brings the page back in its old
  // place after a. The page must be taken off its parent as well as deleted.
  f.edit([&](Transaction& t) {
    Obj& page = *f.editor->store().getById("b");
    t.removeChild(*f.editor->getDoc(), page);
    t.deleteObj(page);
  });
  EXPECT_EQ(f.editor->getCurrentPage()->id(), "a");
  f.editor->transform().undo();
  EXPECT_EQ(f.pageIds(), (std::vector<std::string>{"a", "b"}));
}

TEST(EditorGrid, LinesArePlacedFromTheTruncatedRemainder) {
  struct Case {
    double scale;
    Point from, to;
    std::vector<std::vector<double>> xs;  // per layer: minor (when shown), major
    std::vector<double> widths;
  };
  const Case cases[] = {
      // Minor every 32 from −40 − (−40 rem 32 = −8) = −32; major every 128 from −40 − (−40) = 0;
      // k runs to floor(140 / gap), so the last line may lie past the view.
      {1, {-40, 0}, {100, 10}, {{-32, 0, 32, 64, 96}, {0, 128}}, {1, 1.5}},
      {0.5, {0, 0}, {300, 10}, {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288}, {0, 128, 256}}, {2, 3}},
      // Below 0.5 only the major lines, width 1.5 × round(1 / 0.4) = 1.5 × 3 (round(2.5) = 3).
      {0.4, {130, 0}, {600, 10}, {{128, 256, 384, 512}}, {4.5}},
  };
  for (const Case& c : cases) {
    // With a grid size of 8 the minor gap is 32 and the major gap 128. In the last case 130 - (130
    // rem 128 = 2) = 128 starts just before the view, and floor(470 / 128) = 3 further lines reach
    // 512.
    const auto layers = gridLines(c.from, c.to, c.scale, {8, 8});
    ASSERT_EQ(layers.size(), c.xs.size()) << c.scale;
    for (std::size_t i = 0; i < layers.size(); ++i) {
      EXPECT_EQ(layers[i].xs, c.xs[i]) << c.scale << " layer " << i;
      // Widths are in document units and grow as the view shrinks: at scale 0.5 the factor is
      // round(1 / 0.5) = 2, giving 1 × 2 and 1.5 × 2.
      EXPECT_EQ(layers[i].width, c.widths[i]) << c.scale << " layer " << i;
      // The dashed layer is the minor one, which comes first when both are shown. A lone layer
      // holds the major lines and is solid.
      EXPECT_EQ(layers[i].dashed, layers.size() == 2 && i == 0);
    }
  }
  // A zero grid side would make a gap of zero to divide by, so the result is empty rather than an
  // endless row of lines.
  EXPECT_TRUE(gridLines({0, 0}, {100, 100}, 1, {0, 8}).empty());
}

}  // namespace
}  // namespace velmo::editor_test
