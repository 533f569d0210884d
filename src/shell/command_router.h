#pragma once
// From an admitted request to its handler: plugin and built-in commands by key after the
// permission check, bare names to the application's invoke handler. Handlers either run on the
// calling (main) thread or on the worker pool.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "config/permissions/permission_tables.h"
#include "shell/acl/admission.h"
#include "shell/invocation.h"

namespace velmo::shell {

enum class RunsOn { MainThread, Worker };
using CommandFn = std::function<void(Invocation&)>;

struct CommandHandler {
  RunsOn runsOn = RunsOn::MainThread;
  CommandFn run;
};

// A handler whose return value is the JSON result; a thrown error becomes the error answer.
CommandFn answering(std::function<Json(Invocation&)> fn);

class CommandRegistry {
 public:
  // Registers "plugin:" + set + "|" + command; throws std::logic_error when the key is taken.
  void add(std::string_view set, std::string_view command, RunsOn runsOn, CommandFn fn);
  const CommandHandler* find(const std::string& key) const;
  // Every registered key, sorted.
  std::vector<std::string> keys() const;

 private:
  std::map<std::string, CommandHandler> handlers_;
};

class CommandRouter {
 public:
  using Executor = std::function<void(std::function<void()>)>;
  CommandRouter(const config::PermissionTables& tables, const CommandRegistry& registry,
                InvokeHandler handler, Executor worker);
  // Gives the invocation exactly one answer: the handler's, or a refusal.
  void route(Invocation invocation, const Caller& caller) const;

 private:
  const config::PermissionTables& tables_;
  const CommandRegistry& registry_;
  InvokeHandler invokeHandler_;
  Executor worker_;
};

// Runs a handler, turning any exception it throws into the error answer.
void runGuarded(const CommandFn& fn, Invocation& invocation);

}  // namespace velmo::shell
