// JSON parse and write of a document-sized record (about 5 MB): the cost of opening and saving a
// large document. Set VELMO_BENCH_JSON to a file to measure that text instead (the Node script
// bench/core_json_node.mjs writes its document there, so native, wasm and Node see the same one).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "core/json.h"
#include "core/json_parse.h"
#include "core/json_write.h"

namespace {

using velmo::Json;
using velmo::JsonArray;
using velmo::JsonObject;

// A document like the editor writes: pages of shapes with 2-decimal coordinates, colours, rich
// text, and freehand strokes with many points.
Json makeDocument(std::size_t targetBytes) {
  // A fixed seed makes the same document on every run, so timings can be compared. The unsigned
  // arithmetic wraps by definition, which the generator relies on.
  unsigned state = 12345;
  const auto next = [&] {
    state = state * 1103515245u + 12345u;
    // The lowest bits of such a generator repeat quickly, so the bottom eight are dropped. Results
    // run from 0 to 65535.
    return (state >> 8) & 0xFFFF;
  };
  // Dividing by 100 gives values from 0 to 655.35 in steps of a hundredth.
  const auto coordinate = [&] { return static_cast<double>(next() % 200000) / 100.0; };
  const char* types[] = {"Rectangle", "Ellipse", "Text", "Freehand", "Connector"};
  JsonArray pages;
  std::size_t estimate = 0;
  int shapeCount = 0;
  // Size is estimated per shape, not measured. With five types about equally likely, a shape
  // averages 580, so a target of 6,000,000 gives roughly 10,300 shapes on some 52 pages.
  while (estimate < targetBytes) {
    JsonArray shapes;
    // shapeCount runs on across pages to keep ids unique, while i restarts. The size test is
    // repeated here so the last page can stop early.
    for (int i = 0; i < 200 && estimate < targetBytes; ++i, ++shapeCount) {
      const std::string type = types[next() % 5];
      // Braced lists are evaluated left to right, so the random draws happen in a fixed order. The
      // parent uses the number of finished pages, which is the index of the page being filled.
      JsonObject shape{{"id", "shape" + std::to_string(shapeCount) + "_xyzAbc012345"},
                       {"type", type},
                       {"parent", "page" + std::to_string(pages.size())},
                       {"left", coordinate()},
                       {"top", coordinate()},
                       {"width", coordinate() / 4},
                       {"height", coordinate() / 4},
                       {"strokeColor", "$slate9"},
                       {"fillColor", "#ffe4c4"},
                       {"roughness", 1}};
      if (type == "Freehand") {
        JsonArray points;
        for (int p = 0; p < 60; ++p) points.push_back(Json::array({coordinate(), coordinate()}));
        shape.set("path", Json(std::move(points)));
      } else {
        // The label holds quotes, which need escaping, and multi-byte UTF-8 characters, so the
        // text is more than plain ASCII copying.
        shape.set("text",
                  Json::object(
                      {{"type", "doc"},
                       {"content",
                        Json::array({Json::object(
                            {{"type", "paragraph"},
                             {"content", Json::array({Json::object(
                                             {{"type", "text"},
                                              {"text", "Label \"" + std::to_string(i) +
                                                           "\" caf\xC3\xA9 \xE2\x86\x92 next"}})})}})})}}));
      }
      estimate += type == "Freehand" ? 1300 : 400;
      shapes.push_back(Json(std::move(shape)));
    }
    // The id is formed before push_back adds the page, so it matches the parent already stored in
    // its shapes.
    pages.push_back(Json::object({{"id", "page" + std::to_string(pages.size())},
                                  {"type", "Page"},
                                  {"parent", "doc"},
                                  {"children", Json(std::move(shapes))}}));
  }
  return Json::object(
      {{"id", "doc"}, {"type", "Doc"}, {"parent", nullptr}, {"children", Json(std::move(pages))}});
}

const std::string& documentText() {
  // Made once, on first use, and shared by the parse and write benchmarks. The environment
  // variable is therefore read only once.
  static const std::string text = [] {
    if (const char* path = std::getenv("VELMO_BENCH_JSON")) {
      std::ifstream file(path, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return velmo::writeJson(makeDocument(6'000'000));
  }();
  return text;
}

void BM_JsonParseDocument(benchmark::State& state) {
  // Fetched before the loop so that generating or reading the text is not timed.
  const std::string& text = documentText();
  for (auto _ : state) {
    // The value is destroyed at the end of each pass, so freeing the tree is part of the measured
    // time.
    Json value = velmo::parseJson(text);
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_JsonParseDocument)->Unit(benchmark::kMillisecond);

void BM_JsonWriteDocument(benchmark::State& state) {
  const std::string& text = documentText();
  const Json value = velmo::parseJson(text);
  // Throughput counts the bytes written, which can differ from the input length when a supplied
  // file is formatted differently.
  std::size_t written = 0;
  for (auto _ : state) {
    const std::string out = velmo::writeJson(value);
    written = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
}
BENCHMARK(BM_JsonWriteDocument)->Unit(benchmark::kMillisecond);

// Number text alone: coordinates (2 decimals) and arbitrary doubles.
void BM_NumberToText(benchmark::State& state) {
  const bool arbitrary = state.range(0) == 1;
  std::vector<double> values;
  unsigned seed = 7;
  for (int i = 0; i < 1000; ++i) {
    seed = seed * 1103515245u + 12345u;
    // The divisions by 3000 and 7 mostly give long fractions, while the other case stays between 0
    // and 999.99 with two decimals.
    values.push_back(arbitrary ? (seed >> 4) / 3.0e3 / 7.0 : static_cast<double>(seed % 100000) / 100.0);
  }
  std::string out;
  for (auto _ : state) {
    // Clearing normally keeps the capacity, so later passes measure formatting rather than growth
    // of the string.
    out.clear();
    for (double value : values) velmo::appendJson(out, Json(value));
    benchmark::DoNotOptimize(out.data());
  }
  // Items are single numbers, 1000 for each pass.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}
BENCHMARK(BM_NumberToText)->Arg(0)->Arg(1);

}  // namespace
