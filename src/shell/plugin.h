#pragma once
// A shell plugin: initialised in registration order, told about windows and the exit, and able to
// place scripts in the page before the page's own.
#include <string>
#include <string_view>
#include <vector>

#include "shell/invocation.h"

namespace velmo::shell {

class Shell;
class AppWindow;

class Plugin {
 public:
  virtual ~Plugin() = default;
  // The name that stands in command keys such as "plugin:fs|read_dir".
  virtual std::string_view name() const = 0;
  // Receives the plugin's section of the configuration (null when it has none). Throws to fail start-up.
  virtual void initialize(Shell&, const Json& /*config*/) {}
  virtual void onWindowCreated(AppWindow&) {}
  // Called once when the application exits, while the windows still open are still there.
  virtual void onExit() {}
  virtual std::vector<std::string> pageScripts() const { return {}; }
};

}  // namespace velmo::shell
