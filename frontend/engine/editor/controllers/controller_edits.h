#pragma once
// What the anchor, connector and path controllers share: their activation condition, their
// transactions (each followed by the page's constraints) and drag deltas in a shape's frame.
#include <functional>
#include <string_view>

#include "model/geometry/types.h"

namespace velmo {

class CanvasEditor;
class Connector;
class PathShape;
class Shape;
class Transaction;

namespace controllerEdits {

// The shape as a path whose points may be edited, or null.
PathShape* editablePath(Shape& shape);

// One transaction of the open action: fn, then the constraints of the current page.
void transactResolving(CanvasEditor& editor, const std::function<void(Transaction&)>& fn);

// Attaches one end of the connector to target (null: frees it) at the anchor.
bool setConnectorEnd(Transaction& tx, CanvasEditor& editor, Connector& connector, bool isHead, Shape* target,
                     const Point& anchor);

// The connector's path with each attached end replaced by its anchor point.
Path pathWithAnchorPoints(const Connector& connector);

// Draws the connector's ends: a dashed line from each anchor point to the path's end, a filled
// circle at an attached end and a plain circle at a free one.
void drawConnectorEnds(CanvasEditor& editor, const Connector& connector);

// Undoes what the open action did so far and opens it again: the drag is back where it started
// (a pointer that came back to the press point leaves no trace).
void restartAction(CanvasEditor& editor, std::string_view name);

// The drag from one document point to another, in the shape's own frame (its rotation and its
// containers' taken back). Exact at every step of a drag, even one that moves the shape's centre.
Point localDelta(CanvasEditor& editor, const Shape& shape, const Point& fromGCS, const Point& toGCS);

// A point of the shape's frame on the canvas (device pixels).
Point toCanvas(CanvasEditor& editor, const Shape& shape, const Point& local);

}  // namespace controllerEdits
}  // namespace velmo
