#pragma once
// One command call from the page: a name, JSON arguments, the caller, and exactly one answer.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace velmo::shell {

using Json = nlohmann::ordered_json;
class AppWindow;

// Delivers the one answer of a command: a JSON result or an error text. Later answers are ignored.
class Responder {
 public:
  using Deliver = std::function<void(bool ok, const Json& value)>;
  explicit Responder(Deliver deliver) : deliver_(std::make_shared<Deliver>(std::move(deliver))) {}

  void resolve(const Json& result) { answer(true, result); }
  void reject(const std::string& error) { answer(false, Json(error)); }
  bool answered() const { return !*deliver_; }

 private:
  void answer(bool ok, const Json& value) {
    if (!*deliver_) return;
    auto deliver = std::move(*deliver_);
    *deliver_ = nullptr;
    deliver(ok, value);
  }
  std::shared_ptr<Deliver> deliver_;
};

struct Invocation {
  std::string command;
  Json args = Json::object();
  AppWindow* window = nullptr;  // the calling web view's window
  Responder responder;
};

// Takes a command whose name has no "plugin:" prefix; returns false when it does not know it.
using InvokeHandler = std::function<bool(Invocation&)>;

}  // namespace velmo::shell
