#include "run.h"

#include <cstdlib>
#include <memory>

#include "lib/dispatch_command.h"
#include "plugins/clipboard/clipboard_plugin.h"
#include "plugins/dialog/dialog_plugin.h"
#include "plugins/fs/fs_plugin.h"
#include "plugins/opener/opener_plugin.h"
#include "plugins/os/os_plugin.h"
#include "plugins/process/process_plugin.h"
#include "plugins/shell_open/shell_plugin.h"
#include "plugins/updater/updater_plugin.h"
#include "plugins/window_state/window_state_plugin.h"
#include "shell/shell.h"

namespace velmo {

namespace {

// The set-up hook has nothing to do: the page does its own start-up.
void app_setup(shell::Shell&) {}

}  // namespace

void run() {
  shell::Shell shell;
  // Registration order is also the order of initialisation, window and exit events and page scripts.
  shell.registerPlugin(std::make_unique<plugins::ClipboardPlugin>());
  shell.registerPlugin(std::make_unique<plugins::ShellPlugin>());
  shell.registerPlugin(std::make_unique<plugins::UpdaterPlugin>());
  shell.registerPlugin(std::make_unique<plugins::DialogPlugin>());
  shell.registerPlugin(std::make_unique<plugins::FsPlugin>());
  shell.registerPlugin(std::make_unique<plugins::WindowStatePlugin>());
  shell.registerPlugin(std::make_unique<plugins::OsPlugin>());
  shell.registerPlugin(std::make_unique<plugins::OpenerPlugin>(/*openLinksOnClick=*/true));
  shell.registerPlugin(std::make_unique<plugins::ProcessPlugin>());
  shell.setInvokeHandler(&lib::dispatch_command);
  shell.setSetupHook(&app_setup);

  auto context = shell::buildApplicationContextOnThread();
  int code = shell.run(std::move(context));
  std::exit(code);
}

}  // namespace velmo
