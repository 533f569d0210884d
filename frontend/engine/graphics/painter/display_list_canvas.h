#pragma once
#include <string>
#include <vector>

#include "graphics/context/kept_drawings.h"
#include "graphics/painter/canvas.h"
#include "graphics/painter/display_records.h"
#include "graphics/painter/painter.h"

namespace velmo {

// The smallest hachure gap of a recorded sketch-mode fill.
inline constexpr double MIN_HACHURE_GAP = 4;

// A recorder with the drawing interface of Canvas. Colours are resolved and hand-drawn geometry
// generated while recording, so a replay needs neither palette nor randomness and paints the
// same picture every time. It plans each operation as Canvas does, with three deliberate
// differences (see kRecorderRules).
class DisplayListCanvas : public PlannedPainter<DisplayListCanvas> {
 public:
  DisplayListCanvas();

  Canvas* canvas = nullptr;
  std::vector<display::Record> records;  // the recorded operations, in call order; only recording adds
  // Whether some text of this recording was measured in a stand-in face (its own had not arrived):
  // what was placed by those measures is redone when the face comes.
  bool measuredProvisionally = false;

  // Recording starts again; the sketches of the records dropped may be reused by the next ones.
  void clear() {
    kept_.reset();
    records.clear();
    measuredProvisionally = false;
    generator.newRound();
  }
  void setCanvas(Canvas& target) { canvas = &target; }

  // A variable-width pen stroke; tapers are fractions of the stroke's length (0: none).
  DisplayListCanvas& strokeFreehand(const Path& points, double thinning = 0, double startTaper = 0,
                                    double endTaper = 0);
  DisplayListCanvas& fillText(double x, double y, const std::string& text) override;
  DisplayListCanvas& drawImage(ImageHandle image, double x, double y, double w, double h,
                               const Radii& radius = Radii(0));
  // Measures with this recorder's font on the target canvas.
  TextMetrics textMetric(const std::string& text) override;

  // Replays every record, in order, onto the canvas's context. A context that keeps drawings
  // gets the replay once, as one kept drawing, and draws it by handle until the records change.
  void draw(Canvas& target) const;
  // Lets the kept drawing go (its owner left the document; it is kept again if drawn).
  void releaseKept() { kept_.reset(); }
  // The handle of the kept drawing (0: none).
  KeptDrawingTable::Handle keptHandle() const { return kept_.handle(); }

 protected:
  std::string resolve(const std::string& color) const override;
  void emit(display::Record&& record) override { add(std::move(record)); }
  void emitSketch(std::shared_ptr<const rough::Drawable> drawable) override;

 private:
  Canvas& target() const;
  void replay(DrawingContext& context) const;
  // Every record goes in here: a kept drawing of the records before is stale.
  void add(display::Record&& record) {
    kept_.reset();
    records.push_back(std::move(record));
  }

  mutable KeptDrawing kept_;
};

}  // namespace velmo
