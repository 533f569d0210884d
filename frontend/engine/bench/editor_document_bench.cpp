// Opening and saving a 10,000-shape document in the editor (engine side of the file commands):
// the document's text loaded into a canvas editor up to its first frame at zoom 1, and the
// editor's document written back as text. The window's whole path is tests/e2e/bench/file_commands.mjs.
#include <benchmark/benchmark.h>

#include <string>

#include "editor/canvas_editor.h"
#include "testkit/documents/bench_documents.h"
#include "testkit/editor/buffer_surface.h"

namespace {

using namespace velmo;

struct EditorScene {
  BufferSurface surface;
  CanvasEditor editor{surface};
  EditorScene() {
    editor.fit();
    editor.setScale(1);
    editor.flush();
  }
};

void BM_EditorOpenDocumentText(benchmark::State& state) {
  const std::string text = benchDocumentText(static_cast<int>(state.range(0)));
  EditorScene scene;
  for (auto _ : state) {
    scene.editor.loadFromText(text);
    scene.editor.flush();
  }
  state.counters["shapesDrawn"] = static_cast<double>(scene.editor.paintStats().shapesDrawn);
}
BENCHMARK(BM_EditorOpenDocumentText)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_EditorSaveDocumentText(benchmark::State& state) {
  EditorScene scene;
  scene.editor.loadFromText(benchDocumentText(static_cast<int>(state.range(0))));
  scene.editor.flush();
  for (auto _ : state) benchmark::DoNotOptimize(scene.editor.saveToText());
}
BENCHMARK(BM_EditorSaveDocumentText)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
