// An editor whose display lists are kept drawings draws exactly what it draws call by call, keeps
// again only the drawings that changed, and never draws one that changed or was let go.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "editor_test_support.h"
#include "kept_drawings_test_support.h"

namespace velmo::editor_test {
namespace {

using test::keptTestServices;
using test::StoringTable;

// An editor surface encoding as the web build does, each present read back as calls: with a
// table, display lists are kept drawings; without, every call is encoded each frame.
class BufferedSurface : public EditorSurface {
 public:
  explicit BufferedSurface(std::shared_ptr<StoringTable> kept) : table(std::move(kept)) {
    screenBuffer.keepDrawingsIn(table);
    layerBuffer.keepDrawingsIn(table);
    aboveBuffer.keepDrawingsIn(table);
  }

  std::shared_ptr<StoringTable> table;
  std::set<int> readyImages;
  CommandBufferContext screenBuffer{keptTestServices(&readyImages)};
  CommandBufferContext layerBuffer{keptTestServices(&readyImages)};
  CommandBufferContext aboveBuffer{keptTestServices(&readyImages)};
  RecordingContext screenCalls, layerCalls, aboveCalls;  // the last frame's

  double ratio() const override { return 1; }
  Size hostSize() const override { return {800, 600}; }
  void resize(int, int, double, double) override {}
  void setCursor(const std::string&) override {}
  void setOpacity(const std::string&) override {}
  void focus() override {}
  void requestFrame() override {}
  DrawingContext& screen() override { return screenBuffer; }
  void clearScreen() override {}
  DrawingContext& pageLayer() override { return layerBuffer; }
  ImageHandle pageLayerImage() override { return ImageHandle{77}; }
  DrawingContext& aboveLayer() override { return aboveBuffer; }
  ImageHandle aboveLayerImage() override { return ImageHandle{78}; }
  void clearAboveLayer() override {}
  void releaseAboveLayer() override {}
  void present() override {
    for (auto [buffer, calls] : {std::pair{&layerBuffer, &layerCalls}, std::pair{&aboveBuffer, &aboveCalls},
                                 std::pair{&screenBuffer, &screenCalls}}) {
      calls->calls.clear();
      read(*buffer, *calls);
      buffer->clear();
    }
  }

 private:
  void read(CommandBufferContext& buffer, RecordingContext& into) {
    if (table) {
      table->replay(buffer, into);
    } else {
      CommandBufferContext::replay(buffer.commands(), buffer.strings(), into);
    }
  }
};

struct BufferedEditor {
  explicit BufferedEditor(std::shared_ptr<StoringTable> table) : surface(std::move(table)) {
    editor = std::make_unique<CanvasEditor>(surface);
    editor->fit();
  }
  test::ServicesScope services;
  BufferedSurface surface;
  std::unique_ptr<CanvasEditor> editor;

