#pragma once
// Engine events as JavaScript sees them. Every emitter is reached through one pair of exports:
//   addEngineListener(event, target, listener) → handle      removeEngineListener(handle)
// `target` names the object that owns the emitter (a document handle; 0 for engine-wide events).
// An event is made listenable once, by name, with the way to find its emitter and to turn its
// payload into a plain JavaScript value:
//   exportEvent<EditAction>("action", [](int target) -> EventEmitter<EditAction>& { ... }, toJs);
// The emitter copies its listener list before calling (listeners re-enter the engine). A JavaScript
// listener runs inside a guard on the JavaScript side: what it throws is caught there, before it
// can unwind through the engine's frames, and logged through the engine's log sink.
#include <emscripten/val.h>

#include <functional>
#include <string>
#include <utility>

#include "core/disposable.h"
#include "core/event_emitter.h"

namespace velmo::bindings {

// Calls one guarded JavaScript listener with a payload.
using JsListener = std::function<void(const emscripten::val& payload)>;
// Adds a listener to the emitter of `target`; the handle removes it. Throws when there is no such
// target.
using JsEventSubscriber = std::function<Disposable(int target, JsListener listener)>;

// Makes an event listenable under `name`; registering a name twice is a logic error.
void registerJsEvent(const std::string& name, JsEventSubscriber subscribe);

// A plain, deeply frozen JavaScript value from JSON text: payloads and snapshots are read-only
// records, never live engine objects.
emscripten::val frozenJsonValue(const std::string& jsonText);

// emitterOf(int target) → EventEmitter<T>&; toJs(const T&) → emscripten::val.
template <class T, class EmitterOf, class ToJs>
void exportEvent(const std::string& name, EmitterOf emitterOf, ToJs toJs) {
  registerJsEvent(name, [emitterOf, toJs](int target, JsListener listener) {
    EventEmitter<T>& emitter = emitterOf(target);
    return emitter.addListener(
        [listener = std::move(listener), toJs](const T& payload) { listener(toJs(payload)); });
  });
}

}  // namespace velmo::bindings
