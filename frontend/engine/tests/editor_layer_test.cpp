// The page layer kept while a few top shapes change: which frames draw the layer again, which
// shapes are drawn over it, and that a cached frame draws exactly what a full redraw draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "editor_test_support.h"

namespace velmo::editor_test {
namespace {

using Calls = std::vector<std::string>;

// One editor whose frames are checked, and what its page layers held when last drawn.
struct CachedEditor {
  EditorFixture f;
  Calls layer;
  bool layerDrewPage = false;
  Calls above;  // the above layer as last drawn
  Calls over;   // the screen's calls between copying the layer and copying the above layer
  bool aboveCopied = false;

  // Draws the pending frame; reports whether the layer was drawn again.
  bool frame() {
    f.surface.layerContext.calls.clear();
    f.surface.aboveContext.calls.clear();
    f.surface.screenContext.calls.clear();
    const auto stats = f.editor->paintStats();
    const int clears = f.surface.screenClears;
    f.editor->flush();
    const bool redrawn = f.editor->paintStats().pageLayers != stats.pageLayers;
    if (redrawn) {
      layer = f.surface.layerContext.calls;
      layerDrewPage = f.editor->paintStats().shapesDrawn > 0;
    }
    if (f.editor->paintStats().aboveLayers != stats.aboveLayers) above = f.surface.aboveContext.calls;
    const Calls& screen = f.surface.screenContext.calls;
    const Calls copy{"save", "globalAlpha 1", "drawImage 77 0 0 800 600", "restore"};
    const bool copiesLayer =
        screen.size() >= copy.size() && std::equal(copy.begin(), copy.end(), screen.begin());
    const auto drawn = f.editor->paintStats();
    // Shapes drawn over the layer go onto a copy of it; otherwise the layer shows under the
    // cleared screen.
    EXPECT_EQ(copiesLayer, drawn.shapesOver > 0 || drawn.shapesAbove > 0);
    EXPECT_EQ(f.surface.screenClears - clears, copiesLayer ? 0 : 1);
    if (!copiesLayer) {
      over.clear();
      aboveCopied = false;
      return redrawn;
    }
    auto rest = screen.begin() + static_cast<std::ptrdiff_t>(std::min(copy.size(), screen.size()));
    const Calls aboveCopy{"save", "globalAlpha 1", "drawImage 78 0 0 800 600", "restore"};
    auto copied = std::search(rest, screen.end(), aboveCopy.begin(), aboveCopy.end());
    aboveCopied = copied != screen.end();
    over.assign(rest, copied);
    EXPECT_TRUE(!aboveCopied || copied + static_cast<std::ptrdiff_t>(aboveCopy.size()) == screen.end())
        << "the above layer is copied last";
    return redrawn;
  }

