#pragma once
#include <array>
#include <string>
#include <vector>

#include "graphics/rough/options.h"

namespace velmo::rough {

enum class OpType : unsigned char { Move, BCurveTo, LineTo };
enum class SetType : unsigned char { Path, FillPath, FillSketch };
// The kind of a drawable, by the generator call that made it.
enum class Shape : unsigned char { Line, Rectangle, Ellipse, LinearPath, Curve, Polygon, Arc, Path };

// One pen instruction: move (2 numbers), bcurveTo (6: two controls and the end) or lineTo (2).
struct Op {
  OpType op = OpType::Move;
  std::array<double, 6> data{};
  int size() const { return op == OpType::BCurveTo ? 6 : 2; }
};

struct OpSet {
  SetType type = SetType::Path;
  std::vector<Op> ops;
};

// What the generator returns: the shape kind, the options it was made with and its sets.
struct Drawable {
  Shape shape = Shape::Line;
  Options options;
  std::vector<OpSet> sets;
};

const char* opName(OpType op);
const char* setTypeName(SetType type);
// "line", "rectangle", "ellipse", "linearPath", "curve", "polygon", "arc" or "path".
const char* shapeName(Shape shape);

// Compact text of a drawable's sets ("path: M 1 2 C ... | fillSketch: ..."), numbers rounded
// to `digits` decimals; used by golden tests and debugging.
std::string describe(const Drawable& drawable, int digits = 3);

}  // namespace velmo::rough
