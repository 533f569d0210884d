/*
 * Remembers generated drawables for two rounds and hands them out again when a request repeats.
 * Each shape method packs its arguments into a key and passes made() a callback that runs the
 * generator only on a miss. The key leaves out the actual colours, so a recoloured shape shares
 * its strokes with the earlier one. newRound() must be called between rounds, or entries pile up
 * and the linear search slows down.
 */
#include "graphics/rough/sketch_memo.h"

#include <utility>

namespace velmo::rough {
namespace {

// Keeps requests with equal numbers apart, such as a line and a rectangle that are both 0, 0, 5,
// 5. The arc's closed flag is stored here too, since it is not among the numbers.
enum Kind { LINE, RECTANGLE, ELLIPSE, LINEAR_PATH, CURVE, POLYGON, ARC, CLOSED_ARC, PATH };

std::vector<double> flat(const Path& points) {
  std::vector<double> numbers;
  numbers.reserve(points.size() * 2);
  for (const Point& p : points) {
    numbers.push_back(p.x);
    numbers.push_back(p.y);
  }
  return numbers;
}

// Of the colours, the generator reads only whether it strokes and whether it fills.
Options withoutColors(const Options& options) {
  Options reduced = options;
  // Appended, not assigned from literals: GCC 12 misreads that inlined copy at -O3.
  reduced.stroke.clear();
  if (!drawsStroke(options)) reduced.stroke.append("none");
  reduced.fill.clear();
  // Any non-empty fill becomes the same one-character text, so "#ff0000" and "#00ff00" give equal
  // keys.
  if (!options.fill.empty()) reduced.fill.push_back('#');
  return reduced;
}

}  // namespace

void MemoGenerator::newRound() {
  if (!enabled_) return;
  // Only what was requested in the round now ending survives: a shape drawn in round 1 but not in
  // round 2 is generated anew in round 3.
  previous_ = std::move(current_);
  current_.clear();
}

// The callback runs before this returns, if at all, so the callers' lambdas may capture their
// arguments by reference.
template <class Make>
MemoGenerator::Made MemoGenerator::made(int kind, std::vector<double> numbers, std::string text,
                                        const Options& options, Make make) {
  if (!enabled_) return std::make_shared<const Drawable>(make());
  Request request{kind, std::move(numbers), std::move(text), withoutColors(options)};
  for (std::vector<Entry>* round : {&current_, &previous_}) {
    for (const Entry& entry : *round) {
      if (entry.request != request) continue;
      Made drawable = entry.drawable;
      // Same strokes but other colours: the drawable is copied and given the new options, because
      // the remembered one may still be shared and must not change.
      if (!(drawable->options == options)) {
        auto recoloured = std::make_shared<Drawable>(*drawable);
        recoloured->options = options;
        drawable = std::move(recoloured);
      }
      // A hit from the previous round is carried over so that it outlives the next newRound().
      // Hits in the current round are not added again. The request is moved from here, so the
      // search must end at once.
      if (round == &previous_) current_.push_back({std::move(request), drawable});
      return drawable;
    }
  }
  Made drawable = std::make_shared<const Drawable>(make());
  current_.push_back({std::move(request), drawable});
  return drawable;
}

MemoGenerator::Made MemoGenerator::line(double x1, double y1, double x2, double y2, const Options& options) {
  return made(LINE, {x1, y1, x2, y2}, {}, options, [&] { return generator_.line(x1, y1, x2, y2, options); });
}

MemoGenerator::Made MemoGenerator::rectangle(double x, double y, double width, double height,
                                             const Options& options) {
  return made(RECTANGLE, {x, y, width, height}, {}, options,
              [&] { return generator_.rectangle(x, y, width, height, options); });
}

MemoGenerator::Made MemoGenerator::ellipse(double cx, double cy, double width, double height,
                                           const Options& options) {
  return made(ELLIPSE, {cx, cy, width, height}, {}, options,
              [&] { return generator_.ellipse(cx, cy, width, height, options); });
}

MemoGenerator::Made MemoGenerator::linearPath(const Path& points, const Options& options) {
  return made(LINEAR_PATH, flat(points), {}, options, [&] { return generator_.linearPath(points, options); });
}

MemoGenerator::Made MemoGenerator::curve(const Path& points, const Options& options) {
  return made(CURVE, flat(points), {}, options, [&] { return generator_.curve(points, options); });
}

MemoGenerator::Made MemoGenerator::polygon(const Path& points, const Options& options) {
  return made(POLYGON, flat(points), {}, options, [&] { return generator_.polygon(points, options); });
}

MemoGenerator::Made MemoGenerator::arc(double cx, double cy, double width, double height, double start,
                                       double stop, bool closed, const Options& options) {
  return made(closed ? CLOSED_ARC : ARC, {cx, cy, width, height, start, stop}, {}, options,
              [&] { return generator_.arc(cx, cy, width, height, start, stop, closed, options); });
}

MemoGenerator::Made MemoGenerator::path(const std::string& svgPath, const Options& options) {
  return made(PATH, {}, svgPath, options, [&] { return generator_.path(svgPath, options); });
}

}  // namespace velmo::rough
