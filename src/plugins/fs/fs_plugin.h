#pragma once
// File-system commands with path scopes; its configuration sets `requireLiteralLeadingDot`.
#include <memory>

#include "plugins/fs/fs_commands.h"
#include "shell/plugin.h"

namespace velmo::plugins {

class FsPlugin : public shell::Plugin {
 public:
  std::string_view name() const override { return "fs"; }
  void initialize(shell::Shell& shell, const shell::Json& config) override;

 private:
  std::unique_ptr<fs::FsCommands> commands_;
};

}  // namespace velmo::plugins
