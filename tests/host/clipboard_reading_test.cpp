// What a clipboard read answers the page: the text or the picture's bytes as offered, a refusal for
// nothing offered, and a refusal for contents over the cap.
#include <gtest/gtest.h>

#include <optional>

#include "plugins/clipboard/clipboard_reading.h"

using namespace velmo;

namespace {

// The one answer a responder delivered.
// (The answer is declared first: the responder's callback holds it.)
struct Captured {
  std::shared_ptr<std::optional<shell::Answer>> answer = std::make_shared<std::optional<shell::Answer>>();
  shell::Responder responder{[answer = answer](shell::Answer a) { *answer = std::move(a); }};
};

}  // namespace

TEST(ClipboardReading, TextIsAnsweredWholeUnlessAbsentOrOverTheCap) {
  const std::string atCap(plugins::kMaxClipboardReadBytes, 'a');
  const std::string overCap(plugins::kMaxClipboardReadBytes + 1, 'a');
  struct Case {
    const char* name;
    const char* text;
    bool ok;
    std::string value;  // the text answered, or the refusal
  } cases[] = {
      {"plain", "abc", true, "abc"},
      {"payload", "<vzk>W10=</vzk>", true, "<vzk>W10=</vzk>"},
      {"empty text", "", true, ""},
      {"non-ASCII", "gr\xc3\xbc\xc3\x9f", true, "gr\xc3\xbc\xc3\x9f"},
      {"nothing offered", nullptr, false, plugins::kClipboardEmptyText},
      {"at the cap", atCap.c_str(), true, atCap},
      {"over the cap", overCap.c_str(), false, "The clipboard text is larger than 32 MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Captured captured;
    plugins::answerClipboardText(captured.responder, c.text);
    ASSERT_TRUE(captured.answer->has_value());
    const shell::Answer& answer = **captured.answer;
    EXPECT_EQ(answer.ok, c.ok);
    EXPECT_EQ(answer.value.get<std::string>(), c.value);
    EXPECT_EQ(answer.bytes, nullptr);
  }
}

TEST(ClipboardReading, PictureBytesAreAnsweredAsOfferedUnlessAbsentOrOverTheCap) {
  const shell::Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
  const shell::Bytes large(plugins::kMaxClipboardReadBytes + 1, 0);
  struct Case {
    const char* name;
    const uint8_t* data;
    long length;
    const char* refusal;  // null: the bytes are answered
  } cases[] = {
      {"png", png.data(), static_cast<long>(png.size()), nullptr},
      {"empty", png.data(), 0, nullptr},
      {"not offered (GTK's length -1)", png.data(), -1, plugins::kClipboardEmptyText},
      {"no data", nullptr, 0, plugins::kClipboardEmptyText},
      {"over the cap", large.data(), static_cast<long>(large.size()),
       "The clipboard picture is larger than 32 MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Captured captured;
    plugins::answerClipboardPicture(captured.responder, c.data, c.length);
    ASSERT_TRUE(captured.answer->has_value());
    const shell::Answer& answer = **captured.answer;
    if (c.refusal) {
      EXPECT_FALSE(answer.ok);
      EXPECT_EQ(answer.value.get<std::string>(), c.refusal);
      EXPECT_EQ(answer.bytes, nullptr);
    } else {
      EXPECT_TRUE(answer.ok);
      ASSERT_NE(answer.bytes, nullptr);
      EXPECT_EQ(*answer.bytes, shell::Bytes(c.data, c.data + c.length));
    }
  }
}
