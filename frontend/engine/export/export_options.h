#pragma once
// What an image export of shapes is asked for.
#include <functional>
#include <string>

namespace velmo {

class Canvas;
struct ExportImageOptions;

// Called with the export's painter and the drawn area's width and height in document units.
using ExportHook =
    std::function<void(Canvas& painter, double width, double height, const ExportImageOptions& options)>;

struct ExportImageOptions {
  double scale = 1;                  // output pixels per document unit
  bool dark = false;                 // the dark palette
  bool fillBackground = true;        // always on for JPEG, which has no transparency
  std::string format = "image/png";  // "image/png", "image/jpeg" or "image/webp" (raster only)
  double margin = 8;                 // document units around the drawn area
  ExportHook prerender;              // before the shapes are drawn
  ExportHook postrender;             // after
};

// The largest picture an export makes: each side at most this many pixels, and at most its
// square in all (web views draw nothing at all on larger surfaces, without an error).
inline constexpr double kMaxExportSide = 16384;
inline constexpr double kMaxExportArea = kMaxExportSide * kMaxExportSide;

}  // namespace velmo
