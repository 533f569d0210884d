// Window checks of kept drawings: a frame drawn from kept drawings is compared with the same frame
// sent call by call, and the page's count of kept drawings shows that they are let go.
#include <cstddef>

#include "bindings/export.h"
#include "bindings/web_canvas.h"

namespace {

void testkitSetKeptDrawings(bool on) { velmo::bindings::setKeptDrawings(on); }

double testkitKeptDrawingCount() { return static_cast<double>(velmo::bindings::keptDrawingCount()); }

}  // namespace

VELMO_EXPORTS(testkit_kept_drawings) {
  velmo::bindings::exportFunction<&testkitSetKeptDrawings>("testkitSetKeptDrawings");
  velmo::bindings::exportFunction<&testkitKeptDrawingCount>("testkitKeptDrawingCount");
}
