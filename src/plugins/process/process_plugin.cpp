/*
 * Ends or restarts the process by command. Start-up records the executable and arguments; both
 * commands answer the page first and queue the shell's exit as a later main-thread task. Restart
 * also sets a flag, which onExit reads to spawn the new instance.
 */
#include "plugins/process/process_plugin.h"

#include <glib/gstdio.h>
#include <unistd.h>

#include "plugins/plugin_requests.h"
#include "shell/command_line.h"
#include "shell/ownership.h"
#include "shell/shell.h"

namespace velmo::plugins {

void ProcessPlugin::initialize(shell::Shell& shell, const shell::Json&) {
  using shell::Invocation;
  using shell::Json;
  arguments_ = shell::ownCommandLine();
  shell::GCharHolder exe(g_file_read_link("/proc/self/exe", nullptr));
  // Without a readable link the first argument serves, and an empty path makes restart fail.
  executable_ = exe ? exe.get() : (arguments_.empty() ? "" : arguments_[0]);

  shell.commands().add("process", "exit", shell::RunsOn::MainThread, [&shell](Invocation& in) {
    int code = exitRequest(in).code;
    in.responder.resolve(nullptr);
    // After the answer is on its way: the exit event saves window state, then the loop ends.
    shell::runOnMainThread([&shell, code] { shell.exit(code); });
  });
  shell.commands().add("process", "restart", shell::RunsOn::MainThread, [this, &shell](Invocation& in) {
    // Tested before the flag is set, so a failed request schedules no exit.
    if (executable_.empty() || g_access(executable_.c_str(), X_OK) != 0)
      throw shell::CommandError("failed to restart: cannot run " + executable_);
    restartRequested_ = true;
    in.responder.resolve(nullptr);
    shell::runOnMainThread([&shell] { shell.exit(0); });
  });
}

void ProcessPlugin::onExit() {
  if (!restartRequested_) return;
  std::vector<char*> argv;
  // The recorded path replaces the original argv[0], because g_spawn_async runs the first entry
  // and no PATH search is requested.
  argv.push_back(executable_.data());
  for (size_t i = 1; i < arguments_.size(); ++i) argv.push_back(arguments_[i].data());
  argv.push_back(nullptr);
  GError* error = nullptr;
  bool started =
      g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error);
  shell::GErrorHolder failure(error);
  if (!started) g_printerr("failed to restart: %s\n", failure ? failure->message : "unknown error");
}

}  // namespace velmo::plugins
