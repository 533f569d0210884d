// The remembering generator of recorders: what it reuses and what it traces anew.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "graphics/rough/sketch_memo.h"

namespace velmo::rough {
namespace {

// The seed is fixed at 7, so two drawables differ only through what a case changes in the request.
Options hachure(const std::string& fill = "#ff0000", const std::string& stroke = "#000000") {
  Options o;
  o.seed = 7;
  o.fill = fill;
  o.stroke = stroke;
  o.fillStyle = FillStyle::Kind::HACHURE;
  return o;
}

// Each case makes the first drawable, starts a new round and asks again. Colours don't affect the
// traced strokes, so a change of visible colour keeps the sets but needs a new drawable; geometry,
// seed, kind, or the presence of fill or stroke forces a new trace.
TEST(SketchMemo, ReusesTheSetsOfAMatchingRequestOnly) {
  using Request = std::function<MemoGenerator::Made(MemoGenerator&)>;
  const Request first = [](MemoGenerator& g) { return g.rectangle(10, 20, 100, 50, hachure()); };
  struct Case {
    const char* name;
    Request again;
    bool sameSets;    // the sets of the first drawable come back
    bool sameObject;  // the very drawable comes back
  };
  const Case cases[] = {
      {"same request", first, true, true},
      {"other colours",
       [](MemoGenerator& g) { return g.rectangle(10, 20, 100, 50, hachure("#00ff00", "#0000ff")); }, true,
       false},
      {"moved", [](MemoGenerator& g) { return g.rectangle(11, 20, 100, 50, hachure()); }, false, false},
      {"other seed",
       [](MemoGenerator& g) {
         Options o = hachure();
         o.seed = 8;
         return g.rectangle(10, 20, 100, 50, o);
       },
       false, false},
      {"fill taken away", [](MemoGenerator& g) { return g.rectangle(10, 20, 100, 50, hachure("")); }, false,
       false},
      {"stroke made invisible",
       [](MemoGenerator& g) { return g.rectangle(10, 20, 100, 50, hachure("#ff0000", "transparent")); },
       false, false},
      {"another kind", [](MemoGenerator& g) { return g.ellipse(10, 20, 100, 50, hachure()); }, false, false},
  };
  for (const Case& c : cases) {
    MemoGenerator memo;
    // Remembering is off until enable is called; without it every case would come back as a new
    // object.
    memo.enable();
    const MemoGenerator::Made before = first(memo);
    memo.newRound();
    const MemoGenerator::Made after = c.again(memo);
    // Compares the handles, thus whether it is the same object; the next line compares the strokes
    // by their text.
    EXPECT_EQ(after == before, c.sameObject) << c.name;
    EXPECT_EQ(describe(*after) == describe(*before), c.sameSets) << c.name;
    // Whatever was reused, the drawable is the one the generator makes for this request.
    MemoGenerator fresh;
    // This generator was never enabled, so it traces from nothing and gives the reference for the
    // repeated request.
    EXPECT_EQ(describe(*after), describe(*c.again(fresh))) << c.name;
    // The text of describe is equal for different colours, so a reused set paired with the old
    // colours would show only in these two checks.
    EXPECT_EQ(after->options.fill, c.again(fresh)->options.fill) << c.name;
    EXPECT_EQ(after->options.stroke, c.again(fresh)->options.stroke) << c.name;
  }
}

TEST(SketchMemo, RemembersOneRoundBackAndNothingWhenOff) {
  MemoGenerator memo;
  memo.enable();
  const auto line = [&] { return memo.line(0, 0, 50, 5, hachure()); };
  const MemoGenerator::Made first = line();
  memo.newRound();
  EXPECT_EQ(line(), first) << "the round before";
  // The use in the second round renewed the entry, so the third still finds it although it was
  // made two rounds ago.
  memo.newRound();
  EXPECT_EQ(line(), first) << "used again, so kept for the next round";
  // Two rounds begin without a request between them, so the round just before the next call holds
  // no line.
  memo.newRound();
  memo.newRound();
  EXPECT_NE(line(), first) << "a round without it forgets it";

  // Left disabled, a generator returns a new object even for an identical request in the round
  // before.
  MemoGenerator off;
  const MemoGenerator::Made a = off.line(0, 0, 50, 5, hachure());
  off.newRound();
  EXPECT_NE(off.line(0, 0, 50, 5, hachure()), a);
}

}  // namespace
}  // namespace velmo::rough
