// Scripts calling the geometry library through ".".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json_write.h"
#include "script/bridge/geometry_bridge.h"
#include "script/evaluate_script.h"

namespace velmo {
namespace {

// Evaluates one geometry call per case and compares its JSON text, or "error: " plus the message
// when evaluation throws. The bindings are rebuilt for each call, so cases cannot influence one
// another. One table covers results and optional arguments, the other covers how badly shaped or
// oversized arguments are answered.
std::string runWithGeometry(const std::string& source) {
  std::vector<ScriptBinding> bindings{{"geometry", ScriptHostValue(geometryScriptObject())}};
  try {
    return writeJson(evaluateScript(bindings, source).json);
  } catch (const std::exception& e) {
    return std::string("error: ") + e.what();
  }
}

// expected is JSON and not the script's printed form: nil appears as null, lists have commas, and
// a caught message is a quoted string.
struct Case {
  const char* source;
  const char* expected;
};

// Left-out arguments take defaults. rotate turns about the origin unless given a centre: [20 10]
// by 90 about [10 10] gives [10 20]. rectToPolygon repeats its first corner to close the shape,
// five points, unless told false, four points. An unknown member gives null instead of an error.
TEST(ScriptGeometryBridge, CallsMembersWithScriptValues) {
  // quantize rounds halves upwards, so 2.5 becomes 3 but -2.5 becomes -2. intersect finds nothing
  // at x = 20 for a segment ending at x = 10 until its fourth argument is true, which lets the
  // crossing lie beyond the end. reduceRectilinearPath drops the jog of width 2, being under 5,
  // and merges the uprights at x 0 and 2 into one at x 1.
  const Case cases[] = {
      {"(. geometry \"distance\" [0 0] [3 4])", "5"},
      {"(. geometry :mid [0 0] [10 20])", "[5,10]"},
      {"(. geometry \"rotate\" [10 0] 90)", "[6.123233995736766e-16,10]"},
      {"(. geometry \"rotate\" [20 10] 90 [10 10])", "[10,20]"},
      {"(. geometry \"normalizeAngle\" -400)", "-40"},
      {"(. geometry \"angle\" [10 0] [0 0])", "270"},
      {"(. geometry \"quantize\" [2.5 -2.5])", "[3,-2]"},
      {"(. geometry \"isVert\" [1 1] [1 1])", "true"},
      {"(. geometry \"inRect\" [5 5] [[10 10] [0 0]])", "true"},
      {"(. geometry \"intersect\" [[0 0] [10 0]] [[5 -5] [5 5]])", "[5,0]"},
      {"(. geometry \"intersect\" [[0 0] [10 0]] [[20 -5] [20 5]])", "null"},
      {"(. geometry \"intersect\" [[0 0] [10 0]] [[20 -5] [20 5]] false true)", "[20,0]"},
      {"(. geometry \"rectToPolygon\" [[0 0] [2 1]] false)", "[[0,0],[2,0],[2,1],[0,1]]"},
      {"(count (. geometry \"rectToPolygon\" [[0 0] [2 1]]))", "5"},
      {"(. geometry \"fitScaleTo\" [200 100] [100 100])", "[100,50,0.5]"},
      {"(. geometry \"boundingRect\" [[3 1] [-2 5] [0 0]])", "[[-2,0],[3,5]]"},
      {"(. geometry \"reduceRectilinearPath\" [[0 0] [0 10] [2 10] [2 20]] 5)", "[[1,0],[1,20]]"},
      {"(count (. geometry \"pointsOnEllipse\" [0 0] 5 5))", "11"},
      {"(count (. geometry \"pointsOnArc\" [0 0] 5 5 0 90))", "101"},
      {"(count (. geometry \"curveToBezier\" [[0 0] [5 5] [10 0]]))", "7"},
      {"(> (count (. geometry \"curvePathPoints\" [[0 0] [50 50] [100 0]])) 3)", "true"},
      {"(. geometry \"distanceToPath\" [0 0] [[1 1]])", "9007199254740991"},
      {"(. geometry \"noSuchMember\" 1)", "null"},
      {"(. geometry \"getPointOnLine\" [0 0] [1 1] 1.0000001)",
       "error: position should be a value between 0 and 1"},
      {"(try* (. geometry \"curveToBezier\" [[0 0] [1 1]]) (catch* e e))",
       "\"A curve must have at least three points.\""},
  };
  for (const Case& c : cases) EXPECT_EQ(runWithGeometry(c.source), c.expected) << c.source;
}

// Arguments come from documents: malformed ones fail with a message instead of reading past
// their ends, and counts that would generate huge results are refused before any work.
TEST(ScriptGeometryBridge, RefusesMalformedAndOversizedArguments) {
  // Positions in the messages count arguments from 1, so the bad second point of pathLength is
  // still "argument 1". Only the shape of a point is checked: [0 nil] has two entries, passes, and
  // the result is null. For counts, NaN is refused like one above 100000, while -3 is allowed and
  // yields an empty list. The last curve has thirteen points, four cubic pieces sharing their ends
  // (3 * 4 + 1).
  const Case cases[] = {
      {"(. geometry \"distance\" [0] [3 4])", "error: distance: argument 1 must be a point [x y]"},
      {"(. geometry \"distance\" 5)", "error: distance: argument 1 must be a point [x y]"},
      {"(. geometry \"width\" [[0 0]])", "error: width: argument 1 must be a pair of points"},
      {"(. geometry \"pathLength\" [[0 0] 7])", "error: pathLength: argument 1 must be a point [x y]"},
      {"(. geometry \"distance\" [0 nil] [3 \"4\"])", "null"},
      {"(. geometry \"pointsOnArc\" [0 0] 5 5 0 90 1000000000)",
       "error: pointsOnArc: argument 6 must be a count of at most 100000"},
      {"(. geometry \"pointsOnEllipse\" [0 0] 5 5 (/ 0 0))",
       "error: pointsOnEllipse: argument 4 must be a count of at most 100000"},
      {"(. geometry \"pointsOnEllipse\" [0 0] 5 5 -3)", "[]"},
      {"(. geometry \"pointsOnBezier\" (vec (map (fn* (i) [(* i 1000) (* i i)]) [0 1 2 3 4 5 6 7 8 9 10 11 "
       "12])) 0)",
       "error: pointsOnBezier: argument 1 must be a curve that flattens to fewer points"},
  };
  for (const Case& c : cases) EXPECT_EQ(runWithGeometry(c.source), c.expected) << c.source;
}

}  // namespace
}  // namespace velmo
