#pragma once
// Ending the process with a code (after the exit event, so plugins save their state) and
// restarting it.
#include <string>
#include <vector>

#include "shell/plugin.h"

namespace velmo::plugins {

class ProcessPlugin : public shell::Plugin {
 public:
  std::string_view name() const override { return "process"; }
  void initialize(shell::Shell& shell, const shell::Json& config) override;
  // A requested restart starts the new instance here: after the plugins before this one have saved
  // their state (the process plugin is registered last).
  void onExit() override;

 private:
  // Recorded at start-up: once an update has replaced the file, /proc/self/exe names "... (deleted)".
  std::string executable_;
  std::vector<std::string> arguments_;
  bool restartRequested_ = false;
};

}  // namespace velmo::plugins
