#pragma once
// The document edits constraints make, each on the open transaction and returning whether it
// changed anything. Shapes sit in global coordinates: moving a container moves its contents
// explicitly, and connector ends attached to moved shapes follow them.
#include <vector>

#include "model/geometry/types.h"
#include "model/store/transaction.h"

namespace velmo {
class Connector;
class Page;
class Shape;
}  // namespace velmo

namespace velmo::constraint_edits {

// Stores a point list in field unless it has as many points as the current one and they are
// within 0.1 in total.
bool assignPath(Transaction& tx, Shape& shape, const Path& path);
bool moveSingleShape(Transaction& tx, Shape& shape, double dx, double dy);
// Moves the shapes, their descendants and the ends of the page's connectors attached to them.
bool moveShapes(Transaction& tx, Page& page, const std::vector<Shape*>& shapes, double dx, double dy);
// New width and height; a path's points scale with its box from the top-left corner.
bool resizeShape(Transaction& tx, Shape& shape, double width, double height);
bool setLeft(Transaction& tx, Shape& shape, double x);
bool setTop(Transaction& tx, Shape& shape, double y);
bool setRight(Transaction& tx, Shape& shape, double x);
bool setBottom(Transaction& tx, Shape& shape, double y);
bool setWidth(Transaction& tx, Shape& shape, double width);
bool setHeight(Transaction& tx, Shape& shape, double height);
// The path, then the box from its bounding rectangle.
bool setPath(Transaction& tx, Shape& shape, const Path& path);
// Straightens the route and clips its ends at the outlines of the attached shapes.
bool adjustConnectorRoute(Transaction& tx, Connector& connector);

}  // namespace velmo::constraint_edits
