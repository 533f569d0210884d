/*
 * Hands the shell a fresh instance of each plugin and then sets the handler for the application's
 * own commands. The shell takes ownership through the unique_ptr, so nothing here keeps a plugin
 * afterwards. Moving a registration line changes behaviour, because the order of the calls is the
 * order in which plugins are started and receive events.
 */
#include "app_plugins.h"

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

void addAppPlugins(shell::Shell& shell) {
  shell.registerPlugin(std::make_unique<plugins::ClipboardPlugin>());
  shell.registerPlugin(std::make_unique<plugins::ShellPlugin>());
  shell.registerPlugin(std::make_unique<plugins::UpdaterPlugin>());
  shell.registerPlugin(std::make_unique<plugins::DialogPlugin>());
  shell.registerPlugin(std::make_unique<plugins::FsPlugin>());
  shell.registerPlugin(std::make_unique<plugins::WindowStatePlugin>());
  shell.registerPlugin(std::make_unique<plugins::OsPlugin>());
  shell.registerPlugin(std::make_unique<plugins::OpenerPlugin>(/*openLinksOnClick=*/true));
  shell.registerPlugin(std::make_unique<plugins::ProcessPlugin>());
  // This is a plain function pointer, so the handler carries no state and gets everything it needs
  // from the invocation.
  shell.setInvokeHandler(&lib::dispatch_command);
}

}  // namespace velmo
