#pragma once
// How the creating tools put a new shape into the document: the press opens the action "insert"
// and adds the shape in one transaction; each drag step is one more transaction of that action;
// the release closes it and announces the shape (the factory's onCreate), or cancels it, which
// leaves no trace in the history.
#include "editor/selection_model.h"

namespace velmo {

class CanvasEditor;
class Page;

namespace insertion {

// Opens "insert" and adds shape as the last child of page, with a constraint pass.
void begin(CanvasEditor& editor, Page& page, const ShapePtr& shape);
// Closes the open action and raises onCreate for shape.
void finish(CanvasEditor& editor, const ShapePtr& shape);
// Cancels the open action, if any: the shape and what the gesture did to it are gone.
void cancel(CanvasEditor& editor);
// begin then finish: one complete "insert" of a shape made in one step.
void insertNow(CanvasEditor& editor, Page& page, const ShapePtr& shape);

}  // namespace insertion
}  // namespace velmo
