#include "shell/events/channel.h"

#include "shell/app_window.h"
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
  g_object_ref(view);
  runOnMainThread([view, id, raw = std::move(raw)] {
    runPageCallback(view, id, raw);
    g_object_unref(view);
  });
}

void ChannelSender::send(const Json& message) const { post(Json{{"message", message}}); }
void ChannelSender::close() const { post(Json{{"end", true}}); }

std::optional<ChannelSender> channelArg(const Invocation& in, const char* key) {
  if (!in.window || !in.args.is_object() || !in.args.contains(key) || !in.args[key].is_string())
    return std::nullopt;
  const auto& text = in.args[key].get_ref<const std::string&>();
  if (text.compare(0, kChannelPrefix.size(), kChannelPrefix) != 0) return std::nullopt;
  try {
    unsigned long id = std::stoul(text.substr(kChannelPrefix.size()));
    return ChannelSender(in.window->webView(), static_cast<uint32_t>(id));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace velmo::shell
