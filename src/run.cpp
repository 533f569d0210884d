#include "run.h"

#include <cstdlib>
#include <memory>

#include "app_plugins.h"
#include "shell/shell.h"

namespace velmo {

namespace {

// The set-up hook has nothing to do: the page does its own start-up.
void app_setup(shell::Shell&) {}

}  // namespace

void run() {
  shell::Shell shell;
  addAppPlugins(shell);
  shell.setSetupHook(&app_setup);

  auto context = shell::buildApplicationContextOnThread();
  int code = shell.run(std::move(context));
  std::exit(code);
}

}  // namespace velmo