  // A frame with the page layer drawn again.
  void frame() {
    editor->invalidatePage();
    editor->repaint();
    editor->flush();
  }
  Shape& shape(const std::string& id) {
    Shape* found = asShape(editor->store().getById(id));
    if (!found) throw std::runtime_error("no shape " + id);
    return *found;
  }
  void edit(const std::function<void(Transaction&)>& fn) {
    editor->transform().startAction("edit");
    editor->transform().transact(fn);
    editor->transform().endAction();
  }
};

TEST(KeptDrawingsInTheEditor, FramesDrawWhatCallByCallDrawsAndOnlyChangedShapesAreKeptAgain) {
  const std::string picture = R"(,"imageData":"data:image/png;base64,AA","imageWidth":10,"imageHeight":10)";
  const std::string doc = docJson(
      "[800,600]",
      rect("a", 10, 10, 80, 80, R"(,"fillColor":"#a5d8ff","fillStyle":"hachure","roughness":1)") + "," +
          R"({"id":"b","type":"Ellipse","left":100,"top":10,"width":80,"height":60,"fillColor":"#ffc9c9",)"
          R"("fillStyle":"solid","roughness":0},)"
          R"({"id":"t","type":"Text","left":200,"top":10,"width":100,"height":30,)"
          R"("text":{"type":"doc","content":[{"type":"paragraph","content":[{"type":"text","text":"hi"}]}]}},)"
          R"({"id":"l","type":"Line","left":0,"top":300,"width":100,"height":50,"path":[[0,300],[100,350]]},)"
          R"({"id":"fh","type":"Freehand","left":0,"top":0,"width":100,"height":60,"path":[[300,100],[350,160],[400,100]]},)"
          R"({"id":"img","type":"Image","left":420,"top":10,"width":60,"height":60)" +
          picture + "}," +
          R"({"id":"m","type":"Mirror","left":500,"top":300,"width":100,"height":100,"subject":"a"})");

  auto table = std::make_shared<StoringTable>();
  BufferedEditor kept(table);
  BufferedEditor plain(nullptr);
  auto both = [&](const std::function<void(BufferedEditor&)>& step) {
    step(kept);
    step(plain);
  };
  auto assign = [](const char* id, const char* field, Json value) {
    return [=](BufferedEditor& e) { e.edit([&](Transaction& t) { t.assign(e.shape(id), field, value); }); };
  };
  auto remove = [](const char* id) {
    return [=](BufferedEditor& e) {
      e.edit([&](Transaction& t) {
        Shape& s = e.shape(id);
        t.removeChild(*s.parentObject(), s);
        t.deleteObj(s);
      });
    };
  };

  struct Step {
    const char* name;
    std::function<void(BufferedEditor&)> run;
    int keptAnew;  // drawings kept in this step's frame
    int dropped;   // drawings let go by the step and its frame
  };
  // Kept: a, b, t, l, fh and img; the mirror draws a's drawing by its handle.
  const std::vector<Step> steps = {
      {"the document's first frame", [&](BufferedEditor& e) { e.editor->loadFromText(doc); }, 6, 0},
      {"a frame with nothing changed", [](BufferedEditor&) {}, 0, 0},
      {"restyle the mirrored shape", assign("a", "fillColor", Json("#b2f2bb")), 1, 1},
      // A move replays the same drawing shifted.
      {"move the ellipse", assign("b", "left", Json(120.0)), 0, 0},
      // Drawn at the new opacity from a drawing kept without its alpha, once, for every opacity.
      {"make the ellipse paler", assign("b", "opacity", Json(0.5)), 1, 1},
      {"paler still", assign("b", "opacity", Json(0.25)), 0, 0},
      {"delete the line", remove("l"), 0, 1},
      {"undo the delete", [](BufferedEditor& e) { e.editor->transform().undo(); }, 1, 0},
      {"redo it", [](BufferedEditor& e) { e.editor->transform().redo(); }, 0, 1},
      {"the picture arrives",
       [](BufferedEditor& e) {
         e.surface.readyImages.insert(1);
         e.editor->picturesLoaded();
       },
       1, 1},
      {"delete the mirrored shape", remove("a"), 0, 1},
      {"load the same document again", [&](BufferedEditor& e) { e.editor->loadFromText(doc); }, 6, 4},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const int stores = table->stores, drops = table->drops;
    both(step.run);
    both([](BufferedEditor& e) { e.frame(); });
    EXPECT_EQ(table->stores - stores, step.keptAnew);
    EXPECT_EQ(table->drops - drops, step.dropped);
    EXPECT_EQ(table->drawings.size(), table->size()) << "the back end holds what the table keeps";
    ASSERT_GT(plain.surface.layerCalls.calls.size(), 4u);
    EXPECT_EQ(kept.surface.layerCalls.calls, plain.surface.layerCalls.calls);
    EXPECT_EQ(kept.surface.aboveCalls.calls, plain.surface.aboveCalls.calls);
    EXPECT_EQ(kept.surface.screenCalls.calls, plain.surface.screenCalls.calls);
  }
  EXPECT_EQ(table->size(), 6u);
  // Closing the editor lets the rest go.
  kept.editor.reset();
  EXPECT_EQ(table->size(), 0u);
  EXPECT_TRUE(table->drawings.empty());
}

}  // namespace
}  // namespace velmo::editor_test
