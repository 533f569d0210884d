#pragma once
// Which shapes an export draws, over what area, and at what pixel size.
#include <vector>

#include "document/shapes/page.h"
#include "export/export_options.h"
#include "model/geometry/types.h"

namespace velmo {

struct ExportPlan {
  std::vector<Shape*> shapes;           // the given shapes on the page, back to front (empty: the whole page)
  Rect area;                            // the shapes' viewports, grown by the margin (document units)
  double width = 0, height = 0;         // of the area, in document units
  int pixelWidth = 0, pixelHeight = 0;  // of the picture
  ExportImageOptions options;           // as given, with JPEG's background forced on
};

// Checks the options, orders the shapes and sizes the picture before anything is drawn. Throws
// std::runtime_error with a message for the user when the scale is not a finite number above
// zero, the margin not a finite number of at least zero, the format unknown, or the picture would
// have a side under one pixel or over kMaxExportSide, or more than kMaxExportArea pixels.
ExportPlan planExport(Page& page, const std::vector<Shape*>& shapes, const ExportImageOptions& options);

}  // namespace velmo
