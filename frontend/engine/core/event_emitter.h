#pragma once
// A list of listeners for one kind of event: the engine's events (history, editor) and the
// application's own all use it.
//
// emit calls a copy of the listener list, so listeners may add or remove listeners (or re-enter
// the engine and emit again) while it runs; a listener removed during an emit still hears that
// emit. Each listener is isolated: an exception it throws is caught and sent to the error log
// ("Error in event listener: " and its message), and the remaining listeners still run.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/disposable.h"
#include "core/log_failure.h"

namespace velmo {

template <class T>
class EventEmitter {
 public:
  using Listener = std::function<void(const T&)>;
  // A listener's identity, for removeListener: the same key may be added more than once.
  using ListenerKey = std::shared_ptr<const Listener>;

  EventEmitter() : state_(std::make_shared<State>()) {}
  EventEmitter(const EventEmitter&) = delete;
  EventEmitter& operator=(const EventEmitter&) = delete;

  static ListenerKey makeKey(Listener fn) { return std::make_shared<const Listener>(std::move(fn)); }

  // Appends a listener; the handle's dispose removes exactly this registration.
  Disposable addListener(Listener fn) { return addListener(makeKey(std::move(fn))); }
  Disposable addListener(ListenerKey key) {
    const std::uint64_t serial = state_->nextSerial++;
    state_->listeners.push_back({serial, std::move(key)});
    std::weak_ptr<State> weak = state_;
    return Disposable([weak, serial] {
      if (auto state = weak.lock()) state->removeSerial(serial);
    });
  }
  // Called by the next emit only. One-shot listeners cannot be removed.
  void addOnceListener(Listener fn) { state_->once.push_back(makeKey(std::move(fn))); }
  // Removes the first registration of key; false when it has none.
  bool removeListener(const ListenerKey& key) {
    auto& list = state_->listeners;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->key == key) {
        list.erase(it);
        return true;
      }
    }
    return false;
  }
  bool hasListeners() const { return !state_->listeners.empty() || !state_->once.empty(); }

  // Every listener in the order added, then every one-shot listener (detached first).
  void emit(const T& value) const {
    std::shared_ptr<State> state = state_;  // a listener may destroy this emitter's owner
    state->emit(value);
  }

  // Re-emits every value of this emitter on target; dispose the handle to stop. A pipe to an
  // emitter that no longer exists does nothing.
  Disposable pipe(EventEmitter& target) {
    std::weak_ptr<State> weakTarget = target.state_;
    return addListener([weakTarget](const T& value) {
      if (auto state = weakTarget.lock()) state->emit(value);
    });
  }

 private:
  struct Entry {
    std::uint64_t serial;
    ListenerKey key;
  };
  struct State {
    std::vector<Entry> listeners;
    std::vector<ListenerKey> once;
    std::uint64_t nextSerial = 1;

    void removeSerial(std::uint64_t serial) {
      for (auto it = listeners.begin(); it != listeners.end(); ++it) {
        if (it->serial == serial) {
          listeners.erase(it);
          return;
        }
      }
    }
    static void call(const ListenerKey& key, const T& value) {
      try {
        (*key)(value);
      } catch (...) {
        logFailure("Error in event listener", std::current_exception());
      }
    }
    void emit(const T& value) {
      // Copies keep each listener alive while it runs, even if it is removed meanwhile.
      std::vector<ListenerKey> current;
      current.reserve(listeners.size());
      for (const Entry& entry : listeners) current.push_back(entry.key);
      for (const ListenerKey& key : current) call(key, value);
      if (!once.empty()) {
        std::vector<ListenerKey> detached = std::exchange(once, {});
        for (const ListenerKey& key : detached) call(key, value);
      }
    }
  };

  std::shared_ptr<State> state_;
};

}  // namespace velmo
