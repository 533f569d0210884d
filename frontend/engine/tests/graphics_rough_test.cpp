/*
 * Checks the sketch generator from the bottom up: the seeded random source, the outlines and fills
 * drawn with it, the hachure lines, the path text parser, and last the full text of a fixed list
 * of drawables. A request goes in as numbers plus an Options value, and the tests read the
 * returned Drawable through its sets and their ops, or compare it whole as text through describe.
 * The requests built here carry fixed seeds, so a failure repeats exactly. Tolerances are wide
 * where roughness moves points and close to zero where roughness is 0. The golden test takes its
 * expected text from a data file, which an environment variable makes it rewrite instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "testkit/gallery/sketch_requests.h"
#include "graphics/rough/generator.h"
#include "graphics/rough/hachure.h"
#include "graphics/rough/random.h"
#include "graphics/rough/svg_path.h"

using namespace velmo::rough;
using velmo::Point;

namespace {

// Options other than seed and roughness keep their defaults; a test adds what it needs to the
// returned copy.
Options withSeed(double seed, double roughness = 1) {
  Options o;
  o.seed = seed;
  o.roughness = roughness;
  return o;
}

// A curve op holds two control points before its end point, so the end sits at data[4] and
// data[5]; moves and lines hold just the one point.
Point end(const Op& op) {
  return op.op == OpType::BCurveTo ? Point{op.data[4], op.data[5]} : Point{op.data[0], op.data[1]};
}

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Returns the first set of the type, or null. The pointer aims into the drawable, so with a
// temporary it may be used only within the same expression.
const OpSet* findSet(const Drawable& d, SetType type) {
  for (const auto& set : d.sets) {
    if (set.type == type) return &set;
  }
  return nullptr;
}

}  // namespace

// A double seed is cut to a 64-bit integer, then its high and low 32-bit words are XORed. 2^32 + 1
// has 1 in both words, so 1 ^ 1 = 0. NaN and infinity skip the clamping that 1e30 gets and give 0.
TEST(GraphicsRoughRandom, SeedsReduceByTheDocumentedRule) {
  struct Case {
    double seed;
    std::uint32_t state;
  } cases[] = {
      {1, 1},
      {1.9, 1},
      {-1, 0},            // all ones folded onto all ones
      {-2, 1},            // 0xfffffffe ^ 0xffffffff
      {4294967296.0, 1},  // 2^32: the high word folds into the low one
      {4294967297.0, 0},  // 2^32 + 1
      {NAN, 0},
      {INFINITY, 0},
      {1e30, 0x80000000u},   // clamped to INT64_MAX: 0xffffffff ^ 0x7fffffff
      {-1e30, 0x80000000u},  // clamped to INT64_MIN: 0x00000000 ^ 0x80000000
  };
  for (const auto& c : cases) EXPECT_EQ(Random::reduceSeed(c.seed), c.state) << c.seed;
  // The integer overload must fold just like the double one: -1 has all ones in both words, which
  // cancel to 0.
  EXPECT_EQ(Random::reduceSeed(std::int64_t{-1}), 0u);
}

TEST(GraphicsRoughRandom, SameSeedSameSequenceInUnitRange) {
  Random a(42), b(42), c(43);
  // Two different seeds may agree at a single step by chance, so one difference within the 1000
  // steps is enough.
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    double x = a.next();
    // Compared without tolerance: a repeated seed has to give the very same doubles, or stored
    // sketches would shift.
    EXPECT_EQ(x, b.next());
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 1);
    if (x != c.next()) differs = true;
  }
  EXPECT_TRUE(differs);
}

// One generator serves all four calls, so the equality also shows that no random state is carried
// from one request to the next.
TEST(GraphicsRoughGenerator, SameRequestSameStrokesOtherSeedOtherStrokes) {
  Generator g;
  EXPECT_EQ(describe(g.ellipse(50, 50, 80, 40, withSeed(7))),
            describe(g.ellipse(50, 50, 80, 40, withSeed(7))));
  EXPECT_NE(describe(g.ellipse(50, 50, 80, 40, withSeed(7))),
            describe(g.ellipse(50, 50, 80, 40, withSeed(8))));
}

TEST(GraphicsRoughGenerator, LinesAreDrawnTwiceUnlessMultiStrokeIsDisabled) {
  Generator g;
  Drawable twice = g.line(0, 0, 100, 0, withSeed(3));
  ASSERT_EQ(twice.sets.size(), 1u);
  // Two passes of a move and a curve each. ASSERT stops the test here because the lines below
  // index up to op 3.
  ASSERT_EQ(twice.sets[0].ops.size(), 4u);
  EXPECT_EQ(twice.sets[0].ops[0].op, OpType::Move);
  EXPECT_EQ(twice.sets[0].ops[1].op, OpType::BCurveTo);
  // The two strokes differ: a person never traces the same line twice.
  EXPECT_NE(twice.sets[0].ops[1].data, twice.sets[0].ops[3].data);
  Options once = withSeed(3);
  once.disableMultiStroke = true;
  EXPECT_EQ(g.line(0, 0, 100, 0, once).sets[0].ops.size(), 2u);
}

TEST(GraphicsRoughGenerator, RoughLinesBowButStartAndEndNearTheirPoints) {
  Generator g;
  double largestBow = 0;
  for (int seed = 1; seed <= 20; ++seed) {
    Drawable d = g.line(0, 0, 200, 0, withSeed(seed, 2));
    const auto& ops = d.sets[0].ops;
    // Ops come in pairs, the move at i and its curve at i + 1, hence the step of 2.
    for (size_t i = 0; i < ops.size(); i += 2) {
      EXPECT_LT(distance({ops[i].data[0], ops[i].data[1]}, {0, 0}), 2.0);
      EXPECT_LT(distance(end(ops[i + 1]), {200, 0}), 2.0);
      // The ideal line lies on y = 0, so the absolute y of the two control points (data[1] and
      // data[3]) is how far the stroke bows.
      largestBow = std::max({largestBow, std::fabs(ops[i + 1].data[1]), std::fabs(ops[i + 1].data[3])});
    }
  }
  // Taken over all 20 seeds, since a single seed may happen to give a nearly straight line; the
  // upper limit below holds for each of them.
  EXPECT_GT(largestBow, 2.0);  // visibly uneven
  EXPECT_LT(largestBow, 15.0);
}

TEST(GraphicsRoughGenerator, RoughnessZeroDrawsStraightExactLines) {
  Drawable d = Generator().line(10, 10, 110, 60, withSeed(5, 0));
  for (const auto& op : d.sets[0].ops) {
    // size() counts coordinates, so i walks over x, y pairs and the control points are checked
    // along with the ends.
    for (int i = 0; i < op.size(); i += 2) {
      // every point lies on the line y = 10 + (x - 10) / 2
      EXPECT_NEAR(op.data[i + 1], 10 + (op.data[i] - 10) / 2, 1e-9);
    }
  }
  // The end of the first pass must hit 110 exactly, with no rounding allowance.
  EXPECT_EQ(end(d.sets[0].ops[1]).x, 110);
}

TEST(GraphicsRoughGenerator, RectangleCornersMeetAndPreservedVerticesAreExact) {
  Generator g;
  Point corners[] = {{10, 20}, {110, 20}, {110, 80}, {10, 80}};
  Drawable rough = g.rectangle(10, 20, 100, 60, withSeed(11));
  EXPECT_EQ(rough.shape, Shape::Rectangle);
  const auto& ops = rough.sets[0].ops;
  ASSERT_EQ(ops.size(), 16u);  // 4 sides × 2 passes × (move + curve)
  // The ops go round all four sides once and then round again, so sides 4 to 7 are the second pass
  // and side % 4 finds the corner.
  for (size_t side = 0; side < 8; ++side) {
    Point from = corners[side % 4], to = corners[(side + 1) % 4];
    EXPECT_LT(distance({ops[2 * side].data[0], ops[2 * side].data[1]}, from), 1.0);
    EXPECT_LT(distance(end(ops[2 * side + 1]), to), 1.0);
  }
  Options keep = withSeed(11);
  keep.preserveVertices = true;
  Drawable kept = g.rectangle(10, 20, 100, 60, keep);
  const auto& exact = kept.sets[0].ops;
  // Only curve ends are compared, but without tolerance: with preserveVertices both passes must
  // land on the corner itself.
  for (size_t side = 0; side < 8; ++side) {
    EXPECT_EQ(end(exact[2 * side + 1]).x, corners[(side + 1) % 4].x);
    EXPECT_EQ(end(exact[2 * side + 1]).y, corners[(side + 1) % 4].y);
  }
}

TEST(GraphicsRoughGenerator, FillStylesProduceTheirSets) {
  Generator g;
  Options o = withSeed(2);
  o.fill = "#f00";
  o.fillStyle = velmo::FillStyle::Kind::SOLID;
  Drawable solid = g.polygon({{0, 0}, {40, 0}, {40, 40}}, o);
  // The fill set comes before the outline, so painting the sets in order puts the outline on top.
  ASSERT_EQ(solid.sets.size(), 2u);
  EXPECT_EQ(solid.sets[0].type, SetType::FillPath);
  EXPECT_EQ(solid.sets[1].type, SetType::Path);
  // A triangle fill is one move and two lines, with no op that returns to the start. Its points
  // stay exact even at roughness 1, which is why 40 can be compared directly below.
  ASSERT_EQ(solid.sets[0].ops.size(), 3u);
  EXPECT_EQ(solid.sets[0].ops[1].op, OpType::LineTo);
  EXPECT_EQ(solid.sets[0].ops[2].data[1], 40);

  o.fillStyle = velmo::FillStyle::Kind::NONE;
  // The fill colour is still set here, so it is the style NONE alone that suppresses both kinds of
  // fill set.
  EXPECT_EQ(findSet(g.polygon({{0, 0}, {40, 0}, {40, 40}}, o), SetType::FillPath), nullptr);
  EXPECT_EQ(findSet(g.polygon({{0, 0}, {40, 0}, {40, 40}}, o), SetType::FillSketch), nullptr);

  // Fills are asked with an invisible stroke: no stroke set is traced for it.
  o.fillStyle = velmo::FillStyle::Kind::HACHURE;
  o.stroke = "#ffffff00";
  o.strokeWidth = 2;
  o.hachureGap = 10;
  // Angle 0 makes the lines horizontal and easy to count: height 50 at gap 10 gives 5 lines, and a
  // move plus a curve for each makes 10 ops.
  o.hachureAngle = 0;
  Drawable hachure = g.rectangle(0, 0, 100, 50, o);
  ASSERT_EQ(hachure.sets.size(), 1u);
  EXPECT_EQ(hachure.sets[0].type, SetType::FillSketch);
  EXPECT_EQ(hachure.sets[0].ops.size(), 10u);  // 5 lines, each drawn once
  // Crossing adds lines over the width, 100 / 10 = 10, so 15 lines of 2 ops make 30, all in the
  // same set.
  o.fillStyle = velmo::FillStyle::Kind::CROSS_HATCH;
  EXPECT_EQ(g.rectangle(0, 0, 100, 50, o).sets[0].ops.size(), 30u);  // + 10 vertical lines
}

TEST(GraphicsRoughHachure, LinesStayInsideAndSkipHoles) {
  std::vector<Point> outer{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  std::vector<Point> hole{{40, 40}, {60, 40}, {60, 60}, {40, 60}};
  auto lines = hachureLines({outer, hole}, 0, 10, 1000);
  ASSERT_EQ(lines.size(), 12u);  // 10 scan lines, the two through the hole split in two
  for (const auto& s : lines) {
    EXPECT_GE(std::min(s.start.x, s.end.x), -1e-9);
    EXPECT_LE(std::max(s.start.x, s.end.x), 100 + 1e-9);
    bool throughHole = s.start.y > 40 && s.start.y < 60;
    if (throughHole) {
      // Each piece must lie wholly on one side of the hole; a piece reaching across x 40 to 60
      // fails both halves of the condition.
      EXPECT_TRUE(std::max(s.start.x, s.end.x) <= 40 + 1e-9 || std::min(s.start.x, s.end.x) >= 60 - 1e-9);
    }
  }
  // A slanted hachure keeps its angle.
  for (const auto& s : hachureLines({outer}, 45, 10, 1000)) {
    // The direction counts too: atan2 of a segment with its ends swapped would be -135 degrees
    // instead of 45.
    EXPECT_NEAR(std::atan2(s.end.y - s.start.y, s.end.x - s.start.x), 3.14159265358979 / 4, 1e-9);
  }
}

TEST(GraphicsRoughHachure, HostileSizesStayBounded) {
  std::vector<Point> huge{{0, 0}, {1e9, 0}, {1e9, 1e9}, {0, 1e9}};
  // Gap 1 over a side of 1e9 would ask for about a billion lines; the last argument limits them,
  // with one extra allowed.
  EXPECT_LE(hachureLines({huge}, -41, 1, 500).size(), 501u);
  EXPECT_TRUE(hachureLines({{{0, 0}, {NAN, 0}, {5, 5}}}, 0, 1, 500).empty());
  // A gap of 0 must give no lines, since a scan advancing by 0 would never reach the other side.
  EXPECT_TRUE(hachureLines({huge}, 0, 0, 500).empty());
  Options o = withSeed(1);
  // With a fill set, both outline and fill are requested, so empty sets below mean that neither
  // was built from the non-finite numbers.
  o.fill = "#000";
  EXPECT_TRUE(Generator().ellipse(NAN, 0, 10, 10, o).sets.empty());
  EXPECT_TRUE(Generator().arc(0, 0, INFINITY, 10, 0, 1, true, o).sets.empty());
}

TEST(GraphicsRoughGenerator, ArcsSweepClockwiseAndClosedArcsReachTheCentre) {
  Options o = withSeed(4, 0);
  // A single pass at roughness 0 leaves one exact curve, so its points can be measured against the
  // circle. Width and height 20 mean radius 10.
  o.disableMultiStroke = true;
  const double pi = 3.14159265358979323846;
  Drawable open = Generator().arc(0, 0, 20, 20, 0, pi / 2, false, o);
  const auto& ops = open.sets[0].ops;
  EXPECT_NEAR(ops.front().data[0], 10, 1e-9);
  EXPECT_NEAR(end(ops.back()).y, 10, 1e-9);  // clockwise on screen: from +x down to +y
  for (const auto& op : ops) EXPECT_NEAR(std::hypot(end(op).x, end(op).y), 10, 1e-9);
  Drawable closed = Generator().arc(0, 0, 20, 20, 0, pi / 2, true, o);
  // The centre is expected as the end of the third op from the back, so this index depends on how
  // the closing lines are emitted.
  EXPECT_NEAR(distance(end(closed.sets[0].ops[closed.sets[0].ops.size() - 3]), {0, 0}), 0, 1e-9);
}

TEST(GraphicsRoughSvgPath, CommandsBecomeAbsoluteMovesLinesAndCubics) {
  using K = PathSegment::Kind;
  // Relative steps add to the current point: (10,10) + (5,5) = (15,15), then h5 gives (20,15) and
  // v-5 gives (20,10). The close segment carries the start of its subpath, (10,10).
  auto segs = parseSvgPath("m10 10 l5 5 h5 v-5 z L 1e1,2E1");
  ASSERT_EQ(segs.size(), 6u);
  K kinds[] = {K::Move, K::Line, K::Line, K::Line, K::Close, K::Line};
  double ends[][2] = {{10, 10}, {15, 15}, {20, 15}, {20, 10}, {10, 10}, {10, 20}};
  for (size_t i = 0; i < segs.size(); ++i) {
    EXPECT_EQ(segs[i].kind, kinds[i]) << i;
    EXPECT_EQ(segs[i].v[0], ends[i][0]) << i;
    EXPECT_EQ(segs[i].v[1], ends[i][1]) << i;
  }
  // Extra pairs after a move are lines; S reflects the previous cubic's second control.
  segs = parseSvgPath("M0 0 10 0 C 10 10 20 10 20 0 S 30 -10 40 0");
  ASSERT_EQ(segs.size(), 4u);
  EXPECT_EQ(segs[1].kind, K::Line);
  // The previous second control (20,10) mirrored about the joint (20,0) gives (20,-10).
  EXPECT_EQ(segs[3].v[0], 20);
  EXPECT_EQ(segs[3].v[1], -10);
  // Q becomes a cubic with controls at 2/3; T reflects the quadratic control.
  segs = parseSvgPath("M0 0 Q 30 30 60 0 T 120 0");
  ASSERT_EQ(segs.size(), 3u);
  // Two thirds of the way from (0,0) to the control (30,30) is (20,20).
  EXPECT_DOUBLE_EQ(segs[1].v[0], 20);
  EXPECT_DOUBLE_EQ(segs[1].v[1], 20);
  // The control (30,30) mirrored about (60,0) is (90,-30), and two thirds of -30 is -20.
  EXPECT_DOUBLE_EQ(segs[2].v[1], -20);
}

TEST(GraphicsRoughSvgPath, ArcsBecomeQuarterTurnCubicsEndingExactly) {
  auto segs = parseSvgPath("M10 0 A10 10 0 0 1 -10 0");  // half circle through (0, 10)
  // One move and two quarter turns. The last end is compared exactly because it is copied from the
  // text, while the middle one at (0,10) is computed.
  ASSERT_EQ(segs.size(), 3u);
  EXPECT_EQ(segs[2].v[4], -10);
  EXPECT_NEAR(segs[1].v[4], 0, 1e-9);
  EXPECT_NEAR(segs[1].v[5], 10, 1e-9);
  // For a quarter turn the control lies r × 4/3 × tan(π/8) along the tangent, about 5.52 for
  // radius 10.
  EXPECT_NEAR(segs[1].v[1], 10 * 4.0 / 3.0 * std::tan(3.14159265358979 / 8), 1e-9);
  // Packed flags, and a radius too small for the chord is scaled up to fit.
  segs = parseSvgPath("M0 0 a1 1 0 0010 0");
  // The run 0010 reads as flag 0, flag 0 and x = 10. A chord of 10 needs a radius of at least 5,
  // so the given 1 grows to 5 and the arc is again a half circle of two cubics.
  ASSERT_EQ(segs.size(), 3u);
  EXPECT_NEAR(segs[2].v[4], 10, 1e-9);
}

TEST(GraphicsRoughSvgPath, MalformedTextKeepsWhatCameBefore) {
  // A command short of numbers is dropped whole, leaving only the move; text that does not begin
  // with a move gives nothing.
  EXPECT_EQ(parseSvgPath("M 0 0 L 10").size(), 1u);
  EXPECT_TRUE(parseSvgPath("L 1 1").empty());
  EXPECT_TRUE(parseSvgPath("").empty());
  EXPECT_EQ(parseSvgPath("M0 0 L5 5 # L 9 9").size(), 2u);
  EXPECT_EQ(parseSvgPath("M0 0 A 5 5 0 2 1 10 10").size(), 1u);  // a flag must be 0 or 1
}

// Golden drawables: one per generator request. They freeze the look of sketch mode; rewrite
// them with VELMO_UPDATE_GOLDEN=1 only when a change of look is intended.
TEST(GraphicsRoughGolden, EveryRequestMatchesItsGoldenDrawable) {
  std::string actual = velmo::describeRequests(velmo::goldenSketchRequests(), 2);
  std::string file = std::string(VELMO_ENGINE_TEST_DATA) + "/graphics_golden_drawables.txt";
  // Rewriting ends in a skip, not a pass, so such a run can't be mistaken for a comparison that
  // succeeded.
  if (std::getenv("VELMO_UPDATE_GOLDEN")) {
    std::ofstream(file) << actual;
    GTEST_SKIP() << "golden drawables rewritten";
  }
  std::ifstream in(file);
  ASSERT_TRUE(in) << "missing " << file;
  std::stringstream expected;
  expected << in.rdbuf();
  // Name the first request that drew differently rather than printing every number.
  std::istringstream got(actual), want(expected.str());
  std::string gotLine, wantLine, request;
  // The golden text leads the walk, and its header lines name the request to report when output
  // ends early or a line differs.
  while (std::getline(want, wantLine)) {
    if (wantLine.rfind("== ", 0) == 0) request = wantLine;
    ASSERT_TRUE(std::getline(got, gotLine)) << "missing " << request;
    ASSERT_TRUE(gotLine == wantLine) << "drawable of \"" << request << "\" changed";
  }
  // Output left over after the last golden line fails too, so a newly added request needs the file
  // rewritten.
  EXPECT_FALSE(std::getline(got, gotLine)) << "unexpected extra output";
}
