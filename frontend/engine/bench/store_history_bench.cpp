// The edit history's costs: one transaction as a drag makes it per pointer move, and the memory a
// history keeps after freehand strokes (each pointer move re-assigns the growing path).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>

#include "core/json_parse.h"
#include "model/store/edit_history.h"
#include "model/store/object_store.h"
#include "../tests/store_test_support.h"

namespace {

using namespace velmo;
using namespace velmo::store_test;

// A transaction assigning two fields while no action is open: recorded as an action of its own
// (the undo stack stays at its 1000-action bound).
void BM_TransactTwoFieldAssign(benchmark::State& state) {
  ObjectStore store(registry());
  store.fromJSON(parseJson(kThreeBoxes));
  EditHistory history(store);
  Obj& box = *store.getById("a");
  double x = 0;
  for (auto _ : state) {
    x += 1;
    history.transact([&](Transaction& t) {
      t.assign(box, "left", x);
      t.assign(box, "top", x);
    });
  }
}
BENCHMARK(BM_TransactTwoFieldAssign);

// The same inside an open action, as during a drag (each transaction folded into the first).
void BM_TransactTwoFieldAssignInAction(benchmark::State& state) {
  ObjectStore store(registry());
  store.fromJSON(parseJson(kThreeBoxes));
  EditHistory history(store);
  Obj& box = *store.getById("a");
  history.startAction("move");
  double x = 0;
  for (auto _ : state) {
    x += 1;
    history.transact([&](Transaction& t) {
      t.assign(box, "left", x);
      t.assign(box, "top", x);
    });
  }
  history.endAction();
}
BENCHMARK(BM_TransactTwoFieldAssignInAction);

std::size_t heapInUse() { return mallinfo2().uordblks; }

// 50 freehand strokes of 2,000 points: each stroke is an action that creates a shape, then one
// transaction per pointer move assigning the whole path so far. Reports the heap the history
// holds (the drop when it is cleared) and the heap of the document itself.
void BM_HistoryMemoryFreehandStrokes(benchmark::State& state) {
  const int strokes = 50, points = 2000;
  for (auto _ : state) {
    ObjectStore store(registry());
    store.fromJSON(parseJson(kThreeBoxes));
    EditHistory history(store);
    Obj& page = *store.getById("p");
    const std::size_t start = heapInUse();
    for (int s = 0; s < strokes; ++s) {
      history.startAction("insert");
      auto stroke = std::make_shared<Box>();
      history.transact([&](Transaction& t) {
        t.appendObj(*stroke);
        t.insertChild(page, *stroke);
      });
      JsonArray path;
      for (int p = 0; p < points; ++p) {
        path.push_back(Json::array({s * 10.0 + p * 0.5, p * 0.25}));
        history.transact([&](Transaction& t) { t.assign(*stroke, "path", Json(path)); });
      }
      history.endAction();
    }
    const std::size_t withHistory = heapInUse();
    history.clear();
    const std::size_t documentOnly = heapInUse();
    state.counters["history_MB"] = static_cast<double>(withHistory - documentOnly) / 1e6;
    state.counters["document_MB"] = static_cast<double>(documentOnly - start) / 1e6;
  }
}
BENCHMARK(BM_HistoryMemoryFreehandStrokes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
