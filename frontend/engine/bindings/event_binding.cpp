/*
 * Connects JavaScript listeners to C++ emitters through two tables: event name to subscriber, and
 * handle to live registration. Subscribers are entered by name first; adding a listener looks one
 * up, wraps the JavaScript function in a guarded call and keeps the resulting Disposable under a
 * new handle. Removing that handle disposes it. Payload records are built from JSON text and
 * frozen before they reach a listener.
 */
#include "bindings/event_binding.h"

#include <emscripten.h>

#include <map>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "bindings/export.h"
#include "bindings/js_text.h"
#include "core/log.h"

using emscripten::EM_VAL;

// Calls a JavaScript listener. Whatever it throws is caught here, on the JavaScript side, and given
// back as a message (null when it returned normally).
// Script bodies are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(EM_VAL, velmo_call_listener, (EM_VAL listener, EM_VAL payload), {
  try {
    Emval.toValue(listener)(Emval.toValue(payload));
    return Emval.toHandle(null);
  } catch (error) {
    let message;
    try {
      // Reading the message or converting the thrown value can run script that throws again, hence
      // the inner try.
      message = error instanceof Error ? error.message : String(error);
    } catch (_) {
      message = 'unknown error';
    }
    return Emval.toHandle(message);
  }
});

EM_JS(EM_VAL, velmo_deep_freeze, (EM_VAL value), {
  const freeze = (item) => {
    if (item !== null && typeof item === 'object' && !Object.isFrozen(item)) {
      // Freezing before descending means an object met again is skipped. For {"point":[1,2]} the
      // record is frozen first, then the array; the numbers are left alone.
      Object.freeze(item);
      for (const key of Object.keys(item)) freeze(item[key]);
    }
    return item;
  };
  return Emval.toHandle(freeze(Emval.toValue(value)));
});
// clang-format on

namespace velmo::bindings {
namespace {

using emscripten::val;

// A function-local static is built on first use, so registrations made while the module starts
// don't depend on the order of static initialisation.
std::unordered_map<std::string, JsEventSubscriber>& events() {
  static std::unordered_map<std::string, JsEventSubscriber> table;
  return table;
}

std::map<int, Disposable>& registrations() {
  static std::map<int, Disposable> table;
  return table;
}

int addEngineListener(const std::string& event, int target, val listener) {
  auto found = events().find(event);
  if (found == events().end()) throw std::invalid_argument("Unknown engine event: " + event);
  if (listener.typeOf().as<std::string>() != "function")
    throw std::invalid_argument("A listener must be a function");
  // The lambda's copy of the listener keeps the JavaScript function alive as long as the
  // registration. If the subscriber throws for an unknown target, no handle is used up.
  Disposable registration = found->second(target, [listener](const val& payload) {
    val failure = val::take_ownership(velmo_call_listener(listener.as_handle(), payload.as_handle()));
    if (!failure.isNull()) logError("Error in event listener: " + failure.as<std::string>());
  });
  // Handles count up from 1 and aren't reused after removal, so a stale handle can't remove a
  // later listener.
  static int nextHandle = 1;
  const int handle = nextHandle++;
  registrations().emplace(handle, std::move(registration));
  return handle;
}

// Removing a handle twice, or one never given, does nothing.
void removeEngineListener(int handle) {
  auto found = registrations().find(handle);
  if (found == registrations().end()) return;
  // The entry leaves the table before dispose runs, so the table is already consistent during
  // disposal.
  Disposable registration = std::move(found->second);
  registrations().erase(found);
  registration.dispose();
}

}  // namespace

void registerJsEvent(const std::string& name, JsEventSubscriber subscribe) {
  if (!events().emplace(name, std::move(subscribe)).second)
    throw std::logic_error("Engine event registered twice: " + name);
}

val frozenJsonValue(const std::string& jsonText) {
  val value = val::global("JSON").call<val>("parse", utf8ToJsString(jsonText));
  return val::take_ownership(velmo_deep_freeze(value.as_handle()));
}

}  // namespace velmo::bindings

VELMO_EXPORTS(events) {
  velmo::bindings::exportFunction<&velmo::bindings::addEngineListener>("addEngineListener");
  velmo::bindings::exportFunction<&velmo::bindings::removeEngineListener>("removeEngineListener");
}
