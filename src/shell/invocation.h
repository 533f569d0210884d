#pragma once
// One command call from the page: a name, JSON arguments (or a raw byte body with headers), the
// caller, and exactly one answer.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velmo::shell {

using Json = nlohmann::ordered_json;
using Bytes = std::vector<uint8_t>;
class AppWindow;

// The answer travelling back to the page: a JSON value, raw bytes, or an error (a JSON string).
struct Answer {
  bool ok = true;
  Json value;
  std::shared_ptr<const Bytes> bytes;  // set for byte results
};

inline constexpr const char* kCommandDroppedText = "command dropped";

// Delivers the one answer of a command. Safe to call from any thread; later answers are ignored.
// A command whose every copy of its responder is gone without an answer answers
// "command dropped", so the page's promise never stays pending.
class Responder {
 public:
  using Deliver = std::function<void(Answer)>;
  Responder() : Responder([](const Answer&) {}) {}
  explicit Responder(Deliver deliver) : state_(std::make_shared<State>()) {
    state_->deliver = std::move(deliver);
  }

  void resolve(const Json& result) { answer({true, result, nullptr}); }
  void resolveBytes(Bytes bytes) { answer({true, nullptr, std::make_shared<const Bytes>(std::move(bytes))}); }
  void reject(const std::string& error) { answer({false, Json(error), nullptr}); }
  bool answered() const {
    std::lock_guard lock(state_->lock);
    return !state_->deliver;
  }

 private:
  struct State {
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
      if (deliver) deliver({false, Json(kCommandDroppedText), nullptr});
    }
    mutable std::mutex lock;
    Deliver deliver;
  };
  void answer(Answer a) {
    Deliver deliver;
    {
      std::lock_guard lock(state_->lock);
      if (!state_->deliver) return;
      deliver = std::move(state_->deliver);
      state_->deliver = nullptr;
    }
    deliver(std::move(a));
  }
  std::shared_ptr<State> state_;
};

struct Invocation {
  std::string command;
  Json args = Json::object();
  // A raw request body (file contents); its companions travel in `headers` (lower-case names).
  std::shared_ptr<const Bytes> body;
  std::map<std::string, std::string> headers;
  // The calling web view's window label, resolved on the main thread when the request arrived;
  // empty when it has none.
  std::string windowLabel;
  // That window, for handlers on the main thread only (null on the workers: "destroy" may free
  // it while a task runs; a task that needs it looks it up by label on the main thread).
  AppWindow* window = nullptr;
  Responder responder;
};

// Takes a command whose name has no "plugin:" prefix; returns false when it does not know it.
using InvokeHandler = std::function<bool(Invocation&)>;

// A command's failure with the text the page receives.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace velmo::shell
