/*
 * Connects the page's event commands to the shell's event hub. Each handler decodes its request
 * first, so bad arguments are reported before anything changes. What listen returns goes back to
 * the page, while unlisten names its listener by event and id.
 */
#include "shell/builtins/builtin_commands.h"
#include "shell/builtins/requests.h"
#include "shell/shell.h"

namespace velmo::shell {

void registerEventCommands(Shell& shell) {
  auto& commands = shell.commands();
  commands.add("event", "listen", RunsOn::MainThread, answering([&shell](Invocation& in) -> Json {
                 ListenRequest request = listenRequest(in);
                 // A listener is tied to the caller's web view, so a caller without a window
                 // cannot have one.
                 if (!in.window) throw CommandError("the caller has no window");
                 return shell.events().listen(request.event, request.targetLabel, request.handler,
                                              in.window->webView());
               }));
  commands.add("event", "unlisten", RunsOn::MainThread, answering([&shell](Invocation& in) -> Json {
                 UnlistenRequest request = unlistenRequest(in);
                 shell.events().unlisten(request.event, request.eventId);
                 return nullptr;
               }));
  commands.add("event", "emit", RunsOn::MainThread, answering([&shell](Invocation& in) -> Json {
                 // With false, a target in the arguments is ignored and the label stays empty,
                 // which addresses every window.
                 EmitRequest request = emitRequest(in, false);
                 shell.events().emit(request.event, request.targetLabel, request.payload);
                 return nullptr;
               }));
  commands.add("event", "emit_to", RunsOn::MainThread, answering([&shell](Invocation& in) -> Json {
                 EmitRequest request = emitRequest(in, true);
                 shell.events().emit(request.event, request.targetLabel, request.payload);
                 return nullptr;
               }));
}

}  // namespace velmo::shell
