#pragma once
// Ending the process with a code (after the exit event, so plugins save their state) and
// restarting it.
#include "shell/plugin.h"

namespace velmo::plugins {

class ProcessPlugin : public shell::Plugin {
 public:
  std::string_view name() const override { return "process"; }
  void initialize(shell::Shell& shell, const shell::Json& config) override;
};

}  // namespace velmo::plugins
