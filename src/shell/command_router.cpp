/*
 * Stores plugin command handlers by key and leads each request to the one that answers it. Names
 * without the plugin prefix go to the application's invoke handler; the others must pass the
 * permission check before they are looked up. Handlers then run at once on the calling thread or
 * as a job on the worker executor, in both cases inside a guard that turns exceptions into
 * refusals.
 */
#include "shell/command_router.h"

#include <memory>
#include <stdexcept>

namespace velmo::shell {

namespace {
constexpr std::string_view kPluginPrefix = "plugin:";
}

CommandFn answering(std::function<Json(Invocation&)> fn) {
  // When fn throws, resolve is not reached, so the rejection in runGuarded is the only answer.
  return [fn = std::move(fn)](Invocation& invocation) { invocation.responder.resolve(fn(invocation)); };
}

void CommandRegistry::add(std::string_view set, std::string_view command, RunsOn runsOn, CommandFn fn) {
  std::string key = std::string(kPluginPrefix) + std::string(set) + "|" + std::string(command);
  // The key, for example "plugin:window|close", is copied into the map, so it is still intact for
  // the error text.
  if (!handlers_.emplace(key, CommandHandler{runsOn, std::move(fn)}).second)
    throw std::logic_error("command " + key + " registered twice");
}

std::vector<std::string> CommandRegistry::keys() const {
  std::vector<std::string> out;
  for (const auto& [key, handler] : handlers_) out.push_back(key);
  return out;
}

const CommandHandler* CommandRegistry::find(const std::string& key) const {
  auto it = handlers_.find(key);
  return it == handlers_.end() ? nullptr : &it->second;
}

void runGuarded(const CommandFn& fn, Invocation& invocation) {
  try {
    fn(invocation);
  } catch (const std::exception& e) {
    invocation.responder.reject(e.what());
  } catch (...) {
    invocation.responder.reject("unknown error");
  }
}

// The tables and the registry are held by reference and must outlive the router.
CommandRouter::CommandRouter(const config::PermissionTables& tables, const CommandRegistry& registry,
                             InvokeHandler handler, Executor worker)
    : tables_(tables), registry_(registry), invokeHandler_(std::move(handler)), worker_(std::move(worker)) {}

void CommandRouter::route(Invocation invocation, const Caller& caller) const {
  const std::string& name = invocation.command;
  if (name.compare(0, kPluginPrefix.size(), kPluginPrefix) != 0) {
    // The application defines no manifest: its commands pass without a check.
    bool taken = false;
    try {
      // With no invoke handler set, or when it returns false, the request is rejected as not
      // found; on true the answer is left to the handler.
      taken = invokeHandler_ && invokeHandler_(invocation);
    } catch (const std::exception& e) {
      invocation.responder.reject(e.what());
      return;
    }
    if (!taken) invocation.responder.reject(notFoundText(name));
    return;
  }
  // Checked before the lookup, so a caller without permission gets the same refusal whether or not
  // the command exists.
  if (!admitted(tables_, name, caller)) {
    invocation.responder.reject(notAllowedText(name));
    return;
  }
  const CommandHandler* handler = registry_.find(name);
  if (!handler) {
    invocation.responder.reject(notFoundText(name));
    return;
  }
  // Without an executor, worker commands run here too.
  if (handler->runsOn == RunsOn::MainThread || !worker_) {
    runGuarded(handler->run, invocation);
    return;
  }
  // A std::function must be copyable, so the job shares the invocation through a pointer. The name
  // reference above must not be used after this move.
  auto shared = std::make_shared<Invocation>(std::move(invocation));
  // The window may be destroyed on the main thread before the job runs, so worker handlers see
  // none.
  shared->window = nullptr;
  CommandFn fn = handler->run;
  worker_([shared, fn] { runGuarded(fn, *shared); });
}

}  // namespace velmo::shell
