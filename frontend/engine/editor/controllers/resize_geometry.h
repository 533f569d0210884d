#pragma once
// The arithmetic the resize controllers share: the rectangle a handle drag makes, and the start
// state of the resized shapes, from which every step is computed again (so a drag applies the
// total offset from the press, and never divides by a zero size).
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "model/geometry/types.h"
#include "model/store/transaction.h"

namespace velmo {

class Shape;

// The ratio height / width kept by a ratio-keeping resize of rect; 0 (none) when either side
// is 0 or not finite (a straight stroke has no proportions to keep).
double keptRatio(const Rect& rect);

// The rectangle the handle at position makes from start (LT, RT, RB, LB) moved by (ox, oy),
// keeping the ratio r unless it is 0, normalised (a side dragged past the opposite one flips).
Rect resizedRect(const Path& start, std::string_view position, double ox, double oy, double r);

// A shape as it was at the press.
struct ShapeStart {
  Shape* shape = nullptr;
  Rect rect;                 // [[left, top], [left + width, top + height]]
  std::optional<Path> path;  // path shapes
  std::optional<double> fontSize;
  std::optional<std::array<double, 4>> padding;  // boxes
  bool paddingIsNumber = false;                  // stored as one number for all sides
};
ShapeStart shapeStart(Shape& shape);
// The shape and everything inside it, the shape first.
std::vector<ShapeStart> subtreeStarts(Shape& shape);

// A factor that scales fonts and padding: k, but never so small that the values would be lost
// for good when the size comes back (a resize through zero).
double scaleFactor(double k);

// Puts a shape onto `to`, the projection of its start rectangle from `from` onto `onto`: moved,
// resized, its start path projected, and with scale > 0 its font size and padding times scale.
bool projectShape(Transaction& tx, const ShapeStart& start, const Rect& from, const Rect& onto, double scale);
// Scales the start font size and padding by k (k > 0).
bool scaleFontAndPadding(Transaction& tx, const ShapeStart& start, double k);

}  // namespace velmo
