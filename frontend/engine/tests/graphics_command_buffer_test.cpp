/*
 * Checks that drawing calls written to a command buffer, as one list of numbers plus one string
 * holding the texts, come back as the same calls when replayed on another context. A recording
 * context plays several parts: it answers the buffer's text measuring, takes the calls drawn
 * directly, and takes the replayed ones, so most tests end by comparing two lists of call strings.
 * Commands and strings go to the replay together and must come from the same buffer between two
 * clears. The last test feeds hand-made command lists to the replay to fix where decoding stops.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/context/command_buffer_context.h"
#include "graphics/context/recording_context.h"
#include "testkit/gallery/gallery.h"

using namespace velmo;

namespace {

// A command buffer whose measuring is answered by a recording context.
struct BufferFixture {
  RecordingContext measurer;
  // The first callback captures this, so the fixture has to stay at its address while the buffer
  // is in use. It sets the font on each call because the measurer holds only one font at a time.
  // The second callback reports image 3 alone as ready, which is the handle the gallery test
  // draws.
  CommandBufferContext buffer{{[this](const std::string& font, const std::string& text) {
                                 measurer.setFont(font);
                                 return measurer.measureText(text);
                               },
                               [](int image) { return image == 3; }}};
};

// The calls without fonts set right before another font: only the last of those counts, and the
// buffer leaves out a font set again with nothing between.
std::vector<std::string> withoutOverriddenFonts(const std::vector<std::string>& calls) {
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test; the space keeps out any longer call name that begins with the same letters.
    const bool font = calls[i].rfind("font ", 0) == 0;
    // Looks one call ahead: "font a", "font b", "fillText x 0 0" becomes "font b", "fillText x 0
    // 0". A font that ends the list has no successor and is kept.
    if (!(font && i + 1 < calls.size() && calls[i + 1].rfind("font ", 0) == 0)) kept.push_back(calls[i]);
  }
  return kept;
}

}  // namespace

// Draws the same gallery twice, once straight to a recording context and once through the buffer
// and its replay. The lists may differ only in fonts that had no effect, so both pass through the
// same filter before they are compared.
TEST(GraphicsCommandBuffer, ReplayGivesTheSameCallsAsDrawingDirectly) {
  RecordingElement directElement;
  // Image 3 must be ready here as it is in the buffer's callback, or the two drawings could differ
  // for a reason that has nothing to do with the buffer.
  directElement.context.readyImages.insert(3);
  Canvas direct(directElement, 2);
  drawGallery(direct, ImageHandle{3});

  BufferFixture f;
  ContextElement bufferElement(f.buffer);
  Canvas buffered(bufferElement, 2);
  drawGallery(buffered, ImageHandle{3});
  RecordingContext replayed;
  CommandBufferContext::replay(f.buffer.commands(), f.buffer.strings(), replayed);

  // Guards the comparison below, which two nearly empty lists would also pass.
  ASSERT_GT(directElement.context.calls.size(), 1000u);
  EXPECT_EQ(withoutOverriddenFonts(replayed.calls), withoutOverriddenFonts(directElement.context.calls));
  // Strictly fewer fonts shows that the buffer really left some out; the filtered comparison alone
  // would hold even if it wrote them all.
  EXPECT_LT(replayed.matching("font ").size(), directElement.context.matching("font ").size());
  EXPECT_EQ(replayed.matching("drawImage 3").size(), 1u);
}

// Follows one buffer through its string storage and its font state. The buffer has to track the
// font through save and restore itself, since it measures before anything is replayed.
TEST(GraphicsCommandBuffer, StringsAreStoredOnceAndMeasuringUsesTheReplayedFont) {
  BufferFixture f;
  f.buffer.setFont("20px a");
  f.buffer.save();
  f.buffer.setFont("10px b");
  f.buffer.setFillStyle("#123");
  f.buffer.setStrokeStyle("#123");
  EXPECT_DOUBLE_EQ(f.buffer.measureText("xy").width, 12);  // 10px: 6 per character
  f.buffer.restore();
  EXPECT_DOUBLE_EQ(f.buffer.measureText("xy").width, 24);  // the restore brings 20px back
  // Each text is followed by a zero character, giving 7 + 7 + 5 = 19. The length is passed because
  // a plain literal would end at the first zero. "#123" appears once although both the fill and
  // the stroke use it, and the measured "xy" is absent because measuring stores no text.
  EXPECT_EQ(f.buffer.strings(), std::string("20px a\0"
                                            "10px b\0"
                                            "#123\0",
                                            19));
  // A zero ends a stored text, so of these 7 characters only the 3 before the zero come back in
  // the replay.
  f.buffer.fillText(std::string("cut\0off", 7), 1, 2);
  RecordingContext out;
  CommandBufferContext::replay(f.buffer.commands(), f.buffer.strings(), out);
  EXPECT_EQ(out.calls.back(), "fillText cut 1 2");
  f.buffer.clear();
  EXPECT_TRUE(f.buffer.empty());
  EXPECT_TRUE(f.buffer.strings().empty());
}

// Measuring sets the font before every call: a font set again with no call written in between
// is left out; any call between, another font or a clear of the buffer brings it back.
TEST(GraphicsCommandBuffer, AFontSetAgainWithNothingWrittenBetweenIsLeftOut) {
  // What happens between two settings of the same font, and the font calls the replay should then
  // show. Measuring writes no command, so it counts as nothing between.
  struct Case {
    const char* name;
    std::function<void(CommandBufferContext&)> between;
    std::vector<std::string> fonts;
  };
  const std::vector<Case> cases{
      {"nothing", [](CommandBufferContext&) {}, {"font 20px a"}},
      {"a measure", [](CommandBufferContext& b) { b.measureText("x"); }, {"font 20px a"}},
      {"a text drawn",
       [](CommandBufferContext& b) { b.fillText("x", 0, 0); },
       {"font 20px a", "font 20px a"}},
      {"a save", [](CommandBufferContext& b) { b.save(); }, {"font 20px a", "font 20px a"}},
      {"another font",
       [](CommandBufferContext& b) { b.setFont("9px b"); },
       {"font 20px a", "font 9px b", "font 20px a"}},
  };
  for (const Case& c : cases) {
    BufferFixture f;
    f.buffer.setFont("20px a");
    c.between(f.buffer);
    // Even when this second call is left out of the commands, the font has to be current for
    // measuring: 2 characters at 12 each give 24, also after the 9px font was set in between.
    f.buffer.setFont("20px a");
    EXPECT_DOUBLE_EQ(f.buffer.measureText("xy").width, 24) << c.name;  // measured in 20px
    RecordingContext out;
    CommandBufferContext::replay(f.buffer.commands(), f.buffer.strings(), out);
    EXPECT_EQ(out.matching("font "), c.fonts) << c.name;
  }

  // The next buffer sets its font again: whatever drew between the two may have changed it.
  BufferFixture f;
  f.buffer.setFont("20px a");
  // The clear must also forget the last font written. Otherwise the next call would look like a
  // repeat and the new buffer would hold no font at all.
  f.buffer.clear();
  f.buffer.setFont("20px a");
  RecordingContext out;
  CommandBufferContext::replay(f.buffer.commands(), f.buffer.strings(), out);
  EXPECT_EQ(out.matching("font "), std::vector<std::string>{"font 20px a"});
}

TEST(GraphicsCommandBuffer, EveryCommandOfTheTableRoundTrips) {
  // One call per opcode, with values that show each argument kind (flags, rules, enums, texts,
  // counted lists, images).
  std::function<void(DrawingContext&)> calls[] = {
      [](DrawingContext& c) { c.save(); },
      [](DrawingContext& c) { c.restore(); },
      [](DrawingContext& c) { c.translate(1.5, -2); },
      [](DrawingContext& c) { c.rotate(0.25); },
      [](DrawingContext& c) { c.scale(2, 3); },
      [](DrawingContext& c) { c.beginPath(); },
      [](DrawingContext& c) { c.moveTo(1, 2); },
      [](DrawingContext& c) { c.lineTo(3, 4); },
      [](DrawingContext& c) { c.bezierCurveTo(1, 2, 3, 4, 5, 6); },
      [](DrawingContext& c) { c.arc(1, 2, 3, 0.5, 1.5, true); },
      [](DrawingContext& c) { c.arcTo(1, 2, 3, 4, 5); },
      [](DrawingContext& c) { c.rect(1, 2, 3, 4); },
      [](DrawingContext& c) { c.closePath(); },
      [](DrawingContext& c) { c.stroke(); },
      [](DrawingContext& c) { c.fill(FillRule::EvenOdd); },
      [](DrawingContext& c) { c.strokePath(Path2D{"M 0 0 L 1 1"}); },
      [](DrawingContext& c) { c.fillPath(Path2D{"M 0 0 H 2 V 2 Z"}, FillRule::NonZero); },
      [](DrawingContext& c) { c.fillRect(1, 2, 3, 4); },
      [](DrawingContext& c) { c.clip(FillRule::EvenOdd); },
      [](DrawingContext& c) { c.setStrokeStyle("#102030"); },
      [](DrawingContext& c) { c.setFillStyle("#405060"); },
      [](DrawingContext& c) { c.setLineWidth(2.5); },
      [](DrawingContext& c) {
        c.setLineDash({4, 2, 1});
      },
      [](DrawingContext& c) { c.setLineDashOffset(3); },
      [](DrawingContext& c) { c.setLineCap(LineCap::Square); },
      [](DrawingContext& c) { c.setLineJoin(LineJoin::Bevel); },
      [](DrawingContext& c) { c.setGlobalAlpha(0.5); },
      [](DrawingContext& c) { c.setFont("12px serif"); },
      [](DrawingContext& c) { c.fillText("hi", 3, 4); },
      [](DrawingContext& c) { c.drawImage(ImageHandle{3}, 1, 2, 3, 4); },
  };
  // The last opcode draws a kept drawing by handle, which the buffer alone writes.
  ASSERT_EQ(std::size(calls) + 1, static_cast<size_t>(contextOpCount));
  BufferFixture f;
  RecordingContext direct;
  for (size_t i = 0; i < std::size(calls); ++i) {
    // Commands differ in their number of arguments, so the size before the call is the only way to
    // know where its opcode will land.
    size_t start = f.buffer.commands().size();
    calls[i](f.buffer);
    calls[i](direct);
    // The calls above follow the table's order, so each starts with the next opcode.
    ASSERT_LT(start, f.buffer.commands().size());
    // Opcodes sit in the same list of doubles as their arguments; small whole numbers are exact in
    // a double, so plain equality is enough.
    EXPECT_EQ(f.buffer.commands()[start], static_cast<double>(i)) << contextOps[i].name;
  }
  const size_t kept = f.buffer.commands().size();
  // The direct context gets no matching call, so the replayed calls can equal the direct ones only
  // if the kept drawing goes to the hook and nowhere else.
  f.buffer.drawKept(42);
  EXPECT_EQ(f.buffer.commands()[kept], static_cast<double>(ContextOp::DrawKept));
  RecordingContext replayed;
  std::vector<std::uint64_t> drawnKept;
  CommandBufferContext::replay(f.buffer.commands(), f.buffer.strings(), replayed,
                               [&](std::uint64_t handle, DrawingContext& on) {
                                 // Compares addresses: the hook must receive the very context
                                 // being replayed on, so that a kept drawing lands among the other
                                 // calls.
                                 EXPECT_EQ(&on, &replayed);
                                 drawnKept.push_back(handle);
                               });
  EXPECT_EQ(replayed.calls, direct.calls);
  EXPECT_EQ(drawnKept, std::vector<std::uint64_t>{42});
  // Without a hook, kept drawings are left out.
  RecordingContext withoutKept;
  CommandBufferContext::replay(f.buffer.commands(), f.buffer.strings(), withoutKept);
  EXPECT_EQ(withoutKept.calls, direct.calls);
}

TEST(GraphicsCommandBuffer, DecodingStopsAtWhatTheWriterDidNotWrite) {
  const double moveTo = static_cast<double>(ContextOp::MoveTo);
  const double lineDash = static_cast<double>(ContextOp::LineDash);
  // Replay keeps the calls before the bad spot and makes none after it. With opcode 99 the number
  // of arguments is unknown, so the next command cannot be located and the valid moveTo 3 4 is not
  // reached. A dash list that claims 5 entries with 2 left makes no call rather than a shortened
  // one.
  struct Case {
    const char* name;
    std::vector<double> commands;
    std::vector<std::string> calls;
  } cases[] = {
      {"unknown opcode", {moveTo, 1, 2, 99, moveTo, 3, 4}, {"moveTo 1 2"}},
      {"negative opcode", {-1, moveTo, 3, 4}, {}},
      {"truncated arguments", {moveTo, 1, 2, moveTo, 3}, {"moveTo 1 2"}},
      {"list longer than the buffer", {lineDash, 5, 1, 2}, {}},
      {"list without its length", {moveTo, 1, 2, lineDash}, {"moveTo 1 2"}},
  };
  for (const auto& c : cases) {
    RecordingContext out;
    // The strings can be empty because none of these commands refers to a text.
    CommandBufferContext::replay(c.commands, "", out);
    EXPECT_EQ(out.calls, c.calls) << c.name;
  }
}
