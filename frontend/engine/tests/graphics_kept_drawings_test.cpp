// Kept drawings: the table's handles and bounds, and a command buffer that draws by handle.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <utility>

#include "graphics/context/command_buffer_context.h"
#include "graphics/context/kept_drawings.h"
#include "graphics/context/recording_context.h"
#include "kept_drawings_test_support.h"

namespace velmo {
namespace {

using test::keptTestServices;
using test::StoringTable;

using Handle = KeptDrawingTable::Handle;

// A table whose back end lists the drops it hears of.
class ListedTable : public KeptDrawingTable {
 public:
  using KeptDrawingTable::KeptDrawingTable;
  // Handles pile up over all calls, so the list shows both the order of the drops and any handle
  // dropped twice.
  std::vector<Handle> drops;

 protected:
  void dropped(const std::vector<Handle>& handles) override {
    drops.insert(drops.end(), handles.begin(), handles.end());
  }
};

TEST(KeptDrawingTable, DropsTheLeastRecentlyDrawnBeyondItsLimitsOnlyOnceNoBufferIsOpen) {
  // One scenario with its own limits, given as a count and a total weight. Dropped handles are
  // compared in order, and kept ones are checked by using them again.
  struct Case {
    const char* name;
    KeptDrawingTable::Limits limits;
    // Adds and uses drawings; h holds the handles added, in order.
    std::function<void(ListedTable&, std::vector<Handle>& h)> run;
    std::vector<int> dropped;  // indexes into h, in order of the drops
    std::vector<int> kept;
  };
  const std::vector<Case> cases = {
      {"beyond the count, the least recently drawn goes",
       {3, 1000},
       [](ListedTable& t, std::vector<Handle>& h) {
         // Using the first drawing leaves the second as the least recently drawn, so the fourth
         // add, one beyond the limit of 3, drops index 1 and not 0.
         for (int i = 0; i < 3; ++i) h.push_back(t.add(1));
         EXPECT_TRUE(t.use(h[0]));
         h.push_back(t.add(1));
       },
       {1},
       {0, 2, 3}},
      {"beyond the weight, the oldest go until it fits",
       {10, 10},
       [](ListedTable& t, std::vector<Handle>& h) {
         // Two drawings weigh 8 and fit in 10; the third makes 12, so the first goes. Adding 7 to
         // the remaining 8 makes 15, and dropping one more still leaves 11, so both older ones go.
         for (int i = 0; i < 3; ++i) h.push_back(t.add(4));
         h.push_back(t.add(7));
       },
       {0, 1, 2},
       {3}},
      {"a drawing heavier than the limit stays on its own",
       {10, 10},
       [](ListedTable& t, std::vector<Handle>& h) {
         // 53 is beyond 10, so the drawing of 3 goes; the one of 50 stays because the newest is
         // kept even when it alone is too heavy.
         h.push_back(t.add(3));
         h.push_back(t.add(50));
       },
       {0},
       {1}},
      {"a release drops once; unknown handles change nothing",
       {10, 100},
       [](ListedTable& t, std::vector<Handle>& h) {
         h.push_back(t.add(1));
         h.push_back(t.add(1));
         t.release(h[0]);
         t.release(h[0]);
         t.release(h[1] + 1000);
         EXPECT_FALSE(t.use(h[0]));
       },
       {0},
       {1}},
      {"drops wait until every open buffer is replayed",
       {2, 100},
       [](ListedTable& t, std::vector<Handle>& h) {
         h.push_back(t.add(1));
         h.push_back(t.add(1));
         // Opened buffers are counted, so two openings need two closings before any drop is passed
         // on.
         t.bufferOpened();
         t.bufferOpened();
         // The release is noted now and reported later. The two adds then bring the count to 3
         // with a limit of 2, so index 1 follows index 0 in the drops.
         t.release(h[0]);
         h.push_back(t.add(1));
         h.push_back(t.add(1));
         t.bufferClosed();
         EXPECT_TRUE(t.drops.empty()) << "a buffer is still open";
         t.bufferClosed();
         t.bufferClosed();  // one too many: changes nothing
       },
       {0, 1},
       {2, 3}},
  };
  // Gathers the handles of all the cases' tables; a handle given twice would make this set smaller
  // than the number added.
  std::set<Handle> every;
  std::size_t added = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListedTable table(c.limits);
    std::vector<Handle> h;
    c.run(table, h);
    std::vector<Handle> expectedDrops;
    for (int i : c.dropped) expectedDrops.push_back(h[static_cast<std::size_t>(i)]);
    EXPECT_EQ(table.drops, expectedDrops);
    EXPECT_EQ(table.size(), c.kept.size());
    for (int i : c.kept) EXPECT_TRUE(table.use(h[static_cast<std::size_t>(i)]));
    for (int i : c.dropped) EXPECT_FALSE(table.use(h[static_cast<std::size_t>(i)]));
    every.insert(h.begin(), h.end());
    added += h.size();
  }
  EXPECT_EQ(every.size(), added) << "a handle is never given twice, in one table or another";
  // Zero is reserved: a holder that keeps nothing reports it as its handle.
  EXPECT_EQ(every.count(0), 0u);
}

// Draws one kept drawing twice through a buffer, then compares its replay with direct drawing and
// follows the drawing until it is dropped.
TEST(KeptDrawingsInABuffer, CrossOnceAndAreDrawnByHandleWithTheFontTheyLeave) {
  auto table = std::make_shared<StoringTable>();
  std::vector<std::string> measuredIn;
  CommandBufferContext buffer({[&](const std::string& font, const std::string&) {
                                 measuredIn.push_back(font);
                                 return TextMetrics{};
                               },
                               [](int) { return true; }});
  buffer.keepDrawingsIn(table);
  ASSERT_NE(buffer.keptDrawings(), nullptr);
  // The colour is set between save and restore and so is undone, but the font is set outside them
  // and stays in force after the drawing.
  auto paint = [](DrawingContext& c) {
    c.save();
    c.setFillStyle("#123456");
    c.restore();
    c.setFont("20px a");
    c.beginPath();
    c.rect(1, 2, 3, 4);
    c.fill(FillRule::EvenOdd);
    c.fillText("x", 5, 6);
  };
  KeptDrawing drawing;
  // A different font first, so that the measuring below can tell the buffer's own font from the
  // one the drawing leaves.
  buffer.setFont("10px b");
  ASSERT_TRUE(drawing.draw(*buffer.keptDrawings(), paint));
  ASSERT_TRUE(drawing.draw(*buffer.keptDrawings(), paint));
  // The second draw found the drawing already stored and wrote only its handle.
  EXPECT_EQ(table->stores, 1);
  // The font calls inside the drawing are not written to the buffer one by one, so the buffer has
  // to take over the drawing's final font for measuring to match what the replay will have set.
  buffer.measureText("y");
  EXPECT_EQ(measuredIn, std::vector<std::string>{"20px a"})
      << "the context follows the font the drawing left";

  RecordingContext byHandle;
  table->replay(buffer, byHandle);
  // Repeats the same sequence by hand, the font and then the drawing twice, as the list the replay
  // must equal.
  RecordingContext direct;
  direct.setFont("10px b");
  paint(direct);
  paint(direct);
  EXPECT_EQ(byHandle.calls, direct.calls);

  // Let go while the buffer that draws it waits: dropped once the buffer is replayed.
  drawing.reset();
  EXPECT_EQ(table->drops, 0);
  // Clearing marks the buffer's commands as done with, which lets the waiting drop go through.
  buffer.clear();
  EXPECT_EQ(table->drops, 1);
  EXPECT_EQ(table->size(), 0u);

  // Without a table the same context draws every call itself.
  buffer.keepDrawingsIn(nullptr);
  EXPECT_EQ(buffer.keptDrawings(), nullptr);
}

// A drawing used by handle must leave the stack of saved states as it found it. A lone restore
// would undo a state saved by the code around it, and an open save would carry its alpha into
// whatever is drawn next.
TEST(KeptDrawingsInABuffer, ADrawingThatLeavesItsSavedStatesUnbalancedIsNotKept) {
  const std::vector<std::pair<const char*, std::function<void(DrawingContext&)>>> cases = {
      {"restores a state it did not save", [](DrawingContext& c) { c.restore(); }},
      {"leaves a saved state open",
       [](DrawingContext& c) {
         c.save();
         c.setGlobalAlpha(0.5);
       }},
  };
  for (const auto& [name, paint] : cases) {
    SCOPED_TRACE(name);
    auto table = std::make_shared<StoringTable>();
    CommandBufferContext buffer(keptTestServices(nullptr));
    buffer.keepDrawingsIn(table);
    KeptDrawing drawing;
    // A refusal has to leave no trace: no handle, nothing in the table and no command in the
    // buffer, so the caller can still draw the calls itself.
    EXPECT_FALSE(drawing.draw(*buffer.keptDrawings(), paint));
    EXPECT_EQ(drawing.handle(), 0u);
    EXPECT_EQ(table->size(), 0u);
    EXPECT_TRUE(buffer.empty());
  }
}

// With room for one drawing, the second pushes out the first, and drawing the first again has to
// store it under a new handle. That makes three stores for two holders.
TEST(KeptDrawingsInABuffer, AHolderWhoseDrawingWasDroppedKeepsItAgain) {
  auto table = std::make_shared<StoringTable>(KeptDrawingTable::Limits{1, 1000});
  CommandBufferContext buffer(keptTestServices(nullptr));
  buffer.keepDrawingsIn(table);
  // The inner function keeps only the pointer to the colour, which is enough for string literals
  // because they last for the whole program.
  auto paint = [](const char* color) {
    return [color](DrawingContext& c) {
      c.setFillStyle(color);
      c.fillRect(0, 0, 1, 1);
    };
  };
  KeptDrawing first, second;
  ASSERT_TRUE(first.draw(*buffer.keptDrawings(), paint("#000001")));
  // Read now because the holder's handle is replaced when the drawing is stored again.
  const Handle firstHandle = first.handle();
  ASSERT_TRUE(second.draw(*buffer.keptDrawings(), paint("#000002")));
  ASSERT_TRUE(first.draw(*buffer.keptDrawings(), paint("#000001")));
  EXPECT_NE(first.handle(), firstHandle);
  EXPECT_EQ(table->stores, 3);

  RecordingContext calls;
  // All three handles still draw although the table holds one drawing at most: what the open
  // buffer refers to stays stored until that buffer is done.
  table->replay(buffer, calls);
  EXPECT_EQ(calls.calls,
            (std::vector<std::string>{"fillStyle #000001", "fillRect 0 0 1 1", "fillStyle #000002",
                                      "fillRect 0 0 1 1", "fillStyle #000001", "fillRect 0 0 1 1"}));
}

}  // namespace
}  // namespace velmo
