#pragma once
// Constraint resolution: what an edit runs at the end of its transaction so that layouts, labels
// and routes follow the change within the same undoable action.
namespace velmo {

class Canvas;
class Page;
class Shape;
class Transaction;

// Applies the shape's constraint records in order; a record that fails (an unknown id included)
// is logged and the next one runs. Returns whether any record changed something.
bool resolveShapeConstraints(Transaction& tx, Page& page, Shape& shape, Canvas& canvas);

// Passes over the page (the page, then its shapes front to back, each container before its
// contents) until one changes nothing (false). When every pass changed something, logs that the
// constraints did not settle and returns true.
bool resolveAllConstraints(Transaction& tx, Page& page, Canvas& canvas, int passes = 3);

}  // namespace velmo