  // The frame as one call list: the layer as last drawn, then the shapes over it and those of
  // the above layer, each page drawing (save, the view, the shapes, restore) joined to the one
  // before it.
  Calls composed() const {
    Calls calls = layer;
    bool drawingOpen = layerDrewPage;
    auto join = [&](const Calls& drawing) {
      if (drawing.empty()) return;
      if (drawingOpen) {
        calls.pop_back();
        calls.insert(calls.end(), drawing.begin() + 3, drawing.end());
      } else {
        calls.insert(calls.end(), drawing.begin(), drawing.end());
      }
      drawingOpen = true;
    };
    join(over);
    if (aboveCopied) join(above);
    return calls;
  }
};

// Without empty save-restore pairs, which change nothing drawn (a shape recording its drawing
// when first shown leaves one).
Calls withoutEmptySaves(const Calls& calls) {
  Calls kept;
  for (const std::string& call : calls) {
    if (call == "restore" && !kept.empty() && kept.back() == "save") {
      kept.pop_back();
    } else {
      kept.push_back(call);
    }
  }
  return kept;
}

// The same document and steps, every frame drawn in full: what the cached frames must equal.
Calls fullFrame(EditorFixture& f) {
  f.editor->flush();
  f.editor->invalidatePage();
  f.editor->repaint();
  f.surface.layerContext.calls.clear();
  f.editor->flush();
  return f.surface.layerContext.calls;
}

// The shapes whose colours the calls use (a mirror shows as what it copies), in order of first
// use.
std::vector<std::string> shapesIn(const Calls& calls, const std::map<std::string, std::string>& idsByColor) {
  std::vector<std::string> ids;
  for (const std::string& call : calls) {
    const std::size_t space = call.find(' ');
    const std::string name = call.substr(0, space);
    if (space == std::string::npos || (name != "fillStyle" && name != "strokeStyle")) continue;
    const auto found = idsByColor.find(call.substr(space + 1));
    if (found != idsByColor.end() && std::find(ids.begin(), ids.end(), found->second) == ids.end())
      ids.push_back(found->second);
  }
  return ids;
}

std::string solid(const std::string& id, double left, const std::string& color,
                  const std::string& extra = "") {
  return rect(id, left, 10, 80, 80,
              R"(,"fillColor":")" + color + R"(","fillStyle":"solid","roughness":0)" + extra);
}

using StepFn = std::function<void(EditorFixture&)>;

StepFn assign(const char* id, const char* field, Json value) {
  return [=](EditorFixture& f) { f.edit([&](Transaction& t) { t.assign(f.shape(id), field, value); }); };
}

struct Step {
  const char* name;
  StepFn run;
  bool redraws;
  std::uint64_t over;             // top-level shapes drawn over the layer
  std::vector<std::string> seen;  // the shapes those drew, back to front
  bool aboveRedraws = false;      // the above layer was drawn again
  std::uint64_t above = 0;        // top-level shapes in the above layer copied (0: none copied)
};

// Runs the steps on an editor whose frames come from its layers and on a twin whose every frame
// is drawn in full; each cached frame must draw what the full one draws.
void runSteps(const std::string& doc, const std::map<std::string, std::string>& colors,
              const std::vector<Step>& steps) {
  CachedEditor cached;
  EditorFixture full;
  for (EditorFixture* f : {&cached.f, &full}) {
    f->load(doc);
    f->editor->setOrigin(0, 0);
  }
  for (const Step& step : steps) {
    step.run(cached.f);
    step.run(full);
    cached.f.editor->repaint();
    const auto aboveLayers = cached.f.editor->paintStats().aboveLayers;
    const bool redrawn = cached.frame();
    EXPECT_EQ(redrawn, step.redraws) << step.name;
    EXPECT_EQ(cached.f.editor->paintStats().shapesOver, step.over) << step.name;
    EXPECT_EQ(shapesIn(cached.over, colors), step.seen) << step.name;
    EXPECT_EQ(cached.f.editor->paintStats().aboveLayers != aboveLayers, step.aboveRedraws) << step.name;
    EXPECT_EQ(cached.f.editor->paintStats().shapesAbove, step.above) << step.name;
    EXPECT_EQ(cached.aboveCopied, step.above > 0) << step.name;
    // The above layer's pixels are held only while it is in use.
    EXPECT_EQ(cached.f.surface.aboveHeld, step.above > 0) << step.name;
    const Calls composed = withoutEmptySaves(cached.composed()),
                reference = withoutEmptySaves(fullFrame(full));
    EXPECT_EQ(composed, reference) << step.name;
    if (composed != reference) {
      std::size_t i = 0;
      while (i < composed.size() && i < reference.size() && composed[i] == reference[i]) ++i;
      std::string where;
      for (std::size_t j = i >= 8 ? i - 8 : 0; j < i + 8; ++j)
        where += "\n" + std::to_string(j) + ": " + (j < composed.size() ? composed[j] : "-") + " | " +
                 (j < reference.size() ? reference[j] : "-");
      ADD_FAILURE() << step.name << where;
    }
  }
}

TEST(EditorLayer, KeepsChangingTopShapesOutAndDrawsWhatAFullRedrawDraws) {
  // Back to front: a, a mirror of e, b, c, d, e, a container h with a member, f; one sketchy.
  const std::map<std::string, std::string> colors{{"#000001", "a"}, {"#000002", "b"},  {"#000003", "c"},
                                                  {"#000004", "d"}, {"#000005", "e"},  {"#00000c", "e"},
                                                  {"#000006", "h"}, {"#000007", "hm"}, {"#00000b", "hm"},
                                                  {"#000008", "f"}, {"#000009", "n"}};
  const std::string doc = docJson(
      "[800,600]",
      solid("a", 10, "#000001") + "," +
          R"({"id":"m","type":"Mirror","left":300,"top":300,"width":100,"height":100,"subject":"e",)"
          R"("fillColor":"#00000a","fillStyle":"solid","roughness":0},)" +
          solid("b", 100, "#000002") + "," + solid("c", 190, "#000003") + "," +
          rect("d", 280, 10, 80, 80, R"(,"fillColor":"#000004","fillStyle":"hachure","roughness":1)") + "," +
          solid("e", 370, "#000005") + "," +
          solid("h", 460, "#000006", R"(,"children":[)" + solid("hm", 470, "#000007") + "]") + "," +
          solid("f", 550, "#000008"));

  runSteps(
      doc, colors,
      {
          {"first frame", [](EditorFixture&) {}, true, 0, {}},
          {"selection", [](EditorFixture& f) { f.editor->selection().select({f.ptr("a")}); }, false, 0, {}},
          {"move the top shape", assign("f", "left", Json(560)), true, 1, {"f"}},
          {"move it again", assign("f", "left", Json(570)), false, 1, {"f"}},
          {"a shape added on top",
           [](EditorFixture& f) {
             ObjPtr added = typeRegistry().createFromJson(parseJson(solid("n", 640, "#000009")));
             f.edit([&](Transaction& t) {
               t.appendObj(*added);
               t.insertChild(*f.editor->getCurrentPage(), *added);
             });
           },
           false,
           2,
           {"f", "n"}},
          {"restyle a container's member",
           assign("hm", "fillColor", Json("#00000b")),
           true,
           3,
           {"h", "hm", "f", "n"}},
          {"hide a shape drawn over", assign("f", "visible", Json(false)), false, 2, {"h", "hm", "n"}},
          {"scroll", [](EditorFixture& f) { f.editor->moveOrigin(1, 0); }, true, 0, {}},
          // The mirror low down copies e, so e's change reaches down to it.
          {"restyle a mirrored shape",
           assign("e", "fillColor", Json("#00000c")),
           true,
           7,
           {"e", "b", "c", "d", "h", "hm", "n"}},
          {"scroll back", [](EditorFixture& f) { f.editor->moveOrigin(-1, 0); }, true, 0, {}},
          {"delete a shape of the layer",
           [](EditorFixture& f) { f.remove("b"); },
           true,
           5,
           {"c", "d", "e", "h", "hm", "n"}},
          // The shapes below b are still the ones the layer holds.
          {"undo the delete",
           [](EditorFixture& f) { f.editor->undo(); },
           false,
           6,
           {"b", "c", "d", "e", "h", "hm", "n"}},
          {"bring the bottom shape to front",
           [](EditorFixture& f) {
             f.edit([&](Transaction& t) {
               Page& page = *f.editor->getCurrentPage();
               t.reorderChild(page, f.shape("a"), page.children().size() - 1);
             });
           },
           true,
           8,
           {"e", "b", "c", "d", "h", "hm", "n", "a"}},
          {"page size",
           [](EditorFixture& f) {
             f.edit([&](Transaction& t) {
               t.assign(*f.editor->getCurrentPage(), "size", parseJson("[700,500]"));
             });
           },
           true,
           0,
           {}},
          {"a text being edited renders again",
           [](EditorFixture& f) { f.editor->rerender(f.shape("d")); },
           true,
           5,
           {"d", "e", "h", "hm", "n", "a"}},
          // The mirror, in the layer, showed e: without e it shows its empty box.
          {"delete the mirrored shape",
           [](EditorFixture& f) { f.remove("e"); },
           true,
           7,
           {"b", "c", "d", "h", "hm", "n", "a"}},
          {"undo brings it back",
           [](EditorFixture& f) { f.editor->undo(); },
           false,
           8,
           {"e", "b", "c", "d", "h", "hm", "n", "a"}},
          {"fonts loaded", [](EditorFixture& f) { f.editor->invalidatePage(); }, true, 0, {}},
          {"undo the page size and the move to front",
           [](EditorFixture& f) {
             f.editor->undo();
             f.editor->undo();
           },
           true,
           8,
           {"a", "e", "b", "c", "d", "h", "hm", "n"}},
      });
}

TEST(EditorLayer, KeepsTheShapesAboveAChangingLowShapeInASecondLayer) {
  // Back to front: m, t over it, u, 70 small shapes, a mirror of u, z; more shapes above m than
  // are drawn over the layer every frame.
  const std::map<std::string, std::string> colors{{"#000101", "m"}, {"#000102", "t"}, {"#000105", "t"},
                                                  {"#000103", "u"}, {"#000106", "u"}, {"#000104", "z"}};
  std::string doc =
      solid("m", 10, "#000101") + "," + solid("t", 50, "#000102") + "," + solid("u", 90, "#000103");
  for (int i = 0; i < 70; ++i) {
    const int row = i / 10, column = i % 10;
    doc += "," + rect("f" + std::to_string(i), column * 75, 100 + row * 60, 40, 40);
  }
  doc += R"(,{"id":"r","type":"Mirror","left":600,"top":10,"width":80,"height":80,"subject":"u"},)" +
         solid("z", 700, "#000104");
  const StepFn moveM = assign("m", "left", Json(14));
  auto reorderM = [](std::size_t index) {
    return [index](EditorFixture& f) {
      f.edit([&](Transaction& t) { t.reorderChild(*f.editor->getCurrentPage(), f.shape("m"), index); });
    };
  };
  runSteps(docJson("[800,600]", doc), colors,
           {
               {"first frame", [](EditorFixture&) {}, true, 0, {}},
               {"move the bottom shape", moveM, true, 1, {"m"}, true, 74},
               {"move it again", assign("m", "left", Json(18)), false, 1, {"m"}, false, 74},
               {"its text being edited renders again",
                [](EditorFixture& f) { f.editor->rerender(f.shape("m")); },
                false,
                1,
                {"m"},
                false,
                74},
               // Caught in the above layer: t joins the shapes between.
               {"restyle the shape over it",
                assign("t", "fillColor", Json("#000105")),
                false,
                2,
                {"m", "t"},
                true,
                73},
               {"move the bottom shape again", moveM, false, 2, {"m", "t"}, false, 73},
               {"hide it", assign("m", "visible", Json(false)), false, 1, {"t"}, false, 73},
               // The mirror near the top copies u: too far up to keep the shapes between few.
               {"restyle a mirrored shape", assign("u", "fillColor", Json("#000106")), true, 0, {}},
               {"show the bottom shape", assign("m", "visible", Json(true)), true, 1, {"m"}, true, 74},
               {"delete a shape of the above layer",
                [](EditorFixture& f) { f.remove("f10"); },
                false,
                0,
                {},
                true,
                74},
               // f10 comes back low: the shapes up to it are drawn between the layers.
               {"undo the delete",
                [](EditorFixture& f) { f.editor->undo(); },
                false,
                14,
                {"m", "t", "u"},
                true,
                61},
               {"move the bottom shape once more",
                assign("m", "left", Json(22)),
                false,
                14,
                {"m", "t", "u"},
                false,
                61},
               {"scroll", [](EditorFixture& f) { f.editor->moveOrigin(1, 0); }, true, 0, {}},
               {"scroll back while moving it",
                [&](EditorFixture& f) {
                  f.editor->moveOrigin(-1, 0);
                  moveM(f);
                },
                true,
                1,
                {"m"},
                true,
                74},
               {"bring it to front", reorderM(74), true, 1, {"m"}},
               {"send it back", reorderM(0), true, 1, {"m"}, true, 74},
               {"no frame for a while", [](EditorFixture& f) { f.editor->pageIdle(); }, true, 0, {}},
               {"move it once more", assign("m", "left", Json(30)), true, 1, {"m"}, true, 74},
               {"frames without a change keep the layers for a while",
                [](EditorFixture& f) {
                  for (int i = 2; i < PageLayerCache::kIdleFramesKeepingAbove; ++i) {
                    f.editor->repaint();
                    f.editor->flush();
                  }
                },
                false,
                1,
                {"m"},
                false,
                74},
               {"then the above layer is given up", [](EditorFixture&) {}, true, 0, {}},
           });
}

TEST(EditorLayer, NoMoreThan64ShapesAreDrawnBetweenTheLayersEveryFrame) {
  // 100 visible shapes: a change at the bottom would leave 100 to draw every frame.
  EditorFixture f;
  std::string children;
  for (int i = 0; i < 100; ++i) {
    const int row = i / 10;
    children += (i ? "," : "") + rect("s" + std::to_string(i), (i % 10) * 70, row * 55, 40, 40);
  }
  f.load(docJson("[800,600]", children));
  f.editor->setOrigin(0, 0);
  f.editor->flush();
  struct Step {
    std::vector<const char*> ids;
    bool redraws;
    std::uint64_t over;
    std::uint64_t above;  // shapes in the above layer copied
  };
  int width = 1;
  for (const Step& step : {
           Step{{"s99"}, true, 1, 0},
           Step{{"s99"}, false, 1, 0},
           Step{{"s40"}, true, 60, 0},
           // 69 above it: kept in the above layer.
           Step{{"s30"}, true, 1, 69},
           Step{{"s30"}, false, 1, 69},
           Step{{"s98"}, true, 2, 0},
           // Too far apart to keep only what is between them out of the layers.
           Step{{"s2", "s97"}, true, 0, 0},
           Step{{"s2", "s20"}, true, 19, 79},
       }) {
    const auto layers = f.editor->paintStats().pageLayers;
    f.edit([&](Transaction& t) {
      ++width;
      for (const char* id : step.ids) t.assign(f.shape(id), "strokeWidth", Json(width));
    });
    f.editor->flush();
    EXPECT_EQ(f.editor->paintStats().pageLayers - layers, step.redraws ? 1u : 0u) << step.ids.back();
    EXPECT_EQ(f.editor->paintStats().shapesOver, step.over) << step.ids.back();
    EXPECT_EQ(f.editor->paintStats().shapesAbove, step.above) << step.ids.back();
  }
}

TEST(EditorLayer, ShapesOfAnotherPageLeaveTheLayerAlone) {
  EditorFixture f;
  f.load(R"({"id":"doc","type":"Doc","children":[)"
         R"({"id":"p1","type":"Page","name":"Page 1","size":[800,600],"children":[)" +
         rect("a", 10, 10) + "," + rect("b", 200, 10) +
         R"(]},{"id":"p2","type":"Page","name":"Page 2","size":[800,600],"children":[)" + rect("x", 10, 10) +
         "]}]}");
  f.editor->flush();
  const auto layers = f.editor->paintStats().pageLayers;
  f.edit([&](Transaction& t) { t.assign(f.shape("x"), "left", Json(40)); });
  f.editor->flush();
  EXPECT_EQ(f.editor->paintStats().pageLayers, layers);
  EXPECT_EQ(f.editor->paintStats().shapesOver, 0u);
}

}  // namespace
}  // namespace velmo::editor_test
