/*
 * Builds the file-system command object from the shell's permissions and identifier, then
 * registers its commands.
 */
#include "plugins/fs/fs_plugin.h"

#include <cstdlib>
#include <string>

#include "shell/command_line.h"
#include "shell/shell.h"

namespace velmo::plugins {

void FsPlugin::initialize(shell::Shell& shell, const shell::Json& config) {
  // Without configuration a wildcard does not match a leading dot.
  bool literalDot = true;
  // A value that is not a boolean is ignored and the default stays.
  if (config.is_object() && config.contains("requireLiteralLeadingDot") &&
      config["requireLiteralLeadingDot"].is_boolean())
    literalDot = config["requireLiteralLeadingDot"].get<bool>();
  const auto& context = shell.context();
  // With no `fs` entry, a default-constructed scope is used.
  auto scope = context.permissions.globalScopes.count("fs") ? context.permissions.globalScopes.at("fs")
                                                            : config::PluginScope{};
  // The plugin owns this object because the registered handlers point to it.
  commands_ = std::make_unique<fs::FsCommands>(
      shell::FsScope(scope, context.configuration.identifier, literalDot), context.configuration.identifier);
#ifdef VELMO_TEST_AUTOMATION
  const std::string slowReads = "--slow-document-reads=";
  for (const auto& arg : shell::ownCommandLine())
    if (arg.rfind(slowReads, 0) == 0)
      commands_->setDocumentReadDelay(
          std::chrono::milliseconds(std::strtol(arg.c_str() + slowReads.size(), nullptr, 10)));
#endif
  // Comes last, so the read delay is set before a worker can run a command.
  commands_->registerOn(shell.commands());
}

}  // namespace velmo::plugins
