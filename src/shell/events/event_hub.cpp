/*
 * Keeps the list of page listeners and delivers events by evaluating a callback script in each
 * listener's web view. An empty target label, on the listener or on the emit, matches every
 * window. Views are stored as plain pointers without a reference, so forgetView must run before a
 * view is freed.
 */
#include "shell/events/event_hub.h"

#include <algorithm>

namespace velmo::shell {

void runPageCallback(WebKitWebView* view, uint32_t callbackId, const Json& payload) {
  // The guard makes the script do nothing in a page without the bridge object. Invalid UTF-8 in
  // the payload is replaced, as dump would otherwise throw.
  std::string script = "window.__VELMO_IPC__ && window.__VELMO_IPC__.runCallback(" +
                       std::to_string(callbackId) + ", " +
                       payload.dump(-1, ' ', false, Json::error_handler_t::replace) + ");";
  webkit_web_view_evaluate_javascript(view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
}

// Ids are counted across all events, and registering the same handler twice gives two listeners.
uint32_t EventHub::listen(const std::string& event, const std::string& targetLabel, uint32_t handlerId,
                          WebKitWebView* view) {
  uint32_t id = nextEventId_++;
  listeners_.push_back({event, targetLabel, handlerId, id, view});
  return id;
}

void EventHub::unlisten(const std::string& event, uint32_t eventId) {
  // Both must match; an id given with another event's name removes nothing.
  std::erase_if(listeners_, [&](const Listener& l) { return l.event == event && l.eventId == eventId; });
}

bool EventHub::hasListeners(const std::string& event, const std::string& targetLabel) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) {
    return l.event == event && (l.targetLabel.empty() || targetLabel.empty() || l.targetLabel == targetLabel);
  });
}

void EventHub::emit(const std::string& event, const std::string& targetLabel, const Json& payload) const {
  // Copy first: a callback may call back into the host and change the list.
  auto listeners = listeners_;
  for (const auto& l : listeners) {
    if (l.event != event) continue;
    // A listener for "main" is skipped when the target is "settings", but hears an emit with an
    // empty target.
    if (!l.targetLabel.empty() && !targetLabel.empty() && l.targetLabel != targetLabel) continue;
    runPageCallback(l.view, l.handlerId, Json{{"event", event}, {"id", l.eventId}, {"payload", payload}});
  }
}

void EventHub::forgetView(WebKitWebView* view) {
  std::erase_if(listeners_, [&](const Listener& l) { return l.view == view; });
}

}  // namespace velmo::shell
