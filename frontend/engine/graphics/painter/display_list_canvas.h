#pragma once
#include <optional>
#include <string>
#include <vector>

#include "graphics/context/kept_drawings.h"
#include "graphics/painter/canvas.h"
#include "graphics/painter/display_records.h"
#include "graphics/painter/display_replay.h"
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
    keptWithoutAlpha_.reset();
    records.clear();
    alpha_ = 1;
    oneAlpha_ = true;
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
  // `alpha`: drawn at that alpha instead of the recorded one, for a list whose records all carry
  // one alpha (see oneAlpha): the context takes it once and the records are replayed without
  // theirs, which paints what the same records recorded at that alpha paint.
  void draw(Canvas& target, std::optional<double> alpha = std::nullopt) const;
  // Whether every record carries the same alpha, so that the list may be drawn at another.
  bool oneAlpha() const { return oneAlpha_; }
  // Lets the kept drawings go (its owner left the document; they are kept again if drawn).
  void releaseKept() {
    kept_.reset();
    keptWithoutAlpha_.reset();
  }
  // The handle of the kept drawing (0: none).
  KeptDrawingTable::Handle keptHandle() const { return kept_.handle(); }

 protected:
  std::string resolve(const std::string& color) const override;
  void emit(display::Record&& record) override { add(std::move(record)); }
  void emitSketch(std::shared_ptr<const rough::Drawable> drawable) override;

 private:
  Canvas& target() const;
  void replay(DrawingContext& context, bool ownAlpha) const;
  // Every record goes in here: a kept drawing of the records before is stale.
  void add(display::Record&& record) {
    kept_.reset();
    keptWithoutAlpha_.reset();
    const double alpha = display::alphaOf(record);
    if (records.empty()) alpha_ = alpha;
    // Compared as numbers: an alpha that is not one (NaN) matches nothing, itself included.
    else if (alpha != alpha_)
      oneAlpha_ = false;
    records.push_back(std::move(record));
  }

  mutable KeptDrawing kept_;
  // The records replayed without their alpha, for drawing at another.
  mutable KeptDrawing keptWithoutAlpha_;
  double alpha_ = 1;  // the first record's
  bool oneAlpha_ = true;
};

}  // namespace velmo
