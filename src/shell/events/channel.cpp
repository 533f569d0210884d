/*
 * Sends numbered messages from the host to a callback in a page, and decodes the channel ids that
 * pages pass as arguments. Both sending and closing go through post, which takes the next number
 * on the calling thread and leaves the script call to the main thread. Copies of a sender share
 * one counter, so their messages form a single sequence.
 */
#include "shell/events/channel.h"

#include "shell/app_window.h"
#include "shell/command_args.h"
#include "shell/events/event_hub.h"
#include "shell/worker_pool.h"

namespace velmo::shell {

namespace {
constexpr std::string_view kChannelPrefix = "__CHANNEL__:";
}

void ChannelSender::post(Json raw) const {
  // Numbered where the message is made, so the page restores the order whatever thread sent it.
  raw["index"] = next_->fetch_add(1);
  WebKitWebView* view = view_;
  uint32_t id = id_;
  // Keeps the view alive until the queued call has run; the matching unref is at its end.
  g_object_ref(view);
  runOnMainThread([view, id, raw = std::move(raw)] {
    runPageCallback(view, id, raw);
    g_object_unref(view);
  });
}

void ChannelSender::send(const Json& message) const { post(Json{{"message", message}}); }
void ChannelSender::close() const { post(Json{{"end", true}}); }

std::optional<uint32_t> channelIdArg(const Invocation& in, const char* key) {
  const auto text = ArgReader(in).optionalString(key);
  if (!text || text->compare(0, kChannelPrefix.size(), kChannelPrefix) != 0) return std::nullopt;
  // Digits only and within 32 bits: a number read loosely ("-1", "7x", 2^32 + 5) would name
  // another page callback.
  const std::string digits = text->substr(kChannelPrefix.size());
  uint64_t id = 0;
  // Ten digits is the length of UINT32_MAX. Longer input may wrap id in the loop, but is already
  // marked invalid; 4294967301 passes this test and fails the range check below.
  bool valid = !digits.empty() && digits.size() <= 10;
  for (char c : digits) {
    if (c < '0' || c > '9') valid = false;
    id = id * 10 + static_cast<uint64_t>(c - '0');
  }
  if (!valid || id > UINT32_MAX) {
    throw CommandError(std::string("invalid argument `") + key + "` for command " + in.command +
                       ": expected a channel");
  }
  return static_cast<uint32_t>(id);
}

std::optional<ChannelSender> channelArg(const Invocation& in, const char* key) {
  const auto id = channelIdArg(in, key);
  // The router clears the window for worker handlers, so they get nullopt here even with a valid
  // id.
  if (!id || !in.window) return std::nullopt;
  return ChannelSender(in.window->webView(), *id);
}

}  // namespace velmo::shell
