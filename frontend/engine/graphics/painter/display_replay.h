#pragma once
#include "graphics/context/drawing_context.h"
#include "graphics/painter/display_records.h"

namespace velmo::display {

// Paints one record on a context. With `ownSettings` the record's colours, width, dash and alpha
// are set first (a replay); without, the context's current settings are used (a canvas that has
// just set them). Replayed lines close their path; lines painted at once do not. Without
// `ownAlpha`, a replay leaves the context's alpha as it is.
void paintRecord(DrawingContext& context, const Record& record, bool ownSettings, bool ownAlpha = true);

// The alpha the record was recorded with.
double alphaOf(const Record& record);

}  // namespace velmo::display
