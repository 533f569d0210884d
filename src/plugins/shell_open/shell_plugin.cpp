#include "plugins/shell_open/shell_plugin.h"

#include <gio/gio.h>

#include <regex>

#include "shell/builtins/args.h"
#include "shell/shell.h"

namespace velmo::plugins {

bool shellOpenAllowed(const std::string& address) {
  static const std::regex rule(R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)");
  return std::regex_search(address, rule);
}

void openWithSystem(const std::string& address) {
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(address.c_str(), nullptr, &error)) {
    std::string reason = error ? error->message : "no handler";
    if (error) g_error_free(error);
    throw shell::CommandError("failed to open " + address + ": " + reason);
  }
}

void ShellPlugin::initialize(shell::Shell& shell, const shell::Json&) {
  shell.commands().add("shell", "open", shell::RunsOn::MainThread, shell::answering([](shell::Invocation& in) -> shell::Json {
                         std::string path = shell::stringArgOf(in, "path");
                         if (in.args.contains("with") && !in.args["with"].is_null())
                           throw shell::CommandError("opening with a named program is not allowed");
                         if (!shellOpenAllowed(path)) throw shell::CommandError("Scoped shell IO error: unable to open " + path);
                         openWithSystem(path);
                         return nullptr;
                       }));
}

}  // namespace velmo::plugins
