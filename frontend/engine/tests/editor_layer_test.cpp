// The page layer kept while a few top shapes change: which frames draw the layer again, which
// shapes are drawn over it, and that a cached frame draws exactly what a full redraw draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "editor_test_support.h"

namespace velmo::editor_test {
namespace {

using Calls = std::vector<std::string>;

// One editor whose frames are checked, and what its page layer held when last drawn.
struct CachedEditor {
  EditorFixture f;
  Calls layer;
  bool layerDrewPage = false;
  Calls over;  // the screen's calls after copying the layer

  // Draws the pending frame; reports whether the layer was drawn again.
  bool frame() {
    f.surface.layerContext.calls.clear();
    f.surface.screenContext.calls.clear();
    const auto layers = f.editor->paintStats().pageLayers;
    f.editor->flush();
    const bool redrawn = f.editor->paintStats().pageLayers != layers;
    if (redrawn) {
      layer = f.surface.layerContext.calls;
      layerDrewPage = f.editor->paintStats().shapesDrawn > 0;
    }
    const Calls& screen = f.surface.screenContext.calls;
    const Calls copy{"save", "globalAlpha 1", "drawImage 77 0 0 800 600", "restore"};
    EXPECT_TRUE(screen.size() >= copy.size() && std::equal(copy.begin(), copy.end(), screen.begin()))
        << "every frame starts with a copy of the layer";
    over.assign(screen.begin() + static_cast<std::ptrdiff_t>(std::min(copy.size(), screen.size())),
                screen.end());
    return redrawn;
  }

  // The frame as one call list: the layer as last drawn, the shapes over it joined to the
  // layer's page drawing (which closes with a restore; theirs opens with save and the view).
  Calls composed() const {
    Calls calls = layer;
    if (over.empty()) return calls;
    if (layerDrewPage) {
      calls.pop_back();
      calls.insert(calls.end(), over.begin() + 3, over.end());
    } else {
      calls.insert(calls.end(), over.begin(), over.end());
    }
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

  CachedEditor cached;
  EditorFixture full;
  for (EditorFixture* f : {&cached.f, &full}) {
    f->load(doc);
    f->editor->setOrigin(0, 0);
  }
  auto editBoth = [&](const std::function<void(EditorFixture&)>& step) {
    step(cached.f);
    step(full);
  };
  auto assign = [&](const char* id, const char* field, Json value) {
    return [=](EditorFixture& f) { f.edit([&](Transaction& t) { t.assign(f.shape(id), field, value); }); };
  };

  struct Step {
    const char* name;
    std::function<void(EditorFixture&)> run;
    bool redraws;
    std::uint64_t over;             // top-level shapes drawn over the layer
    std::vector<std::string> seen;  // the shapes those drew, back to front
  };
  const Step steps[] = {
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
         f.edit(
             [&](Transaction& t) { t.assign(*f.editor->getCurrentPage(), "size", parseJson("[700,500]")); });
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
  };
  for (const Step& step : steps) {
    editBoth(step.run);
    cached.f.editor->repaint();
    const bool redrawn = cached.frame();
    EXPECT_EQ(redrawn, step.redraws) << step.name;
    EXPECT_EQ(cached.f.editor->paintStats().shapesOver, step.over) << step.name;
    EXPECT_EQ(shapesIn(cached.over, colors), step.seen) << step.name;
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

TEST(EditorLayer, ManyShapesAboveAChangeAreDrawnIntoTheLayer) {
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
    const char* id;
    bool redraws;
    std::uint64_t over;
  };
  int width = 1;
  for (const Step& step : {Step{"s99", true, 1}, Step{"s99", false, 1}, Step{"s40", true, 60},
                           Step{"s30", true, 0}, Step{"s30", true, 0}, Step{"s98", true, 2}}) {
    const auto layers = f.editor->paintStats().pageLayers;
    f.edit([&](Transaction& t) { t.assign(f.shape(step.id), "strokeWidth", Json(++width)); });
    f.editor->flush();
    EXPECT_EQ(f.editor->paintStats().pageLayers - layers, step.redraws ? 1u : 0u) << step.id;
    EXPECT_EQ(f.editor->paintStats().shapesOver, step.over) << step.id;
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
