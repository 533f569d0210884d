/*
 * Opens addresses for the "shell|open" command: openRequest extracts the path, shellOpenAllowed
 * tests it, and openWithSystem launches the handler. Each stage can throw, so an address that
 * fails the rule is not passed on to the desktop.
 */
#include "plugins/shell_open/shell_plugin.h"

#include <gio/gio.h>

#include <regex>

#include "plugins/plugin_requests.h"
#include "shell/ownership.h"
#include "shell/shell.h"

namespace velmo::plugins {

bool shellOpenAllowed(const std::string& address) {
  // The final `.+` wants a character after the word part, which can give one back: "tel:55"
  // passes, "tel:5" does not.
  static const std::regex rule(R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)");
  return std::regex_search(address, rule);
}

void openWithSystem(const std::string& address) {
  GError* error = nullptr;
  bool launched = g_app_info_launch_default_for_uri(address.c_str(), nullptr, &error);
  shell::GErrorHolder failure(error);
  if (!launched)
    throw shell::CommandError("failed to open " + address + ": " +
                              (failure ? failure->message : "no handler"));
}

void ShellPlugin::initialize(shell::Shell& shell, const shell::Json&) {
  shell.commands().add("shell", "open", shell::RunsOn::MainThread,
                       shell::answering([](shell::Invocation& in) -> shell::Json {
                         std::string path = openRequest(in, "path").address;
                         if (!shellOpenAllowed(path))
                           throw shell::CommandError("Scoped shell IO error: unable to open " + path);
                         openWithSystem(path);
                         return nullptr;
                       }));
}

}  // namespace velmo::plugins
