#pragma once
// The composite document edits that the editor, its tools and the constraints share. Each takes
// the open transaction first, changes the document only through the transaction's operations
// (which apply at once, so later steps read the new values), runs every step even after an earlier
// one changed something, and returns whether anything changed. Macros never open or close actions.
//
// Shapes sit in global coordinates: moving a container does not move its contents by itself, so
// the macros move descendants explicitly. A path shape's box is the bounding box of its points,
// kept in step by setPath.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "model/geometry/types.h"
#include "model/store/transaction.h"

namespace velmo {

class Canvas;
class Connector;
class Doc;
class Page;
class Shape;

namespace macro {

// ---- Tree ----
bool addPage(Transaction& tx, Doc& doc, Page& page);
bool addShape(Transaction& tx, Shape& shape, Obj& parent);
// Moves obj to the end (front) of parent's children; nothing without a parent. Throws
// std::invalid_argument when parent is obj itself or inside it (a tree cannot hold itself).
bool changeParent(Transaction& tx, Obj& obj, Obj* parent);
// Clears the references to each shape (connector ends on the page, `reference` and mirror
// subjects in the document), then takes it and its subtree out of the document.
bool deleteShapes(Transaction& tx, Doc& doc, Page& page, const std::vector<Shape*>& shapes);
bool deleteSingleShape(Transaction& tx, Doc& doc, Page& page, Shape& shape);
// More than one shape: a new group (the transaction's recently appended object) around them, at
// the front of parent (the page without one), holding them back to front.
bool groupShapes(Transaction& tx, Doc& doc, Page& page, const Canvas& canvas,
                 const std::vector<Shape*>& shapes, Obj* parent = nullptr);
// Every group among the shapes gives its members to its parent (at the front, in their order)
// and is deleted; other shapes are left alone.
bool ungroupShapes(Transaction& tx, Doc& doc, Page& page, const Canvas& canvas,
                   const std::vector<Shape*>& shapes);
// Throws std::invalid_argument for the only page of a document: a document keeps a page to draw.
bool removePage(Transaction& tx, Page& page);
bool reorderPage(Transaction& tx, Page& page, std::ptrdiff_t position);

// ---- Paint order ----
bool bringForward(Transaction& tx, Shape& shape);
bool bringToFront(Transaction& tx, Shape& shape);
bool sendBackward(Transaction& tx, Shape& shape);
bool sendToBack(Transaction& tx, Shape& shape);

// ---- Geometry ----
// Unchanged when the field holds as many points within a summed distance of 0.1.
bool assignPath(Transaction& tx, Obj& obj, std::string_view field, const Path& path);
bool setPath(Transaction& tx, Shape& shape, const Path& path);
bool moveSingleShape(Transaction& tx, Shape& shape, double dx, double dy);
// Moves the shapes, their descendants and the connectors attached to them; with a parent, the
// top-level shapes that are not anchored move into it (those that would land inside themselves
// stay where they are).
bool moveShapes(Transaction& tx, Page& page, const std::vector<Shape*>& shapes, double dx, double dy,
                Obj* parent = nullptr);
bool resizeShape(Transaction& tx, Shape& shape, double width, double height);
bool moveAnchor(Transaction& tx, Shape& shape, double angle, double length);
bool moveConnectorEnd(Transaction& tx, Connector& connector, double dx, double dy, bool isHead);
bool moveConnectorEndPoint(Transaction& tx, Connector& connector, bool isHead, const Point& point);
bool adjustConnectorRoute(Transaction& tx, Connector& connector);
bool setLeft(Transaction& tx, Shape& shape, double x);
bool setTop(Transaction& tx, Shape& shape, double y);
bool setRight(Transaction& tx, Shape& shape, double x);
bool setBottom(Transaction& tx, Shape& shape, double y);
bool setWidth(Transaction& tx, Shape& shape, double width);
bool setHeight(Transaction& tx, Shape& shape, double height);
bool setLeftRight(Transaction& tx, Shape& shape, double x1, double x2);
bool setTopBottom(Transaction& tx, Shape& shape, double y1, double y2);

// ---- Text ----
bool setFontColor(Transaction& tx, Shape& shape, const std::string& color);
bool setFontFamily(Transaction& tx, Shape& shape, const std::string& family);
bool setFontSize(Transaction& tx, Shape& shape, double size);
bool setHorzAlign(Transaction& tx, Shape& shape, const std::string& align);

// ---- Constraints (constraint_resolution.cpp) ----
bool resolveShapeConstraints(Transaction& tx, Page& page, Shape& shape, Canvas& canvas);
bool resolveAllConstraints(Transaction& tx, Page& page, Canvas& canvas, int passes = 3);

// Drops repeated points and points where the path turns by less than tolerance degrees.
Path simplifyPathPoints(const Path& points, double tolerance);

}  // namespace macro
}  // namespace velmo
