#pragma once
#include <string>
#include <vector>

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
  std::vector<display::Record> records;  // the recorded operations, in call order
  // Whether some text of this recording was measured in a stand-in face (its own had not arrived):
  // what was placed by those measures is redone when the face comes.
  bool measuredProvisionally = false;

  // Recording starts again; the sketches of the records dropped may be reused by the next ones.
  void clear() {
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

  // Replays every record, in order, onto the canvas's context.
  void draw(Canvas& target) const;

 protected:
  std::string resolve(const std::string& color) const override;
  void emit(display::Record&& record) override { records.push_back(std::move(record)); }
  void emitSketch(std::shared_ptr<const rough::Drawable> drawable) override;

 private:
  Canvas& target() const;
};

}  // namespace velmo
