#include "shell/builtins/args.h"
#include "shell/builtins/builtin_commands.h"
#include "shell/shell.h"

namespace velmo::shell {

namespace {

// {kind: "Window"|"Webview"|"WebviewWindow", label} narrows a listener to one window; "Any" hears all.
std::string targetLabel(const Json& args) {
  if (!args.contains("target") || !args["target"].is_object()) return {};
  const Json& target = args["target"];
  if (optionalString(target, "kind") == "Any") return {};
  return optionalString(target, "label");
}

}  // namespace

void registerEventCommands(Shell& shell) {
  auto& commands = shell.commands();
  commands.add("event", "listen", RunsOn::MainThread, answering([&shell](Invocation& in) -> Json {
                 std::string event = stringArgOf(in, "event");
                 uint32_t handler = uintArgOf(in, "handler");
                 if (!in.window) throw CommandError("the caller has no window");
                 return shell.events().listen(event, targetLabel(in.args), handler, in.window->webView());
               }));
  commands.add("event", "unlisten", RunsOn::MainThread, answering([&shell](Invocation& in) -> Json {
                 shell.events().unlisten(stringArgOf(in, "event"), uintArgOf(in, "eventId"));
                 return nullptr;
               }));
  commands.add("event", "emit", RunsOn::MainThread, answering([&shell](Invocation& in) -> Json {
                 Json payload = in.args.contains("payload") ? in.args["payload"] : Json();
                 shell.events().emit(stringArgOf(in, "event"), "", payload);
                 return nullptr;
               }));
  commands.add("event", "emit_to", RunsOn::MainThread, answering([&shell](Invocation& in) -> Json {
                 Json payload = in.args.contains("payload") ? in.args["payload"] : Json();
                 shell.events().emit(stringArgOf(in, "event"), targetLabel(in.args), payload);
                 return nullptr;
               }));
}

}  // namespace velmo::shell
