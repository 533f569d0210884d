#pragma once
#include <array>
#include <string>
#include <vector>

namespace velmo::rough {

// A path reduced to absolute moves, lines, cubic curves and closes.
struct PathSegment {
  enum Kind : unsigned char { Move, Line, Cubic, Close } kind = Move;
  // Move/Line: v[0], v[1] = end. Cubic: two controls, then the end. Close: v[0], v[1] = the
  // subpath start it returns to.
  std::array<double, 6> v{};
};

// Parses SVG path text (M L H V C S Q T A Z, absolute and relative, implicit repeats).
// Like a browser, it keeps everything before the first malformed command and drops the rest.
// Quadratics become cubics and elliptical arcs become cubic pieces of at most a quarter turn.
std::vector<PathSegment> parseSvgPath(const std::string& text);

}  // namespace velmo::rough
