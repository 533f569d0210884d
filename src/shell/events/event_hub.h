#pragma once
// The event facility: page listeners registered through "plugin:event|listen", and emitting to
// them by running their callbacks in the page.
#include <webkit2/webkit2.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/invocation.h"

namespace velmo::shell {

// The event the host emits instead of closing a window while the page listens for it.
inline constexpr const char* kCloseRequestedEvent = "velmo://close-requested";

class EventHub {
 public:
  // `targetLabel` empty: the listener hears the event whatever window it is emitted to.
  uint32_t listen(const std::string& event, const std::string& targetLabel, uint32_t handlerId,
                  WebKitWebView* view);
  void unlisten(const std::string& event, uint32_t eventId);
  bool hasListeners(const std::string& event, const std::string& targetLabel) const;
  // Runs each matching listener's callback with {event, id, payload}; `targetLabel` empty reaches all.
  void emit(const std::string& event, const std::string& targetLabel, const Json& payload) const;
  // Drops the listeners of a page that went away (reload, destroyed view).
  void forgetView(WebKitWebView* view);

 private:
  struct Listener {
    std::string event;
    std::string targetLabel;
    uint32_t handlerId;
    uint32_t eventId;
    WebKitWebView* view;
  };
  std::vector<Listener> listeners_;
  uint32_t nextEventId_ = 1;
};

// Calls `__VELMO_IPC__.runCallback(id, payload)` in the page of `view`.
void runPageCallback(WebKitWebView* view, uint32_t callbackId, const Json& payload);

}  // namespace velmo::shell
