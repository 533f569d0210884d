#include <gtest/gtest.h>

#include "graphics/context/command_buffer_context.h"
#include "graphics/context/recording_context.h"
#include "testkit/gallery/gallery.h"

using namespace velmo;

namespace {

// A command buffer whose measuring is answered by a recording context.
struct BufferFixture {
  RecordingContext measurer;
  CommandBufferContext buffer{{[this](const std::string& font, const std::string& text) {
                                 measurer.setFont(font);
                                 return measurer.measureText(text);
                               },
                               [](int image) { return image == 3; }}};
};

}  // namespace

TEST(GraphicsCommandBuffer, ReplayGivesTheSameCallsAsDrawingDirectly) {
  RecordingElement directElement;
  directElement.context.readyImages.insert(3);
  Canvas direct(directElement, 2);
  drawGallery(direct, ImageHandle{3});

  BufferFixture f;
  ContextElement bufferElement(f.buffer);
  Canvas buffered(bufferElement, 2);
  drawGallery(buffered, ImageHandle{3});
  RecordingContext replayed;
  CommandBufferContext::replay(f.buffer.commands(), f.buffer.strings(), replayed);

  ASSERT_GT(directElement.context.calls.size(), 1000u);
  EXPECT_EQ(replayed.calls, directElement.context.calls);
  EXPECT_EQ(replayed.matching("drawImage 3").size(), 1u);
}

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
  EXPECT_EQ(f.buffer.strings(), std::string("20px a\0" "10px b\0" "#123\0", 19));
  f.buffer.fillText(std::string("cut\0off", 7), 1, 2);
  RecordingContext out;
  CommandBufferContext::replay(f.buffer.commands(), f.buffer.strings(), out);
  EXPECT_EQ(out.calls.back(), "fillText cut 1 2");
  f.buffer.clear();
  EXPECT_TRUE(f.buffer.empty());
  EXPECT_TRUE(f.buffer.strings().empty());
}
