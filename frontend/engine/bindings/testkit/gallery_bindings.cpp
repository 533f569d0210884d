// The gallery scene and the drawing benchmarks on a real (or scripted) 2D canvas context.
#include <emscripten.h>
#include <emscripten/val.h>
#include <malloc.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bindings/export.h"
#include "bindings/web_canvas.h"
#include "graphics/painter/display_list_canvas.h"
#include "graphics/rough/generator.h"
#include "model/colors/palette.h"
#include "testkit/gallery/gallery.h"
#include "testkit/gallery/mixed_scene.h"
#include "testkit/gallery/sketch_requests.h"

namespace {

using emscripten::val;
using velmo::Canvas;

void drawGalleryOn(val target, val options) {
  velmo::ImageHandle image;
  if (!options.isUndefined() && !options.isNull() && !options["image"].isUndefined()) {
    image.id = options["image"].as<int>();
  }
  velmo::bindings::paintOnWebCanvas(target, options,
                                    [&](Canvas& canvas, const auto&) { velmo::drawGallery(canvas, image); });
}

void drawGalleryDefault(val target) { drawGalleryOn(target, val::undefined()); }

// Records `count` mixed shapes into display lists once, then replays them `repeats` times;
// reports milliseconds for recording and per replay (the JavaScript replay included) and the
// heap the lists take.
val benchmarkDisplayLists(val target, int count, int repeats, val options) {
  val result = val::object();
  velmo::bindings::paintOnWebCanvas(target, options, [&](Canvas& canvas, const auto& flush) {
    canvas.colorVariables = velmo::themePalettes().light;
    size_t heapBefore = mallinfo().uordblks;
    std::vector<velmo::DisplayListCanvas> lists(static_cast<size_t>(count));
    double start = emscripten_get_now();
    for (int i = 0; i < count; ++i) {
      lists[i].setCanvas(canvas);
      velmo::recordMixedShape(lists[i], i);
    }
    double recorded = emscripten_get_now();
    result.set("listBytes", static_cast<double>(mallinfo().uordblks - heapBefore));
    for (int r = 0; r < repeats; ++r) {
      for (const auto& list : lists) {
        canvas.save();
        list.draw(canvas);
        canvas.restore();
      }
      flush();
    }
    double replayed = emscripten_get_now();
    result.set("recordMs", recorded - start);
    result.set("replayMs", (replayed - recorded) / std::max(1, repeats));
  });
  return result;
}

// The golden drawables as this build draws them (compared with the native golden file).
std::string describeGoldenSketches() { return velmo::describeRequests(velmo::goldenSketchRequests(), 2); }

// Microseconds per generator call for each shape kind: { line: 0.4, ... }.
val benchmarkSketches(int iterations) {
  val result = val::object();
  velmo::rough::Generator generator;
  for (const auto& request : velmo::sketchRequests()) {
    double start = emscripten_get_now();
    size_t ops = 0;
    for (int i = 0; i < iterations; ++i) ops += request.run(generator).sets.size();
    double elapsed = emscripten_get_now() - start;
    if (ops == 0) elapsed = 0;  // keeps the calls from being optimised away
    result.set(request.name, elapsed * 1000 / std::max(1, iterations));
  }
  return result;
}

}  // namespace

VELMO_EXPORTS(gallery) {
  using velmo::bindings::exportFunction;
  // drawGallery(target) and drawGallery(target, { mode, ratio, image }).
  exportFunction<&drawGalleryDefault>("drawGallery");
  exportFunction<&drawGalleryOn>("drawGallery");
  exportFunction<&benchmarkDisplayLists>("benchmarkDisplayLists");
  exportFunction<&benchmarkSketches>("benchmarkSketches");
  exportFunction<&describeGoldenSketches>("describeGoldenSketches");
  velmo::bindings::exportConstant("GALLERY_WIDTH", velmo::GALLERY_WIDTH);
  velmo::bindings::exportConstant("GALLERY_HEIGHT", velmo::GALLERY_HEIGHT);
}
