#pragma once
// The host end of a page channel ("__CHANNEL__:<id>" in the arguments): numbered messages that
// the page hands to its listener in order. Sending is safe from any thread.
#include <webkit2/webkit2.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "shell/invocation.h"

namespace velmo::shell {

class ChannelSender {
 public:
  ChannelSender(WebKitWebView* view, uint32_t id)
      : view_(view), id_(id), next_(std::make_shared<std::atomic<uint64_t>>(0)) {}
  uint32_t id() const { return id_; }
  void send(const Json& message) const;
  // Tells the page no more messages follow; it drops its callback.
  void close() const;

 private:
  void post(Json raw) const;
  WebKitWebView* view_;
  uint32_t id_;
  std::shared_ptr<std::atomic<uint64_t>> next_;
};

// The channel id named by `key` in the arguments ("__CHANNEL__:<id>"): nullopt when the argument is
// absent, null or another string; a CommandError when it is not a string or its id is not a 32-bit
// decimal number.
std::optional<uint32_t> channelIdArg(const Invocation& in, const char* key);
// The channel to the calling window's page; nullopt as above, or when the call has no window.
std::optional<ChannelSender> channelArg(const Invocation& in, const char* key);

}  // namespace velmo::shell
